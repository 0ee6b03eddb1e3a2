// zibtool trace: replays keys through the engine and prints each turn's events and state.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "display/view.h"
#include "json.h"
#include "level/errors.h"
#include "rules/key_alphabet.h"
#include "rules/recording_host.h"
#include "zibtool.h"

namespace zib {
namespace {

std::string EventJson(const Event& e) {
  const auto num = std::to_string(e.number);
  switch (e.kind) {
    case Event::Kind::Show: return "[\"show\", " + num + ", " + json::Quote(e.text) + "]";
    case Event::Kind::Cue: return "[\"cue\", " + num + "]";
    case Event::Kind::Wait: return "[\"wait\", " + num + "]";
    case Event::Kind::Glyph: return "[\"glyph\", " + json::Quote(e.text) + "]";
    case Event::Kind::Caption: return "[\"caption\", " + json::Quote(e.text) + "]";
    case Event::Kind::Load: return "[\"load\", " + num + "]";
    case Event::Kind::Password: return "[\"password\", " + num + "]";
    case Event::Kind::Info: return "[\"info\", " + json::Quote(e.text) + "]";
  }
  return {};
}

void PrintLine(char keyChar, const RecordingHost& host, const Game& g, const std::string* fatal) {
  std::string line = "{\"key\": ";
  line += keyChar ? json::Quote(std::string(1, keyChar)) : "\"\"";
  line += ", \"events\": [";
  bool first = true;
  for (const Event& e : host.events) {
    if (!first) line += ", ";
    first = false;
    line += EventJson(e);
  }
  if (fatal) line += std::string(first ? "" : ", ") + "[\"fatal\", " + json::Quote(*fatal) + "]";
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
  if (args.size() != 3 && args.size() != 5) return Usage("trace BOARDFILE LEVEL KEYS [--highest H]");
  const auto level = ParseByte(args[1]);
  std::optional<int> highest = level;
  if (args.size() == 5) {
    if (args[3] != "--highest") return Usage("trace BOARDFILE LEVEL KEYS [--highest H]");
    highest = ParseByte(args[4]);
  }
  if (!level || !highest) return Usage("trace BOARDFILE LEVEL KEYS [--highest H]");
  const std::string& keys = args[2];
  for (char c : keys)
    if (!KeyFor(c)) {
      std::cerr << "zibtool: unknown key '" << c << "' (use ^ v < > 8 2 4 6 O R E S)\n";
      return 2;
    }

  FileBoard board(args[0]);
  RecordingHost host;
  Game g(host, board);
  auto run = [&](char keyChar, auto&& step) -> int {
    host.events.clear();
    try {
      step();
    } catch (const FatalError& e) {
      PrintLine(keyChar, host, g, &e.code());
      return 3;
    } catch (const BoardError& e) {
      std::fflush(stdout);
      std::cerr << "zibtool: " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::cerr << "zibtool: internal error: " << e.what() << "\n";
      return 4;
    }
    PrintLine(keyChar, host, g, nullptr);
    return 0;
  };
  int status = run(0, [&] {
    CountLevels(g);
    g.LevelNumber = static_cast<std::uint8_t>(*level);
    g.HighestLevel = static_cast<std::uint8_t>(*highest);
    LoadLevel(g);
    RefreshView(g);
  });
  for (std::size_t i = 0; status == 0 && i < keys.size(); ++i) {
    status = run(keys[i], [&] { PlayKey(g, keys[i]); });
  }
  std::fflush(stdout);
  return status;
}

}  // namespace zib
