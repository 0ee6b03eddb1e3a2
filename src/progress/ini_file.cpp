#include "progress/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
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
  std::size_t end = 0;   // end of the content, before "\r\n" or "\n"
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
    const std::size_t newline = bytes.find('\n', pos);
    ln.end = newline == std::string::npos ? bytes.size() : newline;
    ln.next = newline == std::string::npos ? bytes.size() : newline + 1;
    if (ln.end > pos && bytes[ln.end - 1] == '\r') --ln.end;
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

// New lines follow the file's own line ends.
std::string LineEndOf(const std::string& bytes) {
  const std::size_t newline = bytes.find('\n');
  return newline != std::string::npos && newline > 0 && bytes[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string FullPath(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  return ec ? file.string() : full.lexically_normal().string();
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::filesystem::path& file)
    : std::runtime_error("Unable to write to " + FullPath(file)) {}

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
  // Ends a last line that has no line end. A carriage return already there is half of one:
  // another whole line end after it would make it part of that line's value.
  const auto closeLastLine = [&] { return bytes_.back() == '\r' ? std::string("\n") : eol; };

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
    if (at == bytes_.size() && bytes_.back() != '\n')
      bytes_ += closeLastLine() + entryText;  // a file without a final line end stays without one
    else
      bytes_.insert(at, entryText + eol);
    return;
  }

  std::string added;
  if (!lines.empty()) {
    if (bytes_.back() != '\n') added += closeLastLine();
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

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw std::system_error(errno, std::generic_category(), file.string());
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), file.string());
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // A settings file linked from elsewhere keeps its link; the file it points at is replaced.
  std::filesystem::path target = file;
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (!ec) target = std::move(real);
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  // The new file keeps the old one's permissions; a first file gets the usual 0666 less umask.
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) +
                  ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw SettingsWriteError(file);

  bool ok = (!hadOld || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    throw SettingsWriteError(file);
  }
  // Makes the rename itself durable. The data is safe under one name or the other by now,
  // so a directory that cannot be synced is not worth an error box.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace zib
