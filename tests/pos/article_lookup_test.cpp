/*
 * Runs FindArticle over a scripted PRICELST.EVC and checks what it leaves behind: CurrentArticle,
 * the PriceListOpen flag, the screen and the sounds. Lookup passes the code in through the global
 * EnteredCode and opens the list when none is open. A hit leaves the file open behind its line, so
 * the next Lookup reads on from there; a miss or an unreadable price closes it, so the next one
 * starts at the top.
 */
#include "pos/article_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "common/data/price_list.h"
#include "common/kit/entry_fields.h"
#include "common/kit/screen_kit.h"
#include "tests/files/fixture_files.h"
#include "tests/support/old_file_endings.h"
#include "tests/support/scripted_fixture.h"

namespace {

class PriceListTest : public ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    WriteFile("PRICELST.EVC", FixtureBytes("pricelist.evc"));
    CurrentArticle = PriceListEntry{};
  }
  void TearDown() override {
    // A test that ends on a hit still has the list open; closing it here keeps the next test from
    // reading on in this one's file.
    ClosePriceList();
    ScriptedTest::TearDown();
  }
  bool Lookup(const std::string& code) {
    if (PriceListOpen == 0) OpenPriceList();
    EnteredCode = code;
    return FindArticle();
  }
  // A notice counts as shown when its text stands at column 9 of row 7 in white on red, a long
  // pause was made and something sounded. Sounds pile up until cleared, so loops clear them before
  // each lookup.
  bool NoticeShown(const std::string& text) {
    bool long_pause = std::count(sys().Pauses().begin(), sys().Pauses().end(), LongPause) > 0;
    return ScreenText(9, 7, static_cast<int>(text.size())) == text && Attr(9, 7) == 0x4F && long_pause &&
           !sys().SoundEvents().empty();
  }
};

TEST_F(PriceListTest, FindsTheFirstLineWithExactlyTheSixCharacters) {
  struct Case {
    std::string code;
    const char* description;
    long double wholesale, sales;
  } cases[] = {
      {"BR0001", "White bread 750g           ", 1.20L, 1.95L},
      {"ABC   ", "Three-letter code          ", 0.50L, 0.99L},
      {"MI0002", "Milk 1l                    ", 0.60L, 0.89L},  // the first of two wins
      {"DE0027", "Description of 27 letters:X", 2.00L, 3.50L},
      {"ZZ9999", "Last line                  ", 100.00L, 149.95L},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Lookup(c.code)) << c.code;
    EXPECT_EQ(CurrentArticle.ArticleCode, c.code);
    EXPECT_EQ(CurrentArticle.ArticleDescription, c.description);
    EXPECT_EQ(CurrentArticle.WholesalePrice.Value(), Money(c.wholesale).Value());
    EXPECT_EQ(CurrentArticle.SalesPrice.Value(), Money(c.sales).Value());
    EXPECT_EQ(PriceListOpen, 1);  // left open just after the line
    // Without this the next case would search just the lines behind this hit.
    ClosePriceList();
  }
  EXPECT_TRUE(sys().SoundEvents().empty());
}

TEST_F(PriceListTest, AMissShowsTheNoticeAndClosesTheFile) {
  // The code is compared as it stands, neither padded nor cut: "ABC" misses although "ABC   " is
  // listed, and "BR0001 " misses for its seventh character.
  for (std::string code : {"ABC", "BR000 ", "BR0001 ", "NOSUCH"}) {
    sys().ClearSoundEvents();
    EXPECT_FALSE(Lookup(code)) << code;
    EXPECT_TRUE(NoticeShown(" CODE NOT FOUND us > NEW < ")) << code;
    EXPECT_EQ(PriceListOpen, 0);
    EXPECT_EQ(CurrentArticle.ArticleCode, "ZZ9999");  // the last line read
    EXPECT_EQ(CurrentArticle.SalesPrice.Value(), Money(149.95L).Value());
  }
}

TEST_F(PriceListTest, TheScanGoesOnFromWhereTheLastLookupStopped) {
  ASSERT_TRUE(Lookup("MI0002"));
  ASSERT_TRUE(Lookup("MI0002"));  // the open file is behind the first line: the second one
  EXPECT_EQ(CurrentArticle.SalesPrice.Value(), Money(9.99L).Value());
  EXPECT_FALSE(Lookup("BR0001"));  // before the position: not found
}

TEST_F(PriceListTest, AMatchingLineWithUnreadablePricesIsNeverSold) {
  struct Case {
    std::string code;
    long line;
  } cases[] = {{"XX0001", 7}, {"XX0002", 8}};
  for (const Case& c : cases) {
    sys().ClearSoundEvents();
    EXPECT_FALSE(Lookup(c.code));
    EXPECT_TRUE(NoticeShown(UnreadablePriceNotice(c.line))) << ScreenRow(7);
    // The check above takes its text from the same function, so this one makes sure separately
    // that the number is in it.
    EXPECT_NE(UnreadablePriceNotice(c.line).find(std::to_string(c.line)), std::string::npos);
    EXPECT_EQ(PriceListOpen, 0);
  }
  // A bad line that does not match is passed over.
  ASSERT_TRUE(Lookup("ZZ9999"));
}

TEST_F(PriceListTest, TheUnreadablePriceNoticeStaysOnItsRowForLongLists) {
  const std::string filler = "FL0001Filler                       1.00 2.00 1\r\n";
  for (long line : {9999L, 10000L, 100000L}) {
    std::string list;
    // Lines count from 1, so line - 1 readable fillers put the bad one on the wanted line: 9998 of
    // them for 9999.
    for (long i = 1; i < line; ++i) list += filler;
    WriteFile("PRICELST.EVC", list + "XX0001Bad prices                    1,20 1,95 5\r\n");
    // Wipes the notice of the round before, which would otherwise still stand on row 7.
    SetWindow(1, 1, 80, 25, 1, 15);
    ClearWindow();
    EXPECT_FALSE(Lookup("XX0001"));
    EXPECT_TRUE(NoticeShown(UnreadablePriceNotice(line))) << line << ": " << ScreenRow(7);
    EXPECT_NE(ScreenRow(7).find(std::to_string(line)), std::string::npos) << line;
  }
}

TEST(UnreadablePriceNotice, FillsTheDescriptionAndKeepsOffTheWindowsLastColumn) {
  EXPECT_EQ(UnreadablePriceNotice(7), " PRICES UNREADABLE LINE 7  ");
  EXPECT_EQ(UnreadablePriceNotice(9999), " PRICES UNREADABLE LINE 9999 ");
  // The four-digit wording takes 24 characters before the number and a blank behind it: 29 for
  // 9999, but 30 for 10000. From there on the text has to give way, never the digits.
  for (long line : {1L, 9999L, 10000L, 99999L, 100000L, 999999999999L, 1000000000000L, LONG_MAX}) {
    const std::string text = UnreadablePriceNotice(line);
    EXPECT_GE(text.size(), 27u) << line;
    EXPECT_LE(text.size(), 29u) << line;
    EXPECT_NE(text.find(" " + std::to_string(line)), std::string::npos) << line;
  }
}

TEST_F(PriceListTest, EmptyOrMissingListFindsNothing) {
  WriteFile("PRICELST.EVC", "");
  EXPECT_FALSE(Lookup("BR0001"));
  EXPECT_TRUE(NoticeShown(" CODE NOT FOUND us > NEW < "));
  std::filesystem::remove(dir() / "PRICELST.EVC");
  OpenPriceList();
  EXPECT_EQ(PriceListOpen, 0);
  EnteredCode = "BR0001";
  // With no list open, FindArticle must report a miss by itself.
  EXPECT_FALSE(FindArticle());
}

TEST_F(PriceListTest, AListEndingAsOnOldSystemsEndsAtItsLastLine) {
  const std::string behind = "OLD001Left behind the mark           1.00 2.00 3\r\n";
  for (const OldFileEnding& ending : OldFileEndings(FixtureBytes("pricelist.evc"), behind)) {
    WriteFile("PRICELST.EVC", ending.bytes);
    // OLD001 would be found if reading went on past the end mark. The miss also closes the list,
    // so the next ending is read from a fresh open.
    EXPECT_FALSE(Lookup("OLD001")) << ending.name;
    // After a miss the last line read is the last article, not an empty line or the mark.
    EXPECT_EQ(CurrentArticle.ArticleCode, "ZZ9999") << ending.name;
    EXPECT_EQ(CurrentArticle.SalesPrice.Value(), Money(149.95L).Value()) << ending.name;
  }
  // The mark right behind the sales price of a last line without its trailing number.
  WriteFile("PRICELST.EVC", "BR0001White bread 750g             1.20 1.95\x1A");
  // The price is followed directly by the 0x1A byte; taken as part of the field, it would make
  // 1.95 unreadable.
  ASSERT_TRUE(Lookup("BR0001"));
  EXPECT_EQ(CurrentArticle.SalesPrice.Value(), Money(1.95L).Value());
}

}  // namespace
