#include "progress/ini_file.h"

#include <stdexcept>
#include <vector>

namespace zib {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

enum class LineKind { Blank, Section, Comment, Entry, Other };

// Offsets into the file's bytes, so that an edit can splice exactly the bytes it changes.
struct Line {
  std::size_t end = 0;   // end of the content, before "\r\n", "\n" or a lone "\r"
  std::size_t next = 0;  // start of the next line
  LineKind kind = LineKind::Blank;
  std::string_view name;  // of a section or an entry, trimmed
  std::size_t valueBegin = 0, valueEnd = 0;
};

std::vector<Line> Parse(const std::string& bytes) {
  std::vector<Line> lines;
  std::size_t pos = bytes.starts_with(Bom) ? Bom.size() : 0;
  while (pos < bytes.size()) {
    Line ln;
    // A carriage return alone ends a line too (old Mac files); read as part of one long line,
    // such a file would lose the player's progress.
    const std::size_t lineEnd = bytes.find_first_of("\r\n", pos);
    ln.end = lineEnd == std::string::npos ? bytes.size() : lineEnd;
    ln.next = ln.end;
    if (ln.next < bytes.size() && bytes[ln.next++] == '\r' && ln.next < bytes.size() && bytes[ln.next] == '\n')
      ++ln.next;
    const std::string_view content(bytes.data() + pos, ln.end - pos);
    const std::string_view text = Trim(content);
    if (text.empty()) {
      ln.kind = LineKind::Blank;
    } else if (text.front() == '[') {
      ln.kind = LineKind::Section;
      const std::size_t close = text.find(']');
      ln.name = Trim(text.substr(1, close == std::string_view::npos ? close : close - 1));
    } else if (text.front() == ';') {
      ln.kind = LineKind::Comment;
    } else if (const std::size_t eq = content.find('='); eq != std::string_view::npos) {
      ln.kind = LineKind::Entry;
      ln.name = Trim(content.substr(0, eq));
      ln.valueBegin = pos + eq + 1;
      while (ln.valueBegin < ln.end && IsBlank(bytes[ln.valueBegin])) ++ln.valueBegin;
      ln.valueEnd = ln.end;
      while (ln.valueEnd > ln.valueBegin && IsBlank(bytes[ln.valueEnd - 1])) --ln.valueEnd;
    } else {
      ln.kind = LineKind::Other;
    }
    lines.push_back(ln);
    pos = ln.next;
  }
  return lines;
}

// The lines of the first section of that name: [first, last) after its header line.
struct SectionSpan {
  std::size_t header, first, last;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) continue;
    std::size_t last = i + 1;
    while (last < lines.size() && lines[last].kind != LineKind::Section) ++last;
    return SectionSpan{i, i + 1, last};
  }
  return std::nullopt;
}

const Line* FindEntry(const std::vector<Line>& lines, const SectionSpan& span, std::string_view key) {
  for (std::size_t i = span.first; i < span.last; ++i)
    if (lines[i].kind == LineKind::Entry && SameName(lines[i].name, key)) return &lines[i];
  return nullptr;
}

// New lines follow the file's own line ends: those of its first line, "\n" when it has none.
std::string LineEndOf(const std::string& bytes) {
  const std::size_t at = bytes.find_first_of("\r\n");
  if (at == std::string::npos || bytes[at] == '\n') return "\n";
  return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

// What the file's last line needs before another line can follow it: nothing when it ends in a
// line end, a whole line end when it has none. In a file of CRLF line ends, a carriage return at
// the very end is half of one: another whole line end after it would start an empty line.
std::string CloseLastLine(const std::string& bytes, const std::string& eol) {
  if (bytes.empty() || bytes.back() == '\n') return "";
  if (bytes.back() == '\r') return eol == "\r\n" ? "\n" : "";
  return eol;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> IniText::Read(std::string_view section, std::string_view key) const {
  const std::vector<Line> lines = Parse(bytes_);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const Line* entry = FindEntry(lines, *span, key);
  if (!entry) return std::nullopt;
  return bytes_.substr(entry->valueBegin, entry->valueEnd - entry->valueBegin);
}

void IniText::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (HasLineBreak(value) || section.empty() || HasLineBreak(section) || section.find(']') != section.npos ||
      section != Trim(section) || key.empty() || HasLineBreak(key) || key.find('=') != key.npos || key != Trim(key) ||
      key.front() == '[' || key.front() == ';')
    throw std::invalid_argument("settings entry that could not be read back");

  const std::vector<Line> lines = Parse(bytes_);
  const std::string eol = LineEndOf(bytes_);
  const std::string entryText = std::string(key) + "=" + std::string(value);

  if (const std::optional<SectionSpan> span = FindSection(lines, section)) {
    if (const Line* entry = FindEntry(lines, *span, key)) {
      bytes_.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
      return;
    }
    // After the section's last entry, so that blank lines and comments that lead into
    // the next section stay with it.
    std::size_t after = span->header;
    for (std::size_t i = span->first; i < span->last; ++i)
      if (lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Other) after = i;
    const std::size_t at = lines[after].next;
    if (const std::string close = CloseLastLine(bytes_, eol); at == bytes_.size() && !close.empty())
      bytes_ += close + entryText;  // a file without a final line end stays without one
    else
      bytes_.insert(at, entryText + eol);
    return;
  }

  std::string added;
  if (!lines.empty()) {
    added += CloseLastLine(bytes_, eol);
    if (lines.back().kind != LineKind::Blank) added += eol;
  }
  added += "[" + std::string(section) + "]" + eol + entryText + eol;
  bytes_ += added;
}

std::optional<std::uint32_t> ParseProfileInt(std::string_view text) {
  std::uint32_t value = 0;  // unsigned arithmetic keeps the exact value modulo 2^32
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    for (const char ch : text) {
      std::uint32_t digit;
      if (ch >= '0' && ch <= '9')
        digit = static_cast<std::uint32_t>(ch - '0');
      else if (Lower(ch) >= 'a' && Lower(ch) <= 'f')
        digit = static_cast<std::uint32_t>(Lower(ch) - 'a' + 10);
      else
        return std::nullopt;
      value = value * 16 + digit;
    }
    return value;
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  return negative ? 0u - value : value;
}

}  // namespace zib
