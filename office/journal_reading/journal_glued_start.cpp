#include "office/journal_reading/journal_glued_start.h"

std::size_t GluedStartAt(std::string_view line, std::size_t from) {
  // No field of a start, item or total line holds these characters, so they begin a start
  // line wherever they stand.
  return line.size() > from ? line.find("* START", from > 0 ? from : 1) : std::string_view::npos;
}
