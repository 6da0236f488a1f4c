#pragma once
// The counter's price list: PRICELST.EVC held open between code prompts and scanned for
// the code just entered, with the notices of the sale screen's description row.

#include <cstdint>
#include <string>

extern std::uint8_t PriceListOpen;
void OpenPriceList();   // opens "PRICELST.EVC" in the current directory from its first line
void ClosePriceList();  // closes it; PriceListOpen := 0

// Looks EnteredCode up by a scan from the current position (the first line after
// OpenPriceList), one line at a time; the first line whose code equals EnteredCode in all
// six characters wins. Found: CurrentArticle holds the line and the file stays open just
// after it; returns true. Not found: CurrentArticle holds the last line of the file, the
// not-found notice is shown, the file is closed, PriceListOpen := 0; returns false.
// A matching line whose prices cannot be read is never sold: a notice naming the line is
// shown instead and the lookup ends as not found. (Lines that do not match are not
// examined beyond their code.)
bool FindArticle();

// The notice shown for a matching line with unreadable prices: 27 to 29 columns, so that
// it fills the description and stays on the row whatever the line number.
std::string UnreadablePriceNotice(long line_number);
