#pragma once
// The journal's plain lines read straight from the file's bytes, line end included: an
// item or total line that stands in the point-of-sale program's own columns and ends
// with CR LF at the length that program writes, which is almost every line of a
// journal. The line is loaded in a few wide words and checked all at once, field by
// field: which bytes are blanks, digits, signs and points, against where the line format
// puts them. Its numbers are then read eight digits at a time.
//
// A plain line gives what ParseFoldLineInColumns gives for it (journal_line_parse.h); any
// other line answers 0, and the caller reads it the general way. The check asks for a
// little more than that reader does (a quantity of at most eight characters; no "*",
// "#" or "$" behind the fields, where a start line could be glued on; no punctuation
// but the line format's own, nor a control character below 0x10 but the line end, in
// the line or in the first bytes of the next), so that a plain line needs nothing else.

#include <cstddef>

#include "office/journal_reading/journal_line_parse.h"

// Bytes that must be readable from a line's start for it to be read here: the fields,
// the line end and what the wide loads take beyond it.
inline constexpr std::size_t kPlainLineReach = 96;

// The plain lines from p on, one after the other, into values[0..room): stops before the
// first line that is not plain, or with fewer than kPlainLineReach bytes readable before
// end, or at once where the processor lacks the instructions. Returns how many were
// read; lengths[k] is the length of line k with its CR LF.
std::size_t ReadPlainLines(const char* p, const char* end, FoldLineValues* values, unsigned char* lengths,
                           std::size_t room);

// Whether this processor reads plain lines here at all.
bool PlainLinesReadable();
