// Reading and writing the text form of a level.
#include "authoring/level_text.h"

#include <algorithm>
#include <array>
#include <charconv>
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
constexpr std::array<Symbol, 20> kSymbols = {{
    {'.', cell::Floor},       {'^', cell::ArrowUp},  {'v', cell::ArrowDown},  {'<', cell::ArrowLeft},
    {'>', cell::ArrowRight},  {'O', cell::Hole},     {'b', cell::HiddenBomb}, {'s', cell::HiddenSwitch},
    {'W', cell::WallShifter}, {'B', cell::Bomb},     {'S', cell::SwitchTool}, {'#', cell::Wall},
    {'C', cell::Camera},      {'K', cell::Block},    {'X', cell::Exit},       {'|', cell::BoardNS},
    {'-', cell::BoardEW},     {'I', cell::BridgeNS}, {'=', cell::BridgeEW},   {'D', cell::Detonator},
}};
constexpr char kHero = '@';
constexpr int kMaxMessage = static_cast<int>(LevelMessageSize) - 1;
constexpr std::array<const char*, 4> kDirNames = {"up", "down", "left", "right"};

std::optional<char> StandardChar(int code) {
  for (const Symbol& s : kSymbols)
    if (s.code == code) return s.ch;
  return std::nullopt;
}
bool IsStandard(char ch) {
  return ch == kHero || std::any_of(kSymbols.begin(), kSymbols.end(), [&](const Symbol& s) { return s.ch == ch; });
}
// A character a level may define: printable, not a space, not the comment mark, not taken.
bool Definable(char ch) { return ch > ' ' && ch < 127 && ch != ';' && ch != '"' && !IsStandard(ch); }

std::string Shown(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  if (u > ' ' && u < 127) return std::string("'") + ch + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02x", u);
  return buf;
}

std::optional<int> Number(std::string_view s, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

class Parser {
 public:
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
    codeOf_.fill(-1);
    for (const Symbol& s : kSymbols) codeOf_[static_cast<unsigned char>(s.ch)] = s.code;
    codeOf_[static_cast<unsigned char>(kHero)] = cell::Floor;
    heroChar_[static_cast<unsigned char>(kHero)] = true;
  }

  ParsedLevel Run() {
    std::size_t i = 0;
    for (; i < lines_.size(); ++i) {
      const int ln = static_cast<int>(i) + 1;
      const std::string_view line = Trim(lines_[i]);
      if (line.empty()) continue;
      if (line.front() == ';') {
        if (!sawAnything_ && out_.title.empty()) out_.title = std::string(Trim(line.substr(1)));
        continue;
      }
      sawAnything_ = true;
      if (Header(line, ln)) break;  // the board follows
    }
    if (i == lines_.size()) Fail("board", static_cast<int>(lines_.size()), 0, "the level has no 'board' line");
    Board(i + 1);
    Finish();
    return std::move(out_);
  }

 private:
  // A fault of the line being read concerns its keyword, or the board's shape.
  [[noreturn]] void Fail(int line, int col, const std::string& what) { Fail(field_, line, col, what); }
  [[noreturn]] void Fail(const std::string& field, int line, int col, const std::string& what) {
    throw LevelTextError(file_, line, col, field, what);
  }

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

  void Once(const std::string& key, int ln) {
    if (const auto it = keyLine_.find(key); it != keyLine_.end())
      Fail(ln, 0, "'" + key + "' given twice (first on line " + std::to_string(it->second) + ")");
    keyLine_[key] = ln;
  }

  // Returns true at the 'board' line.
  bool Header(std::string_view line, int ln) {
    const std::string_view keyword = line.substr(0, line.find_first_of(" \t"));
    field_ = std::string(keyword);
    if (keyword == "message") {
      Once("message", ln);
      Message(line.substr(keyword.size()), ln);
      return false;
    }
    const auto w = Words(line);
    const std::string key(w.front());
    LevelRecord& r = out_.level.record;
    auto want = [&](std::size_t n, const char* form) {
      if (w.size() != n) Fail(ln, 0, std::string("expected '") + form + "'");
    };
    if (key == "board") {
      want(1, "board");
      return true;
    }
    if (key == "kind") {
      Once(key, ln);
      want(2, "kind 0..4");
      const auto v = Number(w[1], 0, 4);
      if (!v) Fail(ln, 0, "kind must be a number from 0 to 4, not '" + std::string(w[1]) + "'");
      r.LevelKind = static_cast<std::uint8_t>(*v);
    } else if (key == "dark") {
      Once(key, ln);
      want(2, "dark yes|no");
      if (w[1] == "yes") {
        r.DarkLevel = 1;
      } else if (w[1] == "no") {
        r.DarkLevel = 0;
      } else if (const auto v = Number(w[1], 0, 255)) {
        r.DarkLevel = static_cast<std::uint8_t>(*v);
      } else {
        Fail(ln, 0, "dark must be yes, no or a number from 0 to 255, not '" + std::string(w[1]) + "'");
      }
    } else if (key == "carry") {
      Once(key, ln);
      if (w.size() < 2) Fail(ln, 0, "expected 'carry none', 'carry bomb', 'carry switch' or 'carry bomb switch'");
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
      want(2, "mode on|off");
      if (w[1] != "on" && w[1] != "off") Fail(ln, 0, "mode must be on or off, not '" + std::string(w[1]) + "'");
      r.SwitchMode = w[1] == "on" ? 1 : 0;
      modeGiven_ = true;
    } else if (key == "view") {
      Once(key, ln);
      want(3, "view ROW COL");
      const auto vr = Number(w[1], 1, BoardSide);
      const auto vc = Number(w[2], 1, BoardSide);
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
        if (p + 1 >= rest.size()) break;
        const char e = rest[p + 1];
        if (e == '"' || e == '\\') {
          text += e;
          p += 2;
        } else if (e == 'x' && p + 3 < rest.size()) {
          int v = 0;
          const auto [end, ec] = std::from_chars(rest.data() + p + 2, rest.data() + p + 4, v, 16);
          if (ec != std::errc() || end != rest.data() + p + 4) Fail(ln, 0, "\\x in the message needs two hex digits");
          text += static_cast<char>(v);
          p += 4;
        } else {
          Fail(ln, 0, "unknown escape in the message (use \\\" \\\\ or \\xHH)");
        }
      } else if (ch < 0x20 || ch == 0x7f) {
        Fail(ln, 0, "control character in the message (write it as \\xHH)");
      } else if (ch < 0x80) {
        text += static_cast<char>(ch);
        ++p;
      } else if ((ch == 0xC2 || ch == 0xC3) && p + 1 < rest.size() &&
                 (static_cast<unsigned char>(rest[p + 1]) & 0xC0) == 0x80) {
        text += static_cast<char>(((ch & 0x03) << 6) | (static_cast<unsigned char>(rest[p + 1]) & 0x3F));
        p += 2;
      } else {
        Fail(ln, 0, "the message holds a character outside Latin-1 (or text that is not UTF-8)");
      }
    }
    if (!closed) Fail(ln, 0, "the message has no closing quote");
    if (!Trim(rest.substr(p)).empty() && Trim(rest.substr(p)).front() != ';')
      Fail(ln, 0, "text after the message's closing quote");
    if (static_cast<int>(text.size()) > kMaxMessage)
      Fail(ln, 0, "the message is " + std::to_string(text.size()) + " characters long; at most 49 fit");
    out_.level.message = std::move(text);
    hasMessage_ = true;
  }

  // let CH = K on ^ | @ on CH | tele N | tele to ROW COL | wall GROUP DIR | code N
  void Let(const std::vector<std::string_view>& w, int ln) {
    const char* form = "let CH = OBJECT on CH | @ on CH | tele N | tele to ROW COL | wall GROUP DIR | code N";
    if (w.size() < 4 || w[2] != "=" || w[1].size() != 1) Fail(ln, 0, std::string("expected '") + form + "'");
    const char ch = w[1][0];
    const auto u = static_cast<unsigned char>(ch);
    if (IsStandard(ch)) Fail(ln, 5, Shown(ch) + " already has a meaning and cannot be defined");
    if (!Definable(ch)) Fail(ln, 5, Shown(ch) + " cannot stand for a square");
    if (codeOf_[u] >= 0) Fail(ln, 5, Shown(ch) + " is defined twice");
    const std::string what(w[3]);
    int code = -1;
    bool hero = false;
    if (w.size() == 6 && w[4] == "on" && (what == "K" || what == "|" || what == "-" || what == "@")) {
      if (w[5].size() != 1 || codeOf_[static_cast<unsigned char>(w[5][0])] < 0 ||
          heroChar_[static_cast<unsigned char>(w[5][0])])
        Fail(ln, 0, "'" + std::string(w[5]) + "' after 'on' is not a square drawn so far");
      const int under = codeOf_[static_cast<unsigned char>(w[5][0])];
      if (what == "@") {
        hero = true;
        code = under;
      } else {
        if (!IsBaseSquare(static_cast<CellCode>(under)))
          Fail(ln, 0, "a block or plank rests only on codes 0 to 19 (floor, arrows, hidden items...)");
        code = ObjectOn(what == "K"   ? BlockOffset
                        : what == "|" ? BoardNSOffset
                                      : BoardEWOffset,
                        static_cast<CellCode>(under));
      }
    } else if (what == "tele" && w.size() == 5) {
      const auto v = Number(w[4], cell::TeleporterFirst, cell::TeleporterLast);
      if (!v) Fail(ln, 0, "a teleporter code runs from 80 to 200");
      code = *v;
    } else if (what == "tele" && w.size() == 7 && w[4] == "to") {
      const auto tr = Number(w[5], 1, BoardSide);
      const auto tc = Number(w[6], 1, BoardSide);
      if (!tr || !tc) Fail(ln, 0, "'tele to' takes a row and a column from 1 to 30");
      for (int c = cell::TeleporterFirst; c <= cell::TeleporterLast && code < 0; ++c)
        if (TeleportRow(static_cast<CellCode>(c)) == *tr && TeleportCol(static_cast<CellCode>(c)) == *tc) code = c;
      if (code < 0) Fail(ln, 0, "no teleporter leads to (" + std::string(w[5]) + ", " + std::string(w[6]) + ")");
    } else if (what == "wall" && w.size() == 6) {
      const auto g = Number(w[4], 1, 4);
      const auto d = std::find(kDirNames.begin(), kDirNames.end(), w[5]);
      if (!g || d == kDirNames.end())
        Fail(ln, 0, "expected 'wall GROUP DIR', group 1 to 4, DIR up, down, left or right");
      code = cell::MovingWallFirst + 4 * (*g - 1) + static_cast<int>(d - kDirNames.begin());
    } else if (what == "code" && w.size() == 5) {
      const auto v = Number(w[4], 0, 255);
      if (!v) Fail(ln, 0, "a cell code runs from 0 to 255");
      code = *v;
    } else {
      Fail(ln, 0, std::string("expected '") + form + "'");
    }
    codeOf_[u] = code;
    heroChar_[u] = hero;
  }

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
      if (lines_[i].front() == ' ' || lines_[i].front() == '\t') Fail(ln, 1, "a board row starts with a space");
      const int row = static_cast<int>(out_.rowLines.size()) + 1;
      if (row > BoardSide) Fail(ln, 0, "the board has more than 30 rows");
      if (width == 0) {
        width = line.size();
        if (width < ViewSide || width > BoardSide)
          Fail(ln, 0, "the board is " + std::to_string(width) + " squares wide; it must be 15 to 30");
      } else if (line.size() != width) {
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
        r.Board[SquareIndex(row, static_cast<int>(c) + 1)] = static_cast<CellCode>(codeOf_[u]);
      }
      out_.rowLines.push_back(ln);
    }
    const int rows = static_cast<int>(out_.rowLines.size());
    const int endLine = static_cast<int>(i) + 1;
    if (rows < ViewSide) Fail(endLine, 0, "the board has " + std::to_string(rows) + " rows; it must have 15 to 30");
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
      r.ViewRow = static_cast<std::uint8_t>(std::clamp(r.ZibRow - 7, 1, r.RowCount - 14));
      r.ViewCol = static_cast<std::uint8_t>(std::clamp(r.ZibCol - 7, 1, r.ColCount - 14));
    }
    if (!modeGiven_) r.SwitchMode = 1;
    const bool wantsMessage = r.LevelKind == 1 || r.LevelKind == 3;
    if (wantsMessage && !hasMessage_)
      Fail("message", keyLine_.contains("kind") ? keyLine_["kind"] : 1, 0, "levels of kind 1 and 3 need a 'message'");
    if (!wantsMessage && hasMessage_)
      Fail("message", keyLine_["message"], 0, "only levels of kind 1 and 3 keep a message");
    out_.keyLines = keyLine_;
  }

  std::string file_;
  std::vector<std::string_view> lines_;
  std::array<int, 256> codeOf_{};
  std::array<bool, 256> heroChar_{};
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

std::string QuoteMessage(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else if (u < 0x80) {
      out += ch;
    } else {  // Latin-1 to UTF-8
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out + "\"";
}

}  // namespace

LevelTextError::LevelTextError(const std::string& file, int line, int col, std::string field, const std::string& what)
    : std::runtime_error(Where(file, line, col) + ": " + what),
      file_(file),
      line_(line),
      col_(col),
      field_(std::move(field)) {}

ParsedLevel ParseLevelText(std::string_view text, const std::string& fileName) { return Parser(text, fileName).Run(); }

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
  out << "dark " << (r.DarkLevel == 0 ? "no" : r.DarkLevel == 1 ? "yes" : std::to_string(r.DarkLevel)) << "\n";
  out << "carry" << (r.CarryingBomb || r.CarryingSwitch ? "" : " none") << (r.CarryingBomb ? " bomb" : "")
      << (r.CarryingSwitch ? " switch" : "") << "\n";
  if (r.CarryingBomb > 1 || r.CarryingSwitch > 1 || r.SwitchMode > 1)
    throw std::runtime_error("the carried items or the switch mode are not 0 or 1");
  out << "mode " << (r.SwitchMode ? "on" : "off") << "\n";
  out << "view " << int{r.ViewRow} << " " << int{r.ViewCol} << "\n";
  if (r.LevelKind == 1 || r.LevelKind == 3) out << "message " << QuoteMessage(level.message) << "\n";

  // Every code without a character of its own gets one from this pool, in order of first use.
  std::string pool;
  for (const char* p = "acdefghijklmnpqrtuwxyzAEFGHJLMNPQRTUVYZ0123456789"; *p; ++p) pool += *p;
  for (char ch = 33; ch < 127; ++ch)
    if (Definable(ch) && pool.find(ch) == std::string::npos) pool += ch;
  std::map<int, char> defined;
  std::size_t next = 0;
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
  const CellCode under = r.Board[SquareIndex(r.ZibRow, r.ZibCol)];
  char hero = kHero;
  if (under != cell::Floor) {
    if (next >= pool.size()) throw std::runtime_error("the level uses more unusual codes than there are characters");
    hero = pool[next++];
    out << "let " << hero << " = @ on " << charFor(under) << "\n";
  }
  lines[r.ZibRow - 1][r.ZibCol - 1] = hero;
  out << "board\n";
  for (const std::string& l : lines) out << l << "\n";
  return out.str();
}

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
    files = LevelFiles(dir);
  } catch (const std::filesystem::filesystem_error& e) {
    refuse(dir.string(), 0, 0, "folder", "cannot list the folder: " + e.code().message());
    return out;
  }
  if (files.empty()) refuse(dir.string(), 0, 0, "folder", "no level files (*.lvl)");
  if (files.size() > 98) refuse(dir.string(), 0, 0, "folder", std::to_string(files.size()) + " levels; at most 98 fit");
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
      p.level.record.LevelNumber = static_cast<std::uint8_t>(out.levels.size() + 1);
      // Each fault where the text says what it concerns: its square, the hero's square, or the
      // header line that sets its field (the 'board' line when the text leaves it to the default).
      const int boardLine = p.firstBoardLine - 1;
      const auto rowLine = [&p](int row) {
        return p.rowLines[std::clamp<int>(row, 1, static_cast<int>(p.rowLines.size())) - 1];
      };
      const auto keyLine = [&p, boardLine](const char* key) {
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
      out.levels.push_back(std::move(p.level));
    } catch (const LevelTextError& e) {
      out.faults.push_back(e);
      out.errors.push_back(e.what());
    }
  }
  return out;
}

}  // namespace zib
