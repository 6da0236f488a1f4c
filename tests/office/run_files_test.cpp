// The two small files of the office run's own: FOLDED.EVC (what the last complete run
// folded) and OFFICE.RUN (the record of a run under way), byte for byte, and the texts
// that are no record of either.

#include <gtest/gtest.h>

#include <string>

#include "office/folded_record.h"
#include "office/run_record.h"

namespace {

TEST(FoldedRecordTest, LineByteForByteAndBack) {
  // The standard check value of CRC-32.
  EXPECT_EQ(office::JournalChecksum("123456789"), 0xCBF43926u);
  const std::string journal = "* START  5 Jan 94           8.30\r\nA BR0001         2\r\n# Total*\r\n";
  // The second argument is the checksum of the bytes before, so a journal can be summed in pieces.
  // The splits include 0 and the whole size, where one of the two pieces is empty.
  for (std::size_t split : {0ul, 1ul, 7ul, 8ul, 13ul, journal.size()}) {
    EXPECT_EQ(office::JournalChecksum(journal.substr(split), office::JournalChecksum(journal.substr(0, split))),
              office::JournalChecksum(journal))
        << "going on after " << split << " bytes";
  }
  office::FoldedJournal f = office::MeasureJournal("* START\r\nA BR0001\r\n# Total");
  // 9 + 10 + 7 bytes, each CR LF counting as two.
  EXPECT_EQ(f.length, 26);
  EXPECT_EQ(f.lines, 3) << "a last line cut short counts";
  f.day = 5;
  f.month = 1;
  f.year = 1994;
  // The leading zeros are there to show that the checksum is written with all eight hexadecimal
  // digits.
  f.checksum = 0x0012ABCD;
  const std::string line = office::FormatFoldedRecord(f);
  EXPECT_EQ(line, "          26          3 0012ABCD  5. 1.1994\r\n");
  const auto back = office::ParseFoldedRecord(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(office::FormatFoldedRecord(*back), line);
  EXPECT_EQ(office::FoldedDateText(*back), "5 Jan 94");
  // Refused are an empty text, a line without its CR LF, a checksum that is not hexadecimal, month
  // 13 and a second line after the record.
  for (const char* bad : {"", "          27          3 0012ABCD  5. 1.1994", "27 3 XYZ 5.1.1994\r\n",
                          "          27          3 0012ABCD  5.13.1994\r\n", "27 3 0 5.1.1994\r\nmore\r\n"}) {
    EXPECT_FALSE(office::ParseFoldedRecord(bad)) << bad;
  }
}

TEST(FoldedRecordTest, JournalBeginsWithExactlyTheFoldedBytes) {
  const std::string folded = "* START  5 Jan 94\r\nA BR0001 1\r\n";
  const office::FoldedJournal f = office::MeasureJournal(folded);
  EXPECT_TRUE(office::JournalBeginsWith(folded, f));
  // Only the first f.length bytes have to agree, so a journal that has grown at its end still
  // begins with the folded part.
  EXPECT_TRUE(office::JournalBeginsWith(folded + "* START  6 Jan 94\r\n", f));
  EXPECT_FALSE(office::JournalBeginsWith(folded.substr(0, folded.size() - 1), f));
  // Only the byte at index 9 differs, the day's 5 turned into 6. The length is the same, so the
  // checksum has to tell the two apart.
  EXPECT_FALSE(office::JournalBeginsWith("* START  6" + folded.substr(10), f));
  // Zero bytes would fit the start of any text, so a measure of length 0 is made to match none,
  // not even an empty journal.
  EXPECT_FALSE(office::JournalBeginsWith("", office::MeasureJournal(""))) << "nothing was folded";
  EXPECT_FALSE(office::JournalBeginsWith(folded, office::MeasureJournal(""))) << "nothing was folded";
}

TEST(RunRecordTest, RecordByteForByteAndBack) {
  office::OfficeRunRecord r;
  r.day_ledger_length = 1234;
  r.person_ledger_length = 0;
  r.stock_ledger_kept = true;
  // Held without its CR LF, which the record adds. The line's own leading blanks are kept after
  // the one blank that follows FOLDED.EVC.
  r.folded_line = "          27          3 0012ABCD  5. 1.1994";
  r.renames = {{"DAYBYDAY.EVC", "DAYBYDAY-19940105.EVC"}, {"SPERSON.EVC", "SPERSON-19940105-2.EVC"}};
  const std::string text = office::FormatRunRecord(r);
  EXPECT_EQ(text,
            "DAYBYDAY.EVC 1234\r\n"
            "SPERSON.EVC 0\r\n"
            "SOLD.EVC KEPT\r\n"
            "FOLDED.EVC           27          3 0012ABCD  5. 1.1994\r\n"
            "RENAME DAYBYDAY.EVC DAYBYDAY-19940105.EVC\r\n"
            "RENAME SPERSON.EVC SPERSON-19940105-2.EVC\r\n"
            "END\r\n");
  const auto back = office::ParseRunRecord(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(office::FormatRunRecord(*back), text);

  // In a default record the stock ledger that was not kept and the empty folded line are both
  // written as NONE, and the latter reads back as empty.
  const std::string plain = office::FormatRunRecord({});
  EXPECT_EQ(plain, "DAYBYDAY.EVC 0\r\nSPERSON.EVC 0\r\nSOLD.EVC NONE\r\nFOLDED.EVC NONE\r\nEND\r\n");
  ASSERT_TRUE(office::ParseRunRecord(plain));
  EXPECT_TRUE(office::ParseRunRecord(plain)->folded_line.empty());
}

TEST(RunRecordTest, TextsThatAreNoWholeRecord) {
  // The four leading lines without END, on which several of the bad texts are built. The last
  // check adds just END and is accepted, so it is not these lines that get the others refused.
  const std::string whole = "DAYBYDAY.EVC 10\r\nSPERSON.EVC 20\r\nSOLD.EVC NONE\r\nFOLDED.EVC NONE\r\n";
  const std::string bad[] = {
      "",
      whole,                                                         // no END: cut short
      whole + "END",                                                 // a line without its end
      "DAYBYDAY.EVC -1\r\nSPERSON.EVC 20\r\nSOLD.EVC NONE\r\nFOLDED.EVC NONE\r\nEND\r\n",
      "SPERSON.EVC 20\r\nDAYBYDAY.EVC 10\r\nSOLD.EVC NONE\r\nFOLDED.EVC NONE\r\nEND\r\n",
      "DAYBYDAY.EVC 10\r\nSPERSON.EVC 20\r\nSOLD.EVC MAYBE\r\nFOLDED.EVC NONE\r\nEND\r\n",
      whole + "RENAME RESULT.EVC RESULT-1.EVC\r\nEND\r\n",           // only the ledgers are renamed
      whole + "RENAME DAYBYDAY.EVC ../DAYBYDAY.EVC\r\nEND\r\n",      // and only within the folder
      whole + "RENAME DAYBYDAY.EVC\r\nEND\r\n",
  };
  for (const std::string& text : bad) EXPECT_FALSE(office::ParseRunRecord(text)) << text;
  EXPECT_TRUE(office::ParseRunRecord(whole + "END\r\n"));
}

}  // namespace
