// md2man: turns the plain Markdown of the manual sources into man(7) pages, so that a
// page and the document it comes from are one text.
//
// Usage: md2man INPUT OUTPUT VERSION DATE
//
// The first line of INPUT is "# name(section): summary". What follows may use:
// "## Heading" and "### Heading"; paragraphs; "- " items (a nested item indented by two
// blanks) and "1. " items, continued by indented lines; code blocks indented by four
// blanks or fenced by ```; tables of "| a | b |" rows with a "|---|" rule below the
// head ("\|" is a bar inside a cell); inline `code` (``a `b` c`` with backquotes in it),
// **bold** and [text](link).
// A line "<!-- include FILE "Heading" -->" takes in the body of that heading's section
// of FILE (a path relative to INPUT), up to the next heading of the same or a higher level.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Page {
  std::string name, section, summary;
  std::vector<std::string> lines;  // the body, includes resolved
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int HeadingLevel(const std::string& line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == '#') ++n;
  return n > 0 && n < line.size() && line[n] == ' ' ? static_cast<int>(n) : 0;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The body of one section of another document.
std::vector<std::string> IncludedSection(const std::string& path, const std::string& heading) {
  const std::vector<std::string> lines = ReadLines(path);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int level = HeadingLevel(lines[i]);
    if (level == 0 || Trim(lines[i].substr(level)) != heading) continue;
    std::vector<std::string> body;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      const int next = HeadingLevel(lines[j]);
      if (next > 0 && next <= level) break;
      body.push_back(lines[j]);
    }
    return body;
  }
  throw std::runtime_error(path + " has no heading \"" + heading + "\"");
}

Page ReadPage(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  if (lines.empty() || HeadingLevel(lines[0]) != 1) throw std::runtime_error(path + ": no title line");
  const std::string title = Trim(lines[0].substr(1));
  const auto open = title.find('('), close = title.find("): ");
  if (open == std::string::npos || close == std::string::npos || close < open)
    throw std::runtime_error(path + ": the title is not \"# name(section): summary\"");
  Page page{title.substr(0, open), title.substr(open + 1, close - open - 1), title.substr(close + 3), {}};
  const std::string kInclude = "<!-- include ";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind(kInclude, 0) != 0) {
      page.lines.push_back(line);
      continue;
    }
    const std::string rest = line.substr(kInclude.size());
    const auto q1 = rest.find('"'), q2 = rest.rfind('"');
    if (q1 == std::string::npos || q2 == q1) throw std::runtime_error(path + ": bad include line: " + line);
    const std::vector<std::string> body =
        IncludedSection(DirectoryOf(path) + "/" + Trim(rest.substr(0, q1)), rest.substr(q1 + 1, q2 - q1 - 1));
    page.lines.insert(page.lines.end(), body.begin(), body.end());
  }
  return page;
}

// How text is set: prose, or literal text (a code span keeps its blanks as they are;
// in both literal kinds quotes stay straight, so that a command can be copied).
enum class Kind { kProse, kSpan, kBlock };

// Text as roff input: every non-ASCII character by its code point.
void AppendEscaped(std::string& out, const std::string& text, Kind kind) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '`') {
      out += "\\(ga";
    } else if (c == '\'' && kind != Kind::kProse) {
      out += "\\(aq";
    } else if (c == ' ' && kind == Kind::kSpan) {
      out += "\\ ";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      unsigned code = c & (0x3F >> extra);
      for (; extra > 0 && i + 1 < text.size(); --extra) code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\[u%04X]", code);
      out += buf;
    }
  }
}

// Inline markup: `code` and **bold** in bold, [text](link) as its text.
std::string Inline(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '`') {
      // A span opened by n backquotes ends at the next n; ``a `b` c`` holds backquotes.
      std::size_t n = 0;
      while (i + n < text.size() && text[i + n] == '`') ++n;
      const std::string fence(n, '`');
      const auto end = text.find(fence, i + n);
      if (end != std::string::npos) {
        std::string code = text.substr(i + n, end - i - n);
        if (n > 1 && code.size() >= 2 && code.front() == ' ' && code.back() == ' ') code = code.substr(1, code.size() - 2);
        out += "\\fB";
        AppendEscaped(out, code, Kind::kSpan);
        out += "\\fR";
        i = end + n;
        continue;
      }
    }
    if (text.compare(i, 2, "**") == 0) {
      const auto end = text.find("**", i + 2);
      if (end != std::string::npos) {
        out += "\\fB" + Inline(text.substr(i + 2, end - i - 2)) + "\\fR";
        i = end + 2;
        continue;
      }
    }
    if (text[i] == '[') {
      const auto mid = text.find("](", i);
      const auto end = mid == std::string::npos ? mid : text.find(')', mid);
      if (end != std::string::npos) {
        out += Inline(text.substr(i + 1, mid - i - 1));
        i = end + 1;
        continue;
      }
    }
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    AppendEscaped(out, text.substr(i, length), Kind::kProse);
    i += length;
  }
  return out;
}

// A line of text as roff input: a leading dot or quote would be read as a request.
std::string TextLine(const std::string& roff) {
  if (!roff.empty() && (roff[0] == '.' || roff[0] == '\'')) return "\\&" + roff;
  return roff;
}

std::string MacroArgument(const std::string& text) {
  std::string out;
  for (char c : Inline(text)) out += c == '"' ? std::string("\\(dq") : std::string(1, c);
  return "\"" + out + "\"";
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  const std::string inner = Trim(row).substr(1);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (inner[i] == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += inner[i];
    }
  }
  if (!Trim(cell).empty()) cells.push_back(Trim(cell));  // a row without its closing bar
  return cells;
}

bool IsTableRow(const std::string& line) { return Trim(line).rfind('|', 0) == 0; }
bool IsRule(const std::string& line) { return IsTableRow(line) && Trim(line).find_first_not_of("|-: ") == std::string::npos; }

// A cell too wide to stand on one line goes into a text block, which tbl fills.
constexpr std::size_t kLongCell = 22;

void WriteTable(std::ostream& out, const std::vector<std::string>& rows) {
  const std::vector<std::string> head = Cells(rows[0]);
  const std::size_t columns = head.size();
  out << ".TS\ntab(\t);\n";
  for (std::size_t c = 0; c < columns; ++c) out << (c ? " " : "") << "lB";
  out << "\n";
  for (std::size_t c = 0; c < columns; ++c) out << (c ? " " : "") << (c + 1 == columns ? "lx" : "l");
  out << ".\n";
  auto write_row = [&](const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string cell = c < cells.size() ? cells[c] : std::string();
      if (c) out << "\t";
      if (cell.size() > kLongCell) {
        out << "T{\n" << TextLine(Inline(cell)) << "\nT}";
      } else {
        out << TextLine(Inline(cell));
      }
    }
    out << "\n";
  };
  write_row(head);
  out << "_\n";
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (!IsRule(rows[r])) write_row(Cells(rows[r]));
  }
  out << ".TE\n";
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

std::size_t Indent(const std::string& line) {
  const auto n = line.find_first_not_of(' ');
  return n == std::string::npos ? line.size() : n;
}

// The marker of a list item ("- " or "12. ") at the start of the trimmed line, or 0.
std::size_t ItemMarker(const std::string& trimmed) {
  if (trimmed.rfind("- ", 0) == 0) return 2;
  std::size_t n = 0;
  while (n < trimmed.size() && trimmed[n] >= '0' && trimmed[n] <= '9') ++n;
  return n > 0 && trimmed.compare(n, 2, ". ") == 0 ? n + 2 : 0;
}

void WriteBody(std::ostream& out, const std::vector<std::string>& lines) {
  std::size_t i = 0;
  bool nested = false;
  auto end_nesting = [&] {
    if (nested) out << ".RE\n";
    nested = false;
  };
  while (i < lines.size()) {
    const std::string& line = lines[i];
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) {
      ++i;
      continue;
    }
    if (const int level = HeadingLevel(line)) {
      end_nesting();
      const std::string text = Trim(line.substr(level));
      out << (level <= 2 ? ".SH " + MacroArgument(Upper(text)) : ".SS " + MacroArgument(text)) << "\n";
      ++i;
      continue;
    }
    if (trimmed.rfind("```", 0) == 0) {
      end_nesting();
      out << ".PP\n.RS 4\n.nf\n";
      for (++i; i < lines.size() && Trim(lines[i]).rfind("```", 0) != 0; ++i) {
        std::string roff;
        AppendEscaped(roff, lines[i], Kind::kBlock);
        out << TextLine(roff) << "\n";
      }
      out << ".fi\n.RE\n";
      ++i;
      continue;
    }
    if (Indent(line) >= 4 && !nested) {
      out << ".PP\n.RS 4\n.nf\n";
      for (; i < lines.size() && (Trim(lines[i]).empty() || Indent(lines[i]) >= 4); ++i) {
        if (Trim(lines[i]).empty() && (i + 1 >= lines.size() || Indent(lines[i + 1]) < 4)) break;
        std::string roff;
        AppendEscaped(roff, lines[i].size() >= 4 ? lines[i].substr(4) : std::string(), Kind::kBlock);
        out << TextLine(roff) << "\n";
      }
      out << ".fi\n.RE\n";
      continue;
    }
    if (IsTableRow(line)) {
      end_nesting();
      std::vector<std::string> rows;
      for (; i < lines.size() && IsTableRow(lines[i]); ++i) rows.push_back(lines[i]);
      WriteTable(out, rows);
      continue;
    }
    if (const std::size_t marker = ItemMarker(trimmed)) {
      const std::size_t indent = Indent(line);
      if (indent >= 2 && !nested) {
        out << ".RS 2\n";
        nested = true;
      } else if (indent < 2) {
        end_nesting();
      }
      const bool bullet = trimmed[0] == '-';
      out << ".IP " << (bullet ? "\\(bu 2" : trimmed.substr(0, marker - 1) + " 4") << "\n";
      std::string text = trimmed.substr(marker);
      // Continuation lines are indented deeper than the item's marker.
      for (++i; i < lines.size() && !Trim(lines[i]).empty() && Indent(lines[i]) > indent &&
                !ItemMarker(Trim(lines[i]));
           ++i)
        text += " " + Trim(lines[i]);
      out << TextLine(Inline(text)) << "\n";
      continue;
    }
    end_nesting();
    std::string text = trimmed;
    for (++i; i < lines.size() && !Trim(lines[i]).empty() && !HeadingLevel(lines[i]) && !IsTableRow(lines[i]) &&
              !ItemMarker(Trim(lines[i])) && Trim(lines[i]).rfind("```", 0) != 0;
         ++i)
      text += " " + Trim(lines[i]);
    out << ".PP\n" << TextLine(Inline(text)) << "\n";
  }
  end_nesting();
}

// Box-drawing characters (the programs' screen texts use some) have no form on an ASCII
// terminal: the page gives each one it uses a fallback there.
std::string BoxFallbacks(const std::string& roff) {
  std::string prologue;
  std::vector<unsigned> seen;
  for (std::size_t at = roff.find("\\[u25"); at != std::string::npos; at = roff.find("\\[u25", at + 1)) {
    const unsigned code = static_cast<unsigned>(std::stoul(roff.substr(at + 3, 4), nullptr, 16));
    if (code > 0x257F || std::find(seen.begin(), seen.end(), code) != seen.end()) continue;
    seen.push_back(code);
    const char* ascii = code == 0x2500 || code == 0x2501 ? "\\-"
                        : code == 0x2550                 ? "="
                        : code == 0x2502 || code == 0x2503 || code == 0x2551 ? "|"
                                                                              : "+";
    prologue += ".fchar " + roff.substr(at, 8) + " " + ascii + "\n";
  }
  return prologue;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: md2man INPUT OUTPUT VERSION DATE\n";
    return 2;
  }
  try {
    const Page page = ReadPage(argv[1]);
    std::ostringstream out;
    // The first line asks man for the table preprocessor.
    out << "'\\\" t\n";
    out << ".TH " << MacroArgument(Upper(page.name)) << " " << page.section << " " << MacroArgument(argv[4]) << " "
        << MacroArgument(std::string("virmo ") + argv[3]) << " "
        << MacroArgument(page.section == "5" ? "File Formats" : "User Commands") << "\n";
    std::ostringstream body;
    body << ".SH NAME\n" << Inline(page.name) << " \\- " << TextLine(Inline(page.summary)) << "\n";
    WriteBody(body, page.lines);
    out << BoxFallbacks(body.str()) << body.str();
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "md2man: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
