// Files a real shop may hand either program: missing, empty, without a final line end,
// with lines of 10,000 characters, NUL bytes, CR without LF, numbers that cannot be read,
// a sales-person key in lower case, quantities beyond 16 bits. Each run must end the way
// the program defines for it, or stop with a message naming the file, and lose nothing.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "tests/office/journal_lines.h"
#include "tests/reliability/reliability_fixture.h"
#include "tests/reliability/shop_day.h"

namespace {

using FileSet = std::map<std::string, std::string>;
using Mutation = std::function<void(FileSet&)>;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}
Mutation Remove(const char* name) {
  return [=](FileSet& f) { f.erase(name); };
}
Mutation Set(const char* name, std::string bytes) {
  return [=](FileSet& f) { f[name] = bytes; };
}
Mutation Edit(const char* name, std::string from, std::string to) {
  return [=](FileSet& f) { f[name] = Replaced(f[name], from, to); };
}
Mutation Prepend(const char* name, std::string bytes) {
  return [=](FileSet& f) { f[name] = bytes + f[name]; };
}
Mutation Append(const char* name, std::string bytes) {
  return [=](FileSet& f) { f[name] += bytes; };
}
Mutation WithoutFinalLineEnd(const char* name) {
  return [=](FileSet& f) { f[name].resize(f[name].size() - 2); };
}
Mutation CrOnly(const char* name) {
  return [=](FileSet& f) {
    std::string& s = f[name];
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at + 1, 1);
  };
}

const std::string kLong(10000, 'x');

class BadInputTest : public ReliabilityTest {
 protected:
  void Restore(const FileSet& files) {
    RemoveAllFiles();
    for (const auto& [name, bytes] : files) WriteFile(name, bytes);
  }
  static bool WholeLines(const std::string& text) { return text.empty() || text.substr(text.size() - 2) == "\r\n"; }
};

// ---- the point-of-sale program ----

enum class PosEnd {
  kDay,        // the whole day runs and journals what an undisturbed day journals
  kFileCheck,  // the file check names the file and stops the program; nothing written
  kWaits,      // the scripted keys no longer fit; the program waits for more, nothing is lost
};

struct PosCase {
  const char* name;
  Mutation mutate;
  PosEnd end;
  std::string shown;        // on the last screen (file check) or at a tone
  const char* never_sold = "";  // an article code no item line may hold
  const char* cut_tail = "";    // the end-of-file mark (and what follows it) the day takes the place of
};

TEST_F(BadInputTest, PointOfSale) {
  shop_day::WriteShopFiles();
  const FileSet clean = DirectoryFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  const std::string day = ReadFile("RESULT.EVC").substr(clean.at("RESULT.EVC").size());

  const std::string shop_not_ok = "The file  SHOPDATA.EVC  is >> NOT OK <<";
  const PosCase cases[] = {
      {"no shop data", Remove("SHOPDATA.EVC"), PosEnd::kFileCheck, shop_not_ok},
      {"no price list", Remove("PRICELST.EVC"), PosEnd::kFileCheck, "The file  PRICELST.EVC  is >> NOT OK <<"},
      {"no journal", Remove("RESULT.EVC"), PosEnd::kDay, ""},
      {"empty shop data", Set("SHOPDATA.EVC", ""), PosEnd::kFileCheck, "SHOPDATA.EVC line"},
      {"empty price list", Set("PRICELST.EVC", ""), PosEnd::kWaits, " CODE NOT FOUND us > NEW < ", "MILK01"},
      {"empty journal", Set("RESULT.EVC", ""), PosEnd::kDay, ""},
      {"shop data without final line end", WithoutFinalLineEnd("SHOPDATA.EVC"), PosEnd::kDay, ""},
      {"price list without final line end", WithoutFinalLineEnd("PRICELST.EVC"), PosEnd::kDay, ""},
      {"journal without final line end", WithoutFinalLineEnd("RESULT.EVC"), PosEnd::kDay, ""},
      {"10,000-character receipt text", Edit("SHOPDATA.EVC", "  SMALL SHOP", kLong), PosEnd::kDay, ""},
      {"10,000-character line ahead of the articles", Prepend("PRICELST.EVC", kLong + "\r\n"), PosEnd::kDay, ""},
      {"10,000-character journal line", Append("RESULT.EVC", kLong + "\r\n"), PosEnd::kDay, ""},
      {"NUL bytes in a description", Edit("PRICELST.EVC", "Milk", std::string("M\0\0k", 4)), PosEnd::kDay, ""},
      {"NUL bytes in a sales person's name", Edit("SHOPDATA.EVC", "ANNA", std::string("AN\0A", 4)), PosEnd::kDay, ""},
      // Only LF ends a line: the whole file is one line, whose numbers are not there.
      {"shop data with CR but no LF", CrOnly("SHOPDATA.EVC"), PosEnd::kFileCheck, "SHOPDATA.EVC line"},
      // The first article is found on the one line; the others are inside it.
      {"price list with CR but no LF", CrOnly("PRICELST.EVC"), PosEnd::kWaits, " CODE NOT FOUND us > NEW < ", "BREAD1"},
      {"unreadable feed-line count", Edit("SHOPDATA.EVC", "$ 3 10", "$ x 10"), PosEnd::kFileCheck, "SHOPDATA.EVC line 7"},
      {"unreadable price of a sold article", Edit("PRICELST.EVC", "0.85 1.39", "0.85 1,39"), PosEnd::kWaits,
       " PRICES UNREADABLE LINE 1 ", "MILK01"},
      // The pressed key is upper-cased, so a key stored as "a" never starts a sale.
      {"sales-person key in lower case", Edit("SHOPDATA.EVC", "AANNA", "aANNA"), PosEnd::kWaits, "", "MILK01"},
      // An older system's end-of-file mark at the journal's end: the day goes in its place.
      {"journal closed by an end-of-file mark", Append("RESULT.EVC", "\x1A"), PosEnd::kDay, "", "", "\x1A"},
      {"journal with empty lines and marks after its mark", Append("RESULT.EVC", "\x1A\r\n\r\n\x1A"), PosEnd::kDay,
       "", "", "\x1A\r\n\r\n\x1A"},
      {"torn journal closed by a mark", Append("RESULT.EVC", "A MILK01         2      0.8\x1A"), PosEnd::kDay, "", "",
       "\x1A"},
  };
  for (const PosCase& c : cases) {
    SCOPED_TRACE(c.name);
    FileSet files = clean;
    c.mutate(files);
    Restore(files);
    const RunOutcome out = RunPos(shop_day::kPosDayKeys);
    EXPECT_TRUE(out.error.empty()) << out.error;
    const FileSet now = DirectoryFiles();
    std::string before = files.count("RESULT.EVC") ? files.at("RESULT.EVC") : "";
    const std::string journal = now.count("RESULT.EVC") ? now.at("RESULT.EVC") : "";
    const std::string cut_tail = c.end == PosEnd::kDay ? c.cut_tail : "";
    ASSERT_EQ(before.compare(before.size() - cut_tail.size(), cut_tail.size(), cut_tail), 0);
    before.resize(before.size() - cut_tail.size());
    EXPECT_EQ(journal.compare(0, before.size(), before), 0) << "the journal lost bytes";
    EXPECT_TRUE(WholeLines(journal));
    switch (c.end) {
      case PosEnd::kDay: {
        ASSERT_TRUE(out.exited) << "ran out: " << out.script_ran_out;
        const std::string mend = WholeLines(before) ? "" : "\r\n";
        EXPECT_EQ(journal, before + mend + day);
        break;
      }
      case PosEnd::kFileCheck: {
        EXPECT_TRUE(out.exited);
        bool shown = false;
        for (int row = 12; row <= 22; ++row) shown |= ScreenRow(row).find(c.shown) != std::string::npos;
        EXPECT_TRUE(shown) << c.shown;
        EXPECT_EQ(ScreenText(18, 22, 44), "ABOVE FILE IS MISSING !!!    PROGRAM STOPPED");
        EXPECT_EQ(journal, before);
        break;
      }
      case PosEnd::kWaits:
        EXPECT_TRUE(out.script_ran_out);
        if (!c.shown.empty()) {
          EXPECT_TRUE(ShownAtTone(c.shown)) << c.shown;
        }
        EXPECT_EQ(journal.find(c.never_sold, before.size()), std::string::npos) << c.never_sold << " was sold";
        break;
    }
    // The shop data is never lost: written back only after a whole day, else as it was.
    if (files.count("SHOPDATA.EVC") == 0) {
      EXPECT_EQ(now.count("SHOPDATA.EVC"), 0u);
    } else if (c.end != PosEnd::kDay) {
      EXPECT_EQ(now.at("SHOPDATA.EVC"), files.at("SHOPDATA.EVC"));
    }
  }
}

// ---- the office program ----

enum class OfficeEnd {
  kRun,        // the run ends at its finish screen; every ledger gets this run's figures
  kFileCheck,  // the file check names the file and stops; no ledger gains anything
  kReadStop,   // "A FILE CANNOT BE READ - STOPPED" names the file; no ledger gains anything
};

struct OfficeCase {
  const char* name;
  Mutation mutate;
  OfficeEnd end;
  std::string shown;    // at a tone (file check, stop screen)
  std::string in_days;  // a run: text DAYBYDAY.EVC must hold
  std::string also_in_days = "";
};

TEST_F(BadInputTest, Office) {
  shop_day::WriteShopFiles();
  ASSERT_TRUE(RunPos(shop_day::kPosDayKeys).exited);
  FileSet clean = DirectoryFiles();  // the journal of two days
  ASSERT_TRUE(RunOffice(shop_day::kOfficeRunKeys).exited);
  clean["SOLD.EVC"] = ReadFile("SOLD.EVC");  // a ledger of an earlier run

  const std::string a_line = ItemLine('A', "MILK01", 1, 0.85, 1.39, 1.39, 1.39) + "\r\n";
  const std::string kGluedStart = "* START 29 Feb 96          23.59\r\n";
  const OfficeCase cases[] = {
      {"no journal", Remove("RESULT.EVC"), OfficeEnd::kFileCheck, "The file RESULT.EVC  is  >> NOT OK <<", ""},
      {"no price list", Remove("PRICELST.EVC"), OfficeEnd::kFileCheck, "The file PRICELST.EVC is >> NOT OK <<", ""},
      {"empty shop data", Set("SHOPDATA.EVC", ""), OfficeEnd::kReadStop, "SHOPDATA.EVC", ""},
      // An empty journal: no header line, all figures zero.
      {"empty journal", Set("RESULT.EVC", ""), OfficeEnd::kRun, "", "     0       0.00"},
      {"empty price list", Set("PRICELST.EVC", ""), OfficeEnd::kRun, "", ""},
      {"journal without final line end", WithoutFinalLineEnd("RESULT.EVC"), OfficeEnd::kRun, "", ""},
      {"journal torn in its last line", Append("RESULT.EVC", "A MILK01         2      0.8"), OfficeEnd::kRun, "",
       "     5       4.85"},
      {"price list without final line end", WithoutFinalLineEnd("PRICELST.EVC"), OfficeEnd::kRun, "", ""},
      {"10,000-character journal line", Prepend("RESULT.EVC", kLong + "\r\n"), OfficeEnd::kRun, "", "     5       4.85"},
      {"NUL bytes in the journal", Prepend("RESULT.EVC", std::string("\0\0\r\n", 4)), OfficeEnd::kRun, "",
       "     5       4.85"},
      {"journal with CR but no LF", CrOnly("RESULT.EVC"), OfficeEnd::kRun, "", ""},
      {"unreadable amount in the journal", Append("RESULT.EVC", Replaced(a_line, "0.85", "0,85")),
       OfficeEnd::kReadStop, "RESULT.EVC line 14", ""},
      {"unreadable price in the price list", Edit("PRICELST.EVC", "0.85 1.39", "0.85 1,39"), OfficeEnd::kReadStop,
       "PRICELST.EVC line 1", ""},
      {"unreadable old stock ledger", Edit("SOLD.EVC", "MILK01  40", "MILK01  4x"), OfficeEnd::kReadStop,
       "SOLD.EVC line 1", ""},
      // Passed over character by character: the day figures stay those of the day.
      {"lower-case key in the journal", Append("RESULT.EVC", "a" + a_line.substr(1)), OfficeEnd::kRun, "", ""},
      // Journals as older counters and editors leave them: a start line glued onto a
      // torn line (in a number, in the time), an end-of-file mark, a last line that lacks
      // only its CR LF. The torn record is passed over; the start line gives its header.
      {"start line glued onto a torn line", Append("RESULT.EVC", "A MILK01         2      0.8" + kGluedStart),
       OfficeEnd::kRun, "", "29 Feb 96          23.59    ***", "     5       4.85"},
      {"start line glued into the time", Append("RESULT.EVC", a_line.substr(0, 62) + kGluedStart), OfficeEnd::kRun,
       "", "29 Feb 96          23.59    ***", "     5       4.85"},
      {"journal closed by an end-of-file mark", Append("RESULT.EVC", "\x1A\r\n\x1A"), OfficeEnd::kRun, "",
       "     5       4.85"},
      {"whole last line without its CR LF", Append("RESULT.EVC", a_line.substr(0, a_line.size() - 2)),
       OfficeEnd::kRun, "", "     6       5.70"},
      {"whole last line closed by a mark", Append("RESULT.EVC", a_line.substr(0, a_line.size() - 2) + "\x1A"),
       OfficeEnd::kRun, "", "     6       5.70"},
      // Quantities whose sum leaves 16 bits are counted in full.
      {"16-bit overflow of the items sold",
       Append("RESULT.EVC", ItemLine('A', "MILK01", 30000, 0, 0, 0, 0) + "\r\n" +
                                ItemLine('A', "MILK01", 30000, 0, 0, 0, 0) + "\r\n"),
       OfficeEnd::kRun, "", " 60005 "},
  };
  for (const OfficeCase& c : cases) {
    SCOPED_TRACE(c.name);
    FileSet files = clean;
    c.mutate(files);
    Restore(files);
    const RunOutcome out = RunOffice(std::string(shop_day::kOfficeRunKeys) + "x");
    EXPECT_TRUE(out.error.empty()) << out.error;
    ASSERT_TRUE(out.exited) << "ran out: " << out.script_ran_out;
    const FileSet now = DirectoryFiles();
    for (const char* name : {"RESULT.EVC", "PRICELST.EVC", "SHOPDATA.EVC"}) {
      EXPECT_EQ(now.count(name) ? now.at(name) : "", files.count(name) ? files.at(name) : "") << name;
    }
    if (!c.shown.empty()) {
      EXPECT_TRUE(ShownAtTone(c.shown)) << c.shown;
    }
    const std::string days = now.count("DAYBYDAY.EVC") ? now.at("DAYBYDAY.EVC") : "";
    if (c.end == OfficeEnd::kRun) {
      EXPECT_EQ(out.exit_code, 0);
      EXPECT_NE(days.find(c.in_days), std::string::npos) << "\n" << days;
      EXPECT_NE(days.find(c.also_in_days), std::string::npos) << "\n" << days;
      EXPECT_NE(now.at("SPERSON.EVC"), "");
      EXPECT_FALSE(now.count("SOLD"));
    } else {
      EXPECT_EQ(days, "");
      EXPECT_EQ(now.count("SPERSON.EVC") ? now.at("SPERSON.EVC") : "", "");
      EXPECT_EQ(now.count("SOLD.EVC") ? now.at("SOLD.EVC") : "", files.count("SOLD.EVC") ? files.at("SOLD.EVC") : "");
    }
  }
}

}  // namespace
