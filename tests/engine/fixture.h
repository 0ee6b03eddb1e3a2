// Small boards drawn as text, and a game on a recording host to play them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "level/board_writer.h"
#include "level/errors.h"
#include "rules/view.h"

namespace zib {
inline void PrintTo(const Event& e, std::ostream* os) {
  *os << "[" << EventName(e.kind) << " " << e.number << " " << SpriteName(e.sprite) << " " << e.text << "]";
}
}  // namespace zib

namespace zib::test {

// One character per square: . floor  # wall  Z the hero on floor  ^ v < > arrows  O hole
// b hidden bomb  s hidden switch  W wall shifter  B bomb  S switch tool  C camera  K block
// X exit  | - planks  I = bridges  D detonator. Rows shorter than the level are padded with floor.
inline CellCode CodeOf(char ch) {
  switch (ch) {
    case '#': return cell::Wall;
    case '^': return cell::ArrowUp;
    case 'v': return cell::ArrowDown;
    case '<': return cell::ArrowLeft;
    case '>': return cell::ArrowRight;
    case 'O': return cell::Hole;
    case 'b': return cell::HiddenBomb;
    case 's': return cell::HiddenSwitch;
    case 'W': return cell::WallShifter;
    case 'B': return cell::Bomb;
    case 'S': return cell::SwitchTool;
    case 'C': return cell::Camera;
    case 'K': return cell::Block;
    case 'X': return cell::Exit;
    case '|': return cell::BoardNS;
    case '-': return cell::BoardEW;
    case 'I': return cell::BridgeNS;
    case '=': return cell::BridgeEW;
    case 'D': return cell::Detonator;
    default: return cell::Floor;
  }
}

// A level of the given size whose hero stands at Z (or (1, 1)); the view starts at (1, 1).
inline StoredLevel MakeLevel(const std::vector<std::string>& rows, int rowCount = 15, int colCount = 15,
                             std::uint8_t kind = 0, std::string message = {}) {
  StoredLevel lv;
  LevelRecord& r = lv.record;
  r.RowCount = static_cast<std::uint8_t>(rowCount);
  r.ColCount = static_cast<std::uint8_t>(colCount);
  r.ViewRow = r.ViewCol = 1;
  r.ZibRow = r.ZibCol = 1;
  r.LevelKind = kind;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      const int row = static_cast<int>(i) + 1, col = static_cast<int>(j) + 1;
      if (rows[i][j] == 'Z') {
        r.ZibRow = static_cast<std::uint8_t>(row);
        r.ZibCol = static_cast<std::uint8_t>(col);
      }
      r.Board[SquareIndex(row, col)] = CodeOf(rows[i][j]);
    }
  lv.message = std::move(message);
  return lv;
}

inline Sprite SpriteNamed(std::string_view name) {
  for (int i = 0; i < SpriteCount; ++i)
    if (SpriteName(static_cast<Sprite>(i)) == name) return static_cast<Sprite>(i);
  ADD_FAILURE() << "no sprite " << name;
  return Sprite::BLANK;
}

// A board file of these levels (numbered 1, 2, ...) started at level `start`.
struct Play {
  explicit Play(std::vector<StoredLevel> levels, int start = 1) {
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
    board = MemoryBoard(WriteBoardFile(levels));
    Take(StartLevel(g, start, start));
    events.clear();
  }
  explicit Play(StoredLevel level) : Play(std::vector<StoredLevel>{std::move(level)}) {}

  // One command's events become the ones the test looks at; the view keeps what they showed.
  void Take(Script script) {
    events = std::move(script);
    view.Apply(events);
  }
  // One turn, as the window hands the key over: arrows on release, the rest on press.
  void Key(char k) {
    switch (k) {
      case '^': Take(ReleaseKey(g, key::Up)); break;
      case 'v': Take(ReleaseKey(g, key::Down)); break;
      case '<': Take(ReleaseKey(g, key::Left)); break;
      case '>': Take(ReleaseKey(g, key::Right)); break;
      default: Take(PressKey(g, k)); break;
    }
  }
  void Down(int code) { Take(PressKey(g, code)); }
  // One rule on its own, run as a command runs it: its events are kept, and its result returned.
  template <typename Rule>
  auto Run(Rule&& rule) {
    if constexpr (std::is_void_v<std::invoke_result_t<Rule>>) {
      Take(RunCommand(g, rule));
    } else {
      std::invoke_result_t<Rule> result{};
      Take(RunCommand(g, [&] { result = rule(); }));
      return result;
    }
  }
  void Up(int code) { Take(ReleaseKey(g, code)); }
  void Keys(const std::string& ks) {
    for (char k : ks) Key(k);
  }

  std::vector<Event> Only(Event::Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  std::vector<int> Cues() const {
    std::vector<int> out;
    for (const Event& e : Only(Event::Kind::Cue)) out.push_back(e.number);
    return out;
  }
  std::pair<int, int> Zib() const { return {g.ZibRow, g.ZibCol}; }

  MemoryBoard board{{}};
  Game g{board};
  Script events;   // of the last command
  ViewCells view;  // what the window would show now
};

}  // namespace zib::test
