#pragma once
// The colours and boxes of the command-word screens of the sale screen's upper half come
// from the screen kit.

#include "common/kit/colours.h"
#include "common/kit/input_box.h"
#include "common/kit/shadowed_box.h"
