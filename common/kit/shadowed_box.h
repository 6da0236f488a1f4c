#pragma once
// The boxes that stand out of the screen on a shadow: a double frame with its title on
// the first inner row, and a shadow in black on the colour behind the box, a column wide
// to its right (a lower half block, then full blocks) and half a row deep below it
// (upper half blocks).

#include <optional>
#include <string_view>

#include "common/kit/colours.h"

struct ShadowedBox {
  int x1, y1, x2, y2;           // the box in screen positions, its margin included
  int background, foreground;   // of the frame and the title
  std::string_view title = {};  // from the frame's first inner cell, in the frame's colours
  // Columns of the box's colour left and right of the frame. A box with a margin is
  // cleared first, so the margin shows; one without is the frame alone.
  int margin = 0;
  std::optional<int> fill_foreground = {};  // the clearing's text colour; the frame's when unset
  int behind = colour::kBlue;  // the colour the shadow falls on
  int shadow_indent = 1;       // columns from the box's left edge to where its lower shadow starts
};

// Draws the box in a full-screen window, which it leaves set in black on `behind`.
void DrawShadowedBox(const ShadowedBox& box);
