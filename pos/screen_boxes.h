#pragma once
// The colours and boxes of the command-word screens of the sale screen's upper half come
// from the screen kit.

#include "colours.h"
#include "input_box.h"
#include "shadowed_box.h"
