/*
 * Checks the byte, field, number and line reading of TextReader, mostly on bytes held in memory,
 * and the column building of TextLine. The reads share one position: a field stops in front of the
 * line end, a number skips blanks and line ends before it, and only taking the rest of the line
 * moves on to the next. The tests of the old file end also read each case from a real file, since
 * there the bytes arrive in chunks.
 */
#include "common/data/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace {

TextReader Bytes(const std::string& bytes) { return TextReader::FromBytes(bytes, "TEST.EVC"); }

TEST(TextReader, ReadCharGivesTheLineEndAsItsTwoBytes) {
  TextReader in = Bytes("A\xF7\r\nB");
  std::vector<int> got;
  for (int c; (c = in.ReadChar()) != TextReader::kEnd;) got.push_back(c);
  // Bytes come out unsigned: 0xF7 must be 247, not the -9 that a signed char would give.
  EXPECT_EQ(got, (std::vector<int>{'A', 247, 13, 10, 'B'}));
  EXPECT_EQ(in.LineNumber(), 2);
}

TEST(TextReader, ReadFieldStopsAtTheLineEndAndKeepsBlanks) {
  struct Case {
    std::string bytes;
    std::size_t n;
    std::string field;
    int next;
  } cases[] = {
      {"ASMITH\r\nB", 9, "ASMITH", '\r'},
      {"  JOHNSON   X\r\n", 9, "  JOHNSON", ' '},
      {"\r\nNEXT", 6, "", '\r'},
      {"ABC", 6, "ABC", TextReader::kEnd},
      {"123456789", 6, "123456", '7'},
  };
  for (const Case& c : cases) {
    TextReader in = Bytes(c.bytes);
    EXPECT_EQ(in.ReadField(c.n), c.field) << c.bytes;
    // The field leaves the line end unread. Reading another field there would give "" again, as
    // "\r\nNEXT" shows, until the line is skipped.
    EXPECT_EQ(in.PeekChar(), c.next) << c.bytes;
  }
}

TEST(TextReader, NumbersSkipBlanksAndLineEnds) {
  struct Case {
    std::string bytes;
    long double value;
  } cases[] = {
      {"12", 12}, {"  -3 x", -3}, {"+4\r\n", 4}, {"\r\n\r\n   7", 7}, {"\t1.20", 1.2L}, {" -2.95", -2.95L},
      {".5", 0.5L}, {"5.", 5}, {"1e2", 100}, {"-1.5E-1", -0.15L},
  };
  for (const Case& c : cases) {
    TextReader in = Bytes(c.bytes);
    EXPECT_EQ(in.ReadReal(), c.value) << c.bytes;
  }
  TextReader whole = Bytes("  -32768\r\n 999999999999");
  EXPECT_EQ(whole.ReadWhole(), -32768);
  // Reading goes on where the first number stopped, across the line end. The value is too large
  // for 32 bits, so it also shows that whole numbers are not narrowed on the way.
  EXPECT_EQ(whole.ReadWhole(), 999999999999L);
}

TEST(TextReader, AnUnreadableNumberIsATypedErrorNamingFileAndLine) {
  constexpr auto kNotANumber = DataFileError::Reason::kNotANumber;
  constexpr auto kMissing = DataFileError::Reason::kNumberMissing;
  struct Case {
    std::string bytes;
    bool whole;
    long line;
    // A whole number too large for its type, such as the twenty nines, is reported as kNotANumber.
    // kNumberMissing is kept for input that ends before any character of a number is found.
    DataFileError::Reason reason;
  } cases[] = {
      {"1\r\n2\r\n12,5", false, 3, kNotANumber}, {"abc", false, 1, kNotANumber},
      {"1.2.3", false, 1, kNotANumber},         {"12.5X", false, 1, kNotANumber},
      {"\r\n  \r\n", false, 3, kMissing},        {"-", false, 1, kNotANumber},
      {".", false, 1, kNotANumber},             {"1.5", true, 1, kNotANumber},
      {"99999999999999999999", true, 1, kNotANumber}, {"1e", false, 1, kNotANumber},
      {"\r\n", true, 2, kMissing},
  };
  for (const Case& c : cases) {
    TextReader in = Bytes(c.bytes);
    try {
      for (int i = 0; i < 5; ++i) {  // the good numbers in front are read
        if (c.whole)
          in.ReadWhole();
        else
          in.ReadReal();
      }
      ADD_FAILURE() << "read only numbers from " << c.bytes;
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.file, "TEST.EVC");
      EXPECT_EQ(e.line, c.line) << c.bytes;
      EXPECT_EQ(e.reason, c.reason) << c.bytes;
      EXPECT_NE(std::string(e.what()).find("TEST.EVC line " + std::to_string(c.line)), std::string::npos);
    }
  }
}

TEST(TextReader, SkipLineAndReadLineTakeTheLineEnd) {
  TextReader in = Bytes("first line\r\nsecond\r\n\r\nlast");
  // Takes "fir" only, so that SkipLine starts in the middle of a line: it must drop "st line" with
  // its CR LF and leave "second" as the next line.
  in.ReadField(3);
  in.SkipLine();
  std::string line;
  std::vector<std::string> lines;
  while (in.ReadLine(line)) lines.push_back(line);
  // An empty line is still a line, and so is "last" without a line end; ReadLine gives false only
  // when nothing is left.
  EXPECT_EQ(lines, (std::vector<std::string>{"second", "", "last"}));
  EXPECT_TRUE(in.AtEnd());
}

TEST(TextReader, FileThatDoesNotExistIsNotOpen) {
  TextReader in("/nonexistent-dir/FILE.EVC");
  EXPECT_FALSE(in.IsOpen());
  // A reader that did not open behaves like an empty file, so only IsOpen tells the two apart.
  EXPECT_EQ(in.ReadChar(), TextReader::kEnd);
}

std::string AllBytes(TextReader in) {
  std::string bytes;
  for (int c; (c = in.ReadChar()) != TextReader::kEnd;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(TextReader, OldSystemEndStopsAtTheMarkAndBeforeClosingEmptyLines) {
  // With 65535 letters in front, the CR is the last byte of the first chunk and the LF the first
  // of the second. The runs of 70000 line ends, 140000 bytes, reach into a third chunk: all must
  // come out if a "b" follows, but only one if nothing does.
  const std::string chunk_less_one(65535, 'x');  // the reader's chunks are 64 KiB
  struct Case {
    std::string bytes, read;
  } cases[] = {
      {"A\r\nB\r\n", "A\r\nB\r\n"},
      {"A\r\nB", "A\r\nB"},
      {"A\r\nB\r\n\x1A", "A\r\nB\r\n"},
      {"A\r\nB\x1A", "A\r\nB"},
      {"A\r\nB\r\n\r\n\r\n", "A\r\nB\r\n"},
      {"A\r\nB\r\n\r\n\x1A\r\nC\r\n", "A\r\nB\r\n"},
      {"A\r\n\r\n\r\nB\r\n", "A\r\n\r\n\r\nB\r\n"},  // empty lines between lines stay
      {"A\r\n \r\n", "A\r\n \r\n"},                  // a blank is something
      {"\r\n\r\n", ""},
      {"\x1A\r\nA\r\n", ""},
      {"", ""},
      // Line ends across the boundary of two reads of the file.
      {chunk_less_one + "\r\n\r\n\x1A", chunk_less_one + "\r\n"},
      {chunk_less_one + "\r\n\r\ny\r\n", chunk_less_one + "\r\n\r\ny\r\n"},
      {"a" + Repeated("\r\n", 70000) + "b", "a" + Repeated("\r\n", 70000) + "b"},
      {"a" + Repeated("\r\n", 70000), "a\r\n"},
      {Repeated("\r\n", 70000) + "\x1A", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string label = c.bytes.substr(0, 20) + " (" + std::to_string(c.bytes.size()) + " bytes)";
    // Compared as a whole; on a failure only the sizes are shown, not megabytes of CR LF.
    EXPECT_TRUE(AllBytes(TextReader::FromBytes(c.bytes, "TEST.EVC", 1, FileEnd::kMarkOrEmptyLines)) == c.read)
        << label;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the readers below open it.
    std::ofstream(dir / "TEST.EVC", std::ios::binary) << c.bytes;
    const std::string read = AllBytes(TextReader(dir / "TEST.EVC", FileEnd::kMarkOrEmptyLines));
    EXPECT_TRUE(read == c.read) << label << " read " << read.size() << " bytes, not " << c.read.size();
    // Read to its last byte unless the caller asks for the old end.
    EXPECT_TRUE(AllBytes(TextReader(dir / "TEST.EVC")) == c.bytes) << label;
  }
}

TEST(TextLine, FieldsRightAlignedAndWidenedWhenLonger) {
  EXPECT_EQ(TextLine().Text("AB", 4).Whole(-5, 3).Char('|').Amount(2.5L, 6).str(), "  AB -5|  2.50");
  // Nothing is cut and no blank is put in: 9999999.99 needs ten places, gets them in a column of
  // nine, and runs straight on from 123456.
  EXPECT_EQ(TextLine().Whole(123456, 3).Amount(9999999.99L, 9).Text("xyz", 2).str(), "1234569999999.99xyz");
  EXPECT_EQ(TextLine().Text("A").WithLineEnd(), "A\r\n");
}

}  // namespace
