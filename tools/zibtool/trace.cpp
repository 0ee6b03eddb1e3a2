// zibtool trace: replays keys through the engine and prints each turn's events and state.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "json.h"
#include "level/errors.h"
#include "rules/history.h"
#include "rules/key_alphabet.h"
#include "zibtool.h"

namespace zib {
namespace {

// Renders an event as a JSON array of its kind's name and its payload: a number, a sprite name,
// both for Show, or quoted text. Kinds without a case give an empty string.
std::string EventJson(const Event& e) {
  const std::string name = "[\"" + std::string(EventName(e.kind)) + "\", ";
  switch (e.kind) {
    case Event::Kind::Show:
      return name + std::to_string(e.number) + ", " + json::Quote(std::string(SpriteName(e.sprite))) + "]";
    case Event::Kind::Cue:
    case Event::Kind::Wait:
    case Event::Kind::Load:
    case Event::Kind::Password: return name + std::to_string(e.number) + "]";
    case Event::Kind::Glyph: return name + json::Quote(std::string(SpriteName(e.sprite))) + "]";
    case Event::Kind::Caption:
    case Event::Kind::Info:
    case Event::Kind::Fatal: return name + json::Quote(e.text) + "]";
    case Event::Kind::BoardRefused: break;  // said on stderr instead
  }
  return {};
}

// Writes one JSON object per line: the key (empty for the opening line, where keyChar is 0), the
// turn's events, and the game state. The board is written as two lowercase hex digits per byte, in
// Board order.
void PrintLine(char keyChar, const Script& script, const Game& g) {
  std::string line = "{\"key\": ";
  line += keyChar ? json::Quote(std::string(1, keyChar)) : "\"\"";
  line += ", \"events\": [";
  bool first = true;
  for (const Event& e : script) {
    if (!first) line += ", ";
    first = false;
    line += EventJson(e);
  }
  static const char* kHex = "0123456789abcdef";
  std::string board;
  board.reserve(1800);
  for (std::uint8_t b : g.Board) {
    board += kHex[b >> 4];
    board += kHex[b & 15];
  }
  line += "], \"state\": {\"level\": " + std::to_string(g.LevelNumber) +
          ", \"highest\": " + std::to_string(g.HighestLevel) + ", \"zib\": [" + std::to_string(g.ZibRow) + ", " +
          std::to_string(g.ZibCol) + "], \"view\": [" + std::to_string(g.ViewRow) + ", " + std::to_string(g.ViewCol) +
          "], \"bomb\": " + std::to_string(g.CarryingBomb) + ", \"switch\": " + std::to_string(g.CarryingSwitch) +
          ", \"mode\": " + std::to_string(g.SwitchMode) + ", \"walltick\": " + std::to_string(g.WallTick) +
          ", \"board\": \"" + board + "\"}}\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

int RunTrace(const std::vector<std::string>& args) {
  const char* synopsis = "trace BOARDFILE LEVEL KEYS [--highest H]";
  if (args.size() != 3 && args.size() != 5) return Usage(synopsis);
  if (args.size() == 5 && args[3] != "--highest") return Usage(synopsis);
  const int level = LevelArgument(args[1]);
  const int highest = args.size() == 5 ? LevelArgument(args[4], "--highest") : level;
  const std::string& keys = args[2];
  if (!KeysArgumentKnown(keys)) return 2;

  FileBoard board(args[0]);
  Game g(board);
  // Prints the turn's line; the status ends the run on a fatal error or a refused board.
  auto print = [&](char keyChar, const Script& script) -> int {
    if (!script.empty() && script.back().kind == Event::Kind::BoardRefused) {
      // Flushing stdout before writing to stderr makes the lines already printed come first when
      // both streams go to one place.
      std::fflush(stdout);
      std::cerr << "zibtool: " << script.back().text << "\n";
      return 2;
    }
    PrintLine(keyChar, script, g);
    return !script.empty() && script.back().kind == Event::Kind::Fatal ? 3 : 0;
  };
  // U and Y take a step back and forward through the level's history, as the game's Undo and Redo.
  History history;
  // Only played keys are recorded; U and Y move through what was recorded and are not recorded
  // themselves.
  auto play = [&](char k) {
    if (k == 'U') return history.Undo(g);
    if (k == 'Y') return history.Redo(g);
    Script script = *PlayKey(g, k);
    history.Record(g, k);
    return script;
  };
  // Exit statuses: 0 when every key is played, 2 for a refused board, 3 for a fatal error, 4 for
  // an exception thrown inside the try. The loop stops at the first nonzero status, so any later
  // keys are not played.
  int status = 0;
  try {
    status = print(0, StartLevel(g, level, highest));
    // History begins at the state the level opens in, before any key is played.
    history.Begin(g);
    for (std::size_t i = 0; status == 0 && i < keys.size(); ++i) status = print(keys[i], play(keys[i]));
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::cerr << "zibtool: internal error: " << e.what() << "\n";
    status = 4;
  }
  std::fflush(stdout);
  return status;
}

}  // namespace zib
