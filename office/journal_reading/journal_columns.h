#pragma once
// Reading of an item or total line that stands in the point-of-sale program's own
// columns: every number right-aligned in its field, the fields where the journal's line
// formats put them. Then each number is found from its field's end, all of them at once,
// instead of one blank after the other, and its digits are read eight at a time.
//
// What is read is what the reader would read, field by field: the check asks for blanks
// and nothing else before each number inside its field, a blank right after it, and no CR
// inside the code. Any other line (a field widened by a large number, a tab, a torn line)
// answers false and is read field by field (journal_line_parse.h).

#include <string_view>

#include "office/journal_reading/journal_line_parse.h"

// line: one line of the journal without its CR LF. True when the line is read here.
bool ParseFoldLineInColumns(std::string_view line, FoldLineValues& values);
// The bytes of such a line that its fields take (an item line's up to its line amount, a
// total line's up to its final blank): no "* START" can begin among them.
std::size_t FieldsEndInColumns(JournalRecordKind kind);
