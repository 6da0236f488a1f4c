#pragma once
// The text-file rules that every data file of both programs is read and written with.
// Files are code page 437 bytes with lines ending in CR LF; nothing is translated.
//
// Reading:
//  - ReadChar takes the next byte; the line end comes as 13 and then 10.
//  - ReadField(n) takes up to n bytes and stops at the line end without taking it;
//    blanks are kept.
//  - ReadWhole / ReadReal skip blanks and line ends, then take a signed decimal number
//    that ends at the next blank or line end. A number that is not there or cannot be
//    read throws DataFileError naming the file and the line, never a silent zero.
//  - SkipLine takes everything up to and including the line end.
// Where the file ends is the caller's choice (FileEnd): at its last byte, or as files
// edited on old systems end, at the end-of-file mark ^Z (26) and before the empty lines
// that follow the last line holding anything.
// Writing: TextLine puts fields one after the other, numbers right-aligned in a width
// and written in full when wider.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// What went wrong is told by reason; the text is for people, so rewording it changes
// no decision.
struct DataFileError : std::runtime_error {
  enum class Reason {
    kCannotOpen,      // the file is not there or may not be read
    kCannotRead,      // it opened, but a read of it failed
    kNumberMissing,   // the file or the line ends where a number should stand
    kNotANumber,      // a number stands there but does not read as one
    kOutOfRange,      // a number that reads but does not fit its field
    kAmbiguous,       // more than one reading fits and none is taken by guess
  };
  DataFileError(std::string file, long line, Reason reason, std::string what);
  std::string file;
  long line = 0;     // 1-based line of the file where reading failed
  Reason reason;
  std::string what_failed;
};

// kLastByte: every byte of the file is read.
// kMarkOrEmptyLines: a ^Z ends the file (it and what follows are never read); empty
// lines at the end are not read either: the last line that holds anything keeps its
// line end, a file of empty lines only reads as empty. Empty lines between lines that
// hold something are read as they are.
enum class FileEnd { kLastByte, kMarkOrEmptyLines };

class TextReader {
 public:
  static constexpr int kEnd = -1;  // ReadChar / PeekChar at the end of the file

  TextReader() = default;
  // Opens the file for reading from its start; IsOpen() tells whether that worked.
  explicit TextReader(const std::string& path, FileEnd end = FileEnd::kLastByte);
  // Reads the given bytes as if they were a file of that name (one line of a file, say).
  static TextReader FromBytes(std::string bytes, std::string name, long first_line = 1,
                              FileEnd end = FileEnd::kLastByte);
  ~TextReader();
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool IsOpen() const { return fd_ >= 0 || from_bytes_; }
  void Close();
  const std::string& Name() const { return name_; }
  // The line the next byte belongs to.
  long LineNumber() const { return line_; }

  bool AtEnd();      // no byte left
  bool AtLineEnd();  // at CR, LF or the end of the file
  int PeekChar();
  int ReadChar();
  std::string ReadField(std::size_t n);
  long ReadWhole();
  long double ReadReal();
  void SkipLine();
  // Skips blanks but not line ends (to tell "no number on this line" apart).
  void SkipBlanks();
  // The rest of the current line without its line end, which is taken; false at the end.
  bool ReadLine(std::string& line);
  // A file opened by name ends for the reader after this many bytes; called before the
  // first read.
  void EndAfter(std::uint64_t length) { unread_limit_ = length; }

 private:
  bool Fill();
  bool ReadChunk(std::string& chunk);
  bool FillUpToTheEndMarks();
  std::string ReadNumberToken();
  [[noreturn]] void Fail(long line, DataFileError::Reason reason, const std::string& what) const;

  std::string name_;
  int fd_ = -1;
  bool from_bytes_ = false;
  std::string buffer_;
  std::size_t pos_ = 0;
  long line_ = 1;
  FileEnd end_ = FileEnd::kLastByte;
  // kMarkOrEmptyLines: the line ends at the end of what was read so far, held back until
  // it is known whether anything but line ends follows them.
  std::string held_line_ends_;
  bool source_done_ = false;    // the file's end or its ^Z has been read
  bool content_given_ = false;  // a byte other than a line end has been handed out
  std::uint64_t unread_limit_ = UINT64_MAX;  // bytes of the file still to be read
};

// How many of the bytes, the whole of a file, a reader that ends the file at
// FileEnd::kMarkOrEmptyLines reads: those before a ^Z, without the empty lines that close
// them. A reader of the file held in memory takes these and reads as TextReader would.
std::size_t LengthReadToMarkOrEmptyLines(std::string_view bytes);

// One line of a data file being built, without its CR LF.
class TextLine {
 public:
  TextLine& Text(std::string_view text, int width = 0);  // right-aligned in width
  TextLine& Char(char c);
  TextLine& Whole(long long value, int width = 0);
  TextLine& Amount(long double value, int width = 0);  // two decimals, see MoneyText
  const std::string& str() const { return text_; }
  std::string WithLineEnd() const { return text_ + "\r\n"; }

 private:
  std::string text_;
};

// Parses a whole text as a signed decimal number by the rules above; false when it is
// not one (or does not fit a long).
bool ParseWhole(std::string_view text, long& value);
bool ParseReal(std::string_view text, long double& value);
// The two by the library's conversion alone; ParseWhole and ParseReal read the plain
// texts faster (decimal_parse.h) with the same results.
bool ParseWholeByLibrary(std::string_view text, long& value);
bool ParseRealByLibrary(std::string_view text, long double& value);
