// Reading and writing the text form of a level.
#include "authoring/level_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "level/board_file.h"
#include "level/destinations.h"
#include "level/file_io.h"

namespace zib {
namespace {

// The squares every level can draw without a definition. The hero '@' stands on floor.
struct Symbol {
  char ch;
  CellCode code;
};
// The characters every level can use without a `let`. StandardChar searches this table by code for
// the writer, IsStandard searches it by character, and the Parser seeds codeOf_ from it.
constexpr std::array<Symbol, 20> kSymbols = {{
    {'.', cell::Floor},       {'^', cell::ArrowUp},  {'v', cell::ArrowDown},  {'<', cell::ArrowLeft},
    {'>', cell::ArrowRight},  {'O', cell::Hole},     {'b', cell::HiddenBomb}, {'s', cell::HiddenSwitch},
    {'W', cell::WallShifter}, {'B', cell::Bomb},     {'S', cell::SwitchTool}, {'#', cell::Wall},
    {'C', cell::Camera},      {'K', cell::Block},    {'X', cell::Exit},       {'|', cell::BoardNS},
    {'-', cell::BoardEW},     {'I', cell::BridgeNS}, {'=', cell::BridgeEW},   {'D', cell::Detonator},
}};
constexpr char kHero = '@';
// The longest message the parser accepts, one less than the size of the level's message field.
constexpr int kMaxMessage = static_cast<int>(LevelMessageSize) - 1;
constexpr std::array<const char*, DirectionCount> kDirNames = {"up", "down", "left", "right"};
// The highest code `let CH = code N` accepts.
constexpr int kLastCode = std::numeric_limits<CellCode>::max();
// One entry per byte value, so that codeOf_ and heroChar_ can be indexed by any character cast to
// unsigned char.
constexpr std::size_t kByteValues = std::numeric_limits<unsigned char>::max() + 1;

// Bytes, as the message's escapes and Latin-1 in UTF-8 see them.
constexpr unsigned char kDelete = 0x7f;
constexpr unsigned char kFirstNonAscii = 0x80;
constexpr int kHexBase = 16;
constexpr int kNibbleBits = 4;
constexpr unsigned char kNibbleMask = 0x0f;
constexpr std::size_t kHexEscapeSize = 4;  // \xHH
// U+0080 to U+00FF in UTF-8: a lead byte 110xxxxx (0xC2 or 0xC3) with the top two bits, then a
// continuation byte 10xxxxxx with the low six.
constexpr unsigned char kUtf8Lead = 0xC0;
constexpr unsigned char kUtf8LeadBits = 0x1F;
constexpr unsigned char kUtf8LeadOf80 = 0xC2;
constexpr unsigned char kUtf8LeadOfC0 = 0xC3;
constexpr unsigned char kUtf8Continuation = 0x80;
constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8ContinuationBits = 0x3F;
constexpr int kUtf8ContinuationShift = 6;

// Bytes below the space, and DEL. The parser refuses them raw in a message, and QuoteMessage
// writes them as \xHH.
bool IsControl(unsigned char u) { return u < ' ' || u == kDelete; }
// Printable ASCII other than the space.
bool IsVisible(unsigned char u) { return u > ' ' && u <= '~'; }
// Matches the 10xxxxxx pattern of a UTF-8 continuation byte.
bool IsContinuation(unsigned char u) { return (u & kUtf8ContinuationMask) == kUtf8Continuation; }

// A byte's two lowercase hex digits.
std::string Hex(unsigned char u) {
  constexpr const char* kDigits = "0123456789abcdef";
  // The high nibble picks the first digit and the low nibble the second; for example 0x1f gives
  // "1f".
  return {kDigits[u >> kNibbleBits], kDigits[u & kNibbleMask]};
}

// Returns the first table character for the code, or none. The writer then gives such a code a
// character of its own through a `let` line.
std::optional<char> StandardChar(int code) {
  for (const Symbol& s : kSymbols)
    if (s.code == code) return s.ch;
  return std::nullopt;
}
bool IsStandard(char ch) {
  return ch == kHero || std::any_of(kSymbols.begin(), kSymbols.end(), [&](const Symbol& s) { return s.ch == ch; });
}
// A character a level may define: printable, not a space, not the comment mark, not taken.
bool Definable(char ch) {
  // ';' is excluded because Words treats a word starting with it as a comment, and '"' because it
  // delimits the message.
  return IsVisible(static_cast<unsigned char>(ch)) && ch != ';' && ch != '"' && !IsStandard(ch);
}

// Quotes a printable character, as in "'K'". Any other byte, including the space, is shown as a
// hex byte.
std::string Shown(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  if (IsVisible(u)) return std::string("'") + ch + "'";
  return "byte 0x" + Hex(u);
}

// The whole string must be a number inside lo..hi. from_chars takes no '+', so "+5" fails, "12x"
// fails on the leftover 'x', and Number("31", 1, 30) fails on the range.
std::optional<int> Number(std::string_view s, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// '\r' is removed only at the end, so that lines from CRLF text read like LF ones.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

class Parser {
 public:
  // Every '\n' ends a line, and text after the last one is kept only if it is not empty, so
  // "a\nb\n" gives {"a", "b"}. The lines are views into `text`, which has to outlive Run.
  Parser(std::string_view text, const std::string& file) : file_(file) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t nl = text.find('\n', start);
      if (nl == std::string_view::npos) {
        if (start < text.size()) lines_.push_back(text.substr(start));
        break;
      }
      lines_.push_back(text.substr(start, nl - start));
      start = nl + 1;
    }
    // -1 marks a character that has no square yet. '@' stands for floor and is the only hero
    // character until a `let CH = @ on X` adds another.
    codeOf_.fill(-1);
    for (const Symbol& s : kSymbols) codeOf_[static_cast<unsigned char>(s.ch)] = s.code;
    codeOf_[static_cast<unsigned char>(kHero)] = cell::Floor;
    heroChar_[static_cast<unsigned char>(kHero)] = true;
  }

  // Header lines are read until the `board` line. Board then reads the rows, and Finish fills in
  // the defaults and checks the message.
  ParsedLevel Run() {
    std::size_t i = 0;
    for (; i < lines_.size(); ++i) {
      const int ln = static_cast<int>(i) + 1;
      const std::string_view line = Trim(lines_[i]);
      if (line.empty()) continue;
      if (line.front() == ';') {
        // Only a comment before any header line can be the title, and only the first such comment.
        if (!sawAnything_ && out_.title.empty()) out_.title = std::string(Trim(line.substr(1)));
        continue;
      }
      sawAnything_ = true;
      if (Header(line, ln)) break;  // the board follows
    }
    // The loop ran to the end without meeting `board`, so the fault is placed on the last line.
    if (i == lines_.size()) Fail("board", static_cast<int>(lines_.size()), 0, "the level has no 'board' line");
    // The index is that of the `board` line itself, so the rows start on the next line.
    Board(i + 1);
    Finish();
    return std::move(out_);
  }

 private:
  // A fault of the line being read concerns its keyword, or the board's shape.
  [[noreturn]] void Fail(int line, int col, const std::string& what) { Fail(field_, line, col, what); }
  [[noreturn]] void Fail(const std::string& field, int line, int col, const std::string& what) {
    throw LevelTextError(file_, line, col, field, Visible(what));
  }

  // A fault quotes what it found: a control byte in it (a NUL would end the text where it is
  // printed) is shown as \xHH.
  static std::string Visible(std::string_view text) {
    // For example, a tab in the quoted text comes out as \x09.
    std::string shown;
    for (const char ch : text) {
      const auto byte = static_cast<unsigned char>(ch);
      shown += IsControl(byte) ? "\\x" + Hex(byte) : std::string(1, ch);
    }
    return shown;
  }

  // Splits the line on spaces and tabs and stops at a word that starts with ';'. A ';' inside a
  // word stays in it, so "kind 2 ; x" gives {"kind", "2"}.
  static std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> w;
    std::size_t p = 0;
    while (p < s.size()) {
      while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
      if (p >= s.size() || s[p] == ';') break;  // the rest of the line is a comment
      std::size_t q = p;
      while (q < s.size() && s[q] != ' ' && s[q] != '\t') ++q;
      w.push_back(s.substr(p, q - p));
      p = q;
    }
    return w;
  }

  // Records the first line of each keyword, so that a second use can name it. Finish and
  // CompileLevelDir read the same map to place faults.
  void Once(const std::string& key, int ln) {
    if (const auto it = keyLine_.find(key); it != keyLine_.end())
      Fail(ln, 0, "'" + key + "' given twice (first on line " + std::to_string(it->second) + ")");
    keyLine_[key] = ln;
  }

  // Returns true at the 'board' line.
  bool Header(std::string_view line, int ln) {
    // The keyword is read before Words splits the line, because a message's quoted text may hold
    // spaces and ';', which Words would split or cut off.
    const std::string_view keyword = line.substr(0, line.find_first_of(" \t"));
    field_ = std::string(keyword);
    if (keyword == "message") {
      Once("message", ln);
      Message(line.substr(keyword.size()), ln);
      return false;
    }
    const auto w = Words(line);
    // The line is trimmed, non-empty and not a comment, so it has a first word.
    const std::string key(w.front());
    LevelRecord& r = out_.level.record;
    // The line must have as many words as its form.
    auto want = [&](const char* form) {
      if (w.size() != Words(form).size()) Fail(ln, 0, std::string("expected '") + form + "'");
    };
    if (key == "board") {
      want("board");
      return true;
    }
    if (key == "kind") {
      Once(key, ln);
      want("kind 0..4");
      const auto v = Number(w[1], level_kind::Plain, level_kind::Last);
      if (!v) Fail(ln, 0, "kind must be a number from 0 to 4, not '" + std::string(w[1]) + "'");
      r.LevelKind = static_cast<std::uint8_t>(*v);
    } else if (key == "dark") {
      Once(key, ln);
      want("dark yes|no");
      if (w[1] == "yes") {
        r.DarkLevel = 1;
      } else if (w[1] == "no") {
        r.DarkLevel = 0;
      } else if (const auto v = Number(w[1], 0, std::numeric_limits<std::uint8_t>::max())) {
        r.DarkLevel = static_cast<std::uint8_t>(*v);
      } else {
        Fail(ln, 0, "dark must be yes, no or a number from 0 to 255, not '" + std::string(w[1]) + "'");
      }
    } else if (key == "carry") {
      Once(key, ln);
      if (w.size() < 2) Fail(ln, 0, "expected 'carry none', 'carry bomb', 'carry switch' or 'carry bomb switch'");
      // "none" passes only when it stands alone. In "carry none bomb" it gets no field and fails.
      // A repeated word such as the second "bomb" fails because its field is already 1.
      for (std::size_t k = 1; k < w.size(); ++k) {
        std::uint8_t* field = nullptr;
        if (w[k] == "none" && w.size() == 2) continue;
        if (w[k] == "bomb") field = &r.CarryingBomb;
        if (w[k] == "switch") field = &r.CarryingSwitch;
        if (!field || *field)
          Fail(ln, 0, "carry takes none, or bomb and/or switch once each, not '" + std::string(w[k]) + "'");
        *field = 1;
      }
    } else if (key == "mode") {
      Once(key, ln);
      want("mode on|off");
      if (w[1] != "on" && w[1] != "off") Fail(ln, 0, "mode must be on or off, not '" + std::string(w[1]) + "'");
      r.SwitchMode = w[1] == "on" ? 1 : 0;
      // Recorded so that Finish knows the mode was given and does not default it to on.
      modeGiven_ = true;
    } else if (key == "view") {
      Once(key, ln);
      want("view ROW COL");
      const auto vr = Number(w[1], 1, BoardSide);
      const auto vc = Number(w[2], 1, BoardSide);
      // Both values are 1-based and range up to BoardSide.
      if (!vr || !vc) Fail(ln, 0, "view takes a row and a column from 1 to 30");
      r.ViewRow = static_cast<std::uint8_t>(*vr);
      r.ViewCol = static_cast<std::uint8_t>(*vc);
    } else if (key == "let") {
      Let(w, ln);
    } else {
      Fail(ln, 1, "unknown keyword '" + key + "' (kind, dark, carry, mode, view, message, let, board)");
    }
    return false;
  }

  // message "TEXT": Latin-1 text written as UTF-8, with \" \\ and \xHH escapes.
  void Message(std::string_view rest, int ln) {
    rest = Trim(rest);
    if (rest.size() < 2 || rest.front() != '"') Fail(ln, 0, "expected 'message \"TEXT\"'");
    std::string text;
    std::size_t p = 1;
    bool closed = false;
    while (p < rest.size()) {
      const auto ch = static_cast<unsigned char>(rest[p]);
      if (ch == '"') {
        closed = true;
        ++p;
        break;
      }
      if (ch == '\\') {
        // A backslash that ends the line stops the loop with `closed` still false, so the
        // no-closing-quote fault follows.
        if (p + 1 >= rest.size()) break;
        const char e = rest[p + 1];
        if (e == '"' || e == '\\') {
          text += e;
          p += 2;
        } else if (e == 'x' && p + kHexEscapeSize <= rest.size()) {
          int v = 0;
          const char* digits = rest.data() + p + 2;
          const char* digitsEnd = rest.data() + p + kHexEscapeSize;
          const auto [end, ec] = std::from_chars(digits, digitsEnd, v, kHexBase);
          if (ec != std::errc() || end != digitsEnd) Fail(ln, 0, "\\x in the message needs two hex digits");
          text += static_cast<char>(v);
          p += kHexEscapeSize;
        } else {
          Fail(ln, 0, "unknown escape in the message (use \\\" \\\\ or \\xHH)");
        }
      } else if (IsControl(ch)) {
        Fail(ln, 0, "control character in the message (write it as \\xHH)");
      } else if (ch < kFirstNonAscii) {
        text += static_cast<char>(ch);
        ++p;
      } else if ((ch == kUtf8LeadOf80 || ch == kUtf8LeadOfC0) && p + 1 < rest.size() &&
                 IsContinuation(static_cast<unsigned char>(rest[p + 1]))) {
        const auto next = static_cast<unsigned char>(rest[p + 1]);
        // Joins the lead byte's low bits with the continuation's six bits. For example C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9.
        text += static_cast<char>(((ch & kUtf8LeadBits) << kUtf8ContinuationShift) | (next & kUtf8ContinuationBits));
        p += 2;
      } else {
        Fail(ln, 0, "the message holds a character outside Latin-1 (or text that is not UTF-8)");
      }
    }
    if (!closed) Fail(ln, 0, "the message has no closing quote");
    // Only blanks or a comment may follow the closing quote.
    if (!Trim(rest.substr(p)).empty() && Trim(rest.substr(p)).front() != ';')
      Fail(ln, 0, "text after the message's closing quote");
    // Counted after decoding, so a two-byte UTF-8 character or a \xHH escape counts as one
    // character.
    if (static_cast<int>(text.size()) > kMaxMessage)
      Fail(ln, 0, "the message is " + std::to_string(text.size()) + " characters long; at most 49 fit");
    out_.level.message = std::move(text);
    hasMessage_ = true;
  }

  // The places of a let line's words: let CH = WHAT, then what it needs.
  enum LetWord : std::size_t { kLetChar = 1, kLetEquals, kLetWhat, kLetArg1, kLetArg2, kLetArg3 };
  // Where the character of `let CH` stands, for the faults that concern it.
  static constexpr int kLetCharColumn = 5;

  // let CH = K on ^ | @ on CH | tele N | tele to ROW COL | wall GROUP DIR | code N
  void Let(const std::vector<std::string_view>& w, int ln) {
    const char* form = "let CH = OBJECT on CH | @ on CH | tele N | tele to ROW COL | wall GROUP DIR | code N";
    // Fewer than four words, a second word other than "=", or a CH longer than one character
    // cannot match any form.
    if (w.size() <= kLetWhat || w[kLetEquals] != "=" || w[kLetChar].size() != 1)
      Fail(ln, 0, std::string("expected '") + form + "'");
    const char ch = w[kLetChar][0];
    const auto u = static_cast<unsigned char>(ch);
    // Checked in this order so that a standard character gets the more specific fault. Definable
    // then refuses ';', '"' and characters that are not printable, and codeOf_ catches a second
    // definition of the same character.
    if (IsStandard(ch)) Fail(ln, kLetCharColumn, Shown(ch) + " already has a meaning and cannot be defined");
    if (!Definable(ch)) Fail(ln, kLetCharColumn, Shown(ch) + " cannot stand for a square");
    if (codeOf_[u] >= 0) Fail(ln, kLetCharColumn, Shown(ch) + " is defined twice");
    const std::string what(w[kLetWhat]);
    const auto endsAt = [&w](LetWord last) { return w.size() == last + 1; };
    int code = -1;
    bool hero = false;
    // The character after `on` must already stand for a square, standard or defined on an earlier
    // line. It must not be a hero character, so a definition can only build on squares named
    // before it.
    if (endsAt(kLetArg2) && w[kLetArg1] == "on" && (what == "K" || what == "|" || what == "-" || what == "@")) {
      const std::string_view on = w[kLetArg2];
      if (on.size() != 1 || codeOf_[static_cast<unsigned char>(on[0])] < 0 ||
          heroChar_[static_cast<unsigned char>(on[0])])
        Fail(ln, 0, "'" + std::string(on) + "' after 'on' is not a square drawn so far");
      const int under = codeOf_[static_cast<unsigned char>(on[0])];
      if (what == "@") {
        hero = true;
        // A hero character maps to the code beneath the hero. Board stores that code on the square
        // and places the hero there.
        code = under;
      } else {
        if (!IsBaseSquare(static_cast<CellCode>(under)))
          Fail(ln, 0, "a block or plank rests only on codes 0 to 19 (floor, arrows, hidden items...)");
        code = ObjectOn(what == "K"   ? BlockOffset
                        : what == "|" ? BoardNSOffset
                                      : BoardEWOffset,
                        static_cast<CellCode>(under));
      }
    } else if (what == "tele" && endsAt(kLetArg1)) {
      const auto v = Number(w[kLetArg1], cell::TeleporterFirst, cell::TeleporterLast);
      if (!v) Fail(ln, 0, "a teleporter code runs from 80 to 200");
      code = *v;
    } else if (what == "tele" && endsAt(kLetArg3) && w[kLetArg1] == "to") {
      const auto tr = Number(w[kLetArg2], 1, BoardSide);
      const auto tc = Number(w[kLetArg3], 1, BoardSide);
      if (!tr || !tc) Fail(ln, 0, "'tele to' takes a row and a column from 1 to 30");
      // Takes the lowest teleporter code whose destination matches, because the loop stops as soon
      // as `code` is set.
      for (int c = cell::TeleporterFirst; c <= cell::TeleporterLast && code < 0; ++c)
        if (TeleportRow(static_cast<CellCode>(c)) == *tr && TeleportCol(static_cast<CellCode>(c)) == *tc) code = c;
      if (code < 0)
        Fail(ln, 0, "no teleporter leads to (" + std::string(w[kLetArg2]) + ", " + std::string(w[kLetArg3]) + ")");
    } else if (what == "wall" && endsAt(kLetArg2)) {
      const auto g = Number(w[kLetArg1], 1, WallGroupCount);
      const auto d = std::find(kDirNames.begin(), kDirNames.end(), w[kLetArg2]);
      if (!g || d == kDirNames.end())
        Fail(ln, 0, "expected 'wall GROUP DIR', group 1 to 4, DIR up, down, left or right");
      // The direction is the word's position in kDirNames: up, down, left, right.
      code = MovingWallCode(*g, static_cast<Direction>(d - kDirNames.begin()));
    } else if (what == "code" && endsAt(kLetArg1)) {
      const auto v = Number(w[kLetArg1], 0, kLastCode);
      if (!v) Fail(ln, 0, "a cell code runs from 0 to 255");
      code = *v;
    } else {
      Fail(ln, 0, std::string("expected '") + form + "'");
    }
    // Both entries are set together, so a character defined by a non-hero form is never marked as
    // a hero.
    codeOf_[u] = code;
    heroChar_[u] = hero;
  }

  // Rows run from the line after `board` to the first blank or comment line. Each square goes into
  // the record at its 1-based row and column.
  void Board(std::size_t first) {
    LevelRecord& r = out_.level.record;
    field_ = "board";
    out_.firstBoardLine = static_cast<int>(first) + 1;
    std::size_t width = 0;
    int heroes = 0;
    int heroLine = 0;
    std::size_t i = first;
    for (; i < lines_.size(); ++i) {
      const int ln = static_cast<int>(i) + 1;
      const std::string_view line = Trim(lines_[i]);
      if (line.empty() || line.front() == ';') break;
      // Checks the untrimmed line, because Trim already removed leading blanks from `line`;
      // trailing blanks are trimmed and do not add to the width.
      if (lines_[i].front() == ' ' || lines_[i].front() == '\t') Fail(ln, 1, "a board row starts with a space");
      const int row = static_cast<int>(out_.rowLines.size()) + 1;
      if (row > BoardSide) Fail(ln, 0, "the board has more than 30 rows");
      if (width == 0) {
        width = line.size();
        if (width < ViewSide || width > BoardSide)
          Fail(ln, 0, "the board is " + std::to_string(width) + " squares wide; it must be 15 to 30");
      } else if (line.size() != width) {
        // The column is the first square past the shorter of the two widths. A first row of 20 and
        // this row of 18 give column 19.
        Fail(ln, static_cast<int>(std::min(line.size(), width)) + 1,
             "this row is " + std::to_string(line.size()) + " squares wide, the first row " + std::to_string(width));
      }
      for (std::size_t c = 0; c < line.size(); ++c) {
        const auto u = static_cast<unsigned char>(line[c]);
        if (codeOf_[u] < 0)
          Fail("square", ln, static_cast<int>(c) + 1, Shown(line[c]) + " is not a square (nor defined by 'let')");
        if (heroChar_[u]) {
          if (++heroes > 1)
            Fail("hero", ln, static_cast<int>(c) + 1, "a second hero (first on line " + std::to_string(heroLine) + ")");
          heroLine = ln;
          r.ZibRow = static_cast<std::uint8_t>(row);
          r.ZibCol = static_cast<std::uint8_t>(c + 1);
        }
        // The hero's square gets its character's code, which is floor for '@'.
        r.Board[SquareIndex(row, static_cast<int>(c) + 1)] = static_cast<CellCode>(codeOf_[u]);
      }
      out_.rowLines.push_back(ln);
    }
    const int rows = static_cast<int>(out_.rowLines.size());
    // The line where the rows ended: the blank or comment line, or one past the last line.
    const int endLine = static_cast<int>(i) + 1;
    if (rows < ViewSide) Fail(endLine, 0, "the board has " + std::to_string(rows) + " rows; it must have 15 to 30");
    // Only blank and comment lines may follow the board.
    for (; i < lines_.size(); ++i) {
      const std::string_view line = Trim(lines_[i]);
      if (!line.empty() && line.front() != ';') Fail(static_cast<int>(i) + 1, 1, "text after the board");
    }
    if (heroes == 0) Fail("hero", out_.firstBoardLine, 0, "the board has no hero ('@')");
    r.RowCount = static_cast<std::uint8_t>(rows);
    r.ColCount = static_cast<std::uint8_t>(width);
  }

  void Finish() {
    LevelRecord& r = out_.level.record;
    if (!keyLine_.contains("view")) {
      // Centre the hero as far as the board's edges allow.
      r.ViewRow = static_cast<std::uint8_t>(CentredViewOrigin(r.ZibRow, r.RowCount));
      r.ViewCol = static_cast<std::uint8_t>(CentredViewOrigin(r.ZibCol, r.ColCount));
    }
    // Switch mode is on unless the text says otherwise.
    if (!modeGiven_) r.SwitchMode = 1;
    const bool wantsMessage = HasMessage(r.LevelKind);
    if (wantsMessage && !hasMessage_)
      Fail("message", keyLine_.contains("kind") ? keyLine_["kind"] : 1, 0, "levels of kind 1 and 3 need a 'message'");
    if (!wantsMessage && hasMessage_)
      Fail("message", keyLine_["message"], 0, "only levels of kind 1 and 3 keep a message");
    // Copied so that CompileLevelDir can place the checks' faults on the header lines that set
    // them.
    out_.keyLines = keyLine_;
  }

  std::string file_;
  std::vector<std::string_view> lines_;
  // The code of each character, or -1 while it is undefined.
  std::array<int, kByteValues> codeOf_{};
  // Marks '@' and each character defined as `@ on X`.
  std::array<bool, kByteValues> heroChar_{};
  std::map<std::string, int> keyLine_;
  std::string field_;  // what a fault of the line being read concerns
  bool sawAnything_ = false;
  bool modeGiven_ = false;
  bool hasMessage_ = false;
  ParsedLevel out_;
};

std::string Where(const std::string& file, int line, int col) {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  if (line > 0 && col > 0) s += ":" + std::to_string(col);
  return s;
}

// Writes what Message reads back. Bytes from 0x80 up become two UTF-8 bytes, so 0xE9 is written as
// C3 A9. Bytes 0x80 to 0x9F are not control bytes here and are written with the lead byte C2,
// which the parser accepts.
std::string QuoteMessage(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (IsControl(u)) {
      out += "\\x" + Hex(u);
    } else if (u < kFirstNonAscii) {
      out += ch;
    } else {  // Latin-1 to UTF-8
      out += static_cast<char>(kUtf8Lead | (u >> kUtf8ContinuationShift));
      out += static_cast<char>(kUtf8Continuation | (u & kUtf8ContinuationBits));
    }
  }
  return out + "\"";
}

}  // namespace

// what() carries the location and the text, and the parts are also kept one by one for the
// callers.
LevelTextError::LevelTextError(const std::string& file, int line, int col, std::string field, const std::string& what)
    : std::runtime_error(Where(file, line, col) + ": " + what),
      file_(file),
      line_(line),
      col_(col),
      field_(std::move(field)) {}

ParsedLevel ParseLevelText(std::string_view text, const std::string& fileName) { return Parser(text, fileName).Run(); }

// Checks the board size and the hero's square before writing anything. The header lines then come
// in a fixed order, each in a form the parser accepts.
std::string WriteLevelText(const StoredLevel& level, const std::string& title) {
  const LevelRecord& r = level.record;
  const int rows = r.RowCount;
  const int cols = r.ColCount;
  if (rows < ViewSide || rows > BoardSide || cols < ViewSide || cols > BoardSide)
    throw std::runtime_error("the board is " + std::to_string(rows) + " by " + std::to_string(cols) +
                             "; only 15 to 30 squares each way can be written");
  if (r.ZibRow < 1 || r.ZibRow > rows || r.ZibCol < 1 || r.ZibCol > cols)
    throw std::runtime_error("the hero stands off the board");

  std::ostringstream out;
  if (!title.empty()) out << "; " << title << "\n";
  out << "kind " << int{r.LevelKind} << "\n";
  // Zero is written as "no", one as "yes", and any other value as its number, the three forms the
  // parser reads.
  out << "dark " << (r.DarkLevel == 0 ? "no" : r.DarkLevel == 1 ? "yes" : std::to_string(r.DarkLevel)) << "\n";
  out << "carry" << (r.CarryingBomb || r.CarryingSwitch ? "" : " none") << (r.CarryingBomb ? " bomb" : "")
      << (r.CarryingSwitch ? " switch" : "") << "\n";
  if (r.CarryingBomb > 1 || r.CarryingSwitch > 1 || r.SwitchMode > 1)
    throw std::runtime_error("the carried items or the switch mode are not 0 or 1");
  out << "mode " << (r.SwitchMode ? "on" : "off") << "\n";
  out << "view " << int{r.ViewRow} << " " << int{r.ViewCol} << "\n";
  // Only kinds that keep a message get a `message` line; the parser refuses one for any other
  // kind.
  if (HasMessage(r.LevelKind)) out << "message " << QuoteMessage(level.message) << "\n";

  // Every code without a character of its own gets one from this pool, in order of first use.
  std::string pool;
  // Letters and digits come first. The second loop then adds each remaining definable character
  // not already in the pool.
  for (const char* p = "acdefghijklmnpqrtuwxyzAEFGHJLMNPQRTUVYZ0123456789"; *p; ++p) pool += *p;
  for (char ch = '!'; ch <= '~'; ++ch)
    if (Definable(ch) && pool.find(ch) == std::string::npos) pool += ch;
  std::map<int, char> defined;
  std::size_t next = 0;
  // Gives each code its character. A code without a standard one gets the next pool character, and
  // its `let` is written at that point, before the `board` line, so every definition precedes the
  // rows that use it.
  auto charFor = [&](int code) -> char {
    if (const auto s = StandardChar(code)) return *s;
    if (const auto it = defined.find(code); it != defined.end()) return it->second;
    if (next >= pool.size()) throw std::runtime_error("the level uses more unusual codes than there are characters");
    const char ch = pool[next++];
    defined[code] = ch;
    out << "let " << ch << " = ";
    if (RestsOnSquare(static_cast<CellCode>(code))) {
      const auto c = static_cast<CellCode>(code);
      out << (IsBlock(c) ? "K" : IsPlankNS(c) ? "|" : "-") << " on " << *StandardChar(SquareUnder(c));
    } else if (IsTeleporter(static_cast<CellCode>(code))) {
      // The destination is written after ';', so Words drops it when the text is read back, and
      // only the code number counts.
      out << "tele " << code << "   ; to (" << TeleportRow(static_cast<CellCode>(code)) << ", "
          << TeleportCol(static_cast<CellCode>(code)) << ")";
    } else if (IsMovingWall(static_cast<CellCode>(code))) {
      out << "wall " << WallGroup(static_cast<CellCode>(code)) << " "
          << kDirNames[WallDirection(static_cast<CellCode>(code))];
    } else {
      out << "code " << code;
    }
    out << "\n";
    return ch;
  };
  std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col) lines[row - 1][col - 1] = charFor(r.Board[SquareIndex(row, col)]);
  // A hero off floor needs a character of its own, `@ on X`. The board loop already gave `under` a
  // character, so charFor only looks it up here and writes no `let` inside this line.
  const CellCode under = r.Board[SquareIndex(r.ZibRow, r.ZibCol)];
  char hero = kHero;
  if (under != cell::Floor) {
    if (next >= pool.size()) throw std::runtime_error("the level uses more unusual codes than there are characters");
    hero = pool[next++];
    out << "let " << hero << " = @ on " << charFor(under) << "\n";
  }
  // Overwrites the square's character with the hero's; the code under the hero is still carried by
  // the hero character.
  lines[r.ZibRow - 1][r.ZibCol - 1] = hero;
  out << "board\n";
  for (const std::string& l : lines) out << l << "\n";
  return out.str();
}

// Lists entries with the .lvl extension that are not directories and sorts them by file name in
// byte order, so "10.lvl" comes before "2.lvl".
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  // Pipes and devices named like levels are listed too, so that the reading refuses them by name
  // instead of a level going missing without a word.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (!e.is_directory() && e.path().extension() == ".lvl") files.push_back(e.path());
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

CompiledLevels CompileLevelDir(const std::filesystem::path& dir) {
  CompiledLevels out;
  const auto refuse = [&out](const std::string& file, int line, int col, const std::string& field,
                             const std::string& what) {
    out.faults.emplace_back(file, line, col, field, what);
    out.errors.push_back(out.faults.back().what());
  };
  std::vector<std::filesystem::path> files;
  try {
    // A folder that cannot be listed gives one fault and an empty result.
    files = LevelFiles(dir);
  } catch (const std::filesystem::filesystem_error& e) {
    refuse(dir.string(), 0, 0, "folder", "cannot list the folder: " + e.code().message());
    return out;
  }
  // An empty folder or one with too many files is reported, but the files that are there are still
  // read, so their own faults show up too.
  if (files.empty()) refuse(dir.string(), 0, 0, "folder", "no level files (*.lvl)");
  if (files.size() > MaxSetLevels)
    refuse(dir.string(), 0, 0, "folder",
           std::to_string(files.size()) + " levels; at most " + std::to_string(MaxSetLevels) + " fit");
  for (const auto& path : files) {
    const std::string name = path.string();
    std::string text;
    try {
      text = ReadRegularFile(path, MaxLevelTextBytes);
    } catch (const FileReadError& e) {
      refuse(name, 0, 0, "file", e.reason());
      continue;
    }
    try {
      ParsedLevel p = ParseLevelText(text, name);
      // The number counts the levels that parsed so far, so a file refused by the parser takes no
      // number.
      p.level.record.LevelNumber = static_cast<std::uint8_t>(out.levels.size() + 1);
      // Each fault where the text says what it concerns: its square, the hero's square, or the
      // header line that sets its field (the 'board' line when the text leaves it to the default).
      const int boardLine = p.firstBoardLine - 1;
      const auto rowLine = [&p](int row) {
        // A row outside the board is clamped to the first or last row's line.
        return p.rowLines[std::clamp<int>(row, 1, static_cast<int>(p.rowLines.size())) - 1];
      };
      const auto keyLine = [&p, boardLine](const char* key) {
        // A field the text left to its default is reported on the `board` line.
        return p.keyLines.contains(key) ? p.keyLines[key] : boardLine;
      };
      for (const LevelFault& f : FindFaults(p.level.record)) {
        switch (f.field) {
          case LevelField::Square: refuse(name, rowLine(f.row), f.col, "square", f.what); break;
          case LevelField::Hero: refuse(name, rowLine(f.row), f.col, "hero", f.what); break;
          case LevelField::View: refuse(name, keyLine("view"), 0, "view", f.what); break;
          case LevelField::Carried: refuse(name, keyLine("carry"), 0, "carry", f.what); break;
          case LevelField::SwitchMode: refuse(name, keyLine("mode"), 0, "mode", f.what); break;
          case LevelField::Size: refuse(name, boardLine, 0, "board", f.what); break;
        }
      }
      // A level with faults from FindFaults is still added; its faults go into `errors` beside it.
      out.levels.push_back(std::move(p.level));
      out.titles.push_back(p.title);
    } catch (const LevelTextError& e) {
      // A text the parser refused adds only its fault, so no level or title is added for it.
      out.faults.push_back(e);
      out.errors.push_back(e.what());
    }
  }
  return out;
}

}  // namespace zib
