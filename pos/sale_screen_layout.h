#pragma once
// The labels and empty boxes of the sale screen's upper half, drawn at the start of every
// sale and again when a command-word screen hands the upper half back.

namespace pos {

void DrawSaleLabelsAndBoxes();

}  // namespace pos
