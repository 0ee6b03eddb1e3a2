// The game: its state, and the commands of the rules. A command runs to its end at once and
// returns what the player is to see and hear, in order, as a Script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "level/board_file.h"
#include "level/errors.h"
#include "level/level.h"
#include "rules/keys.h"
#include "rules/script.h"

namespace zib {

enum class TurnOutcome : std::uint8_t {
  ArrowTurned = 0,
  Moved = 1,
  Refused = 2,
  RestartLevel = 3,
  LevelComplete = 4,
  MovedRedrawAll = 5,
  MovedThenCaught = 6,
  TeleportedInView = 7,
};

struct Game : GameState {
  explicit Game(BoardSource& b) : board(&b) {}

  BoardSource* board;                 // read afresh on every load, so a restart sees the file as it is now
  bool recordEvents = true;           // off: the rules build no script (only a fatal ending), for the solver
  std::uint32_t levelsCompleted = 0;  // counts completions, for whoever runs without events
  std::uint32_t levelLoads = 0;       // counts loads (a start, a restart, a fall, a catch, the next level)
  Script script;                      // the events of the command now running

  void Emit(Event e) {
    if (recordEvents) script.push_back(std::move(e));
  }
};

// The commands. Each returns its events; a fatal error of the rules or a board file that
// refuses a load ends the script (Event::Kind::Fatal, BoardRefused) with the state as it was then.
Script StartLevel(Game& g, int level, int highest);  // counts the levels, loads one and draws it
Script PressKey(Game& g, int keyCode);               // one turn for a key-down (or an auto-repeat)
Script ReleaseKey(Game& g, int keyCode);             // an arrow key acts when it is released
Script RestartLevel(Game& g);                        // the RESTART button, and R
Script ToggleSwitchMode(Game& g);                    // the switch-mode button, and O

// Level data through the game's board source (parts of the commands above).
void CountLevels(Game& g);
void LoadLevel(Game& g);

// One allocation covers the events of an ordinary turn.
inline constexpr std::size_t OrdinaryTurnEvents = 16;

// Runs one step of the rules as a command: collects its events and turns the two ways a
// game can stop into the script's last event.
template <typename Step>
Script RunCommand(Game& g, Step&& step) {
  g.script.clear();
  if (g.recordEvents) g.script.reserve(OrdinaryTurnEvents);
  try {
    step();
  } catch (const FatalError& e) {
    g.script.push_back({Event::Kind::Fatal, 0, Sprite::BLANK, e.code()});
  } catch (const BoardError& e) {
    g.script.push_back({Event::Kind::BoardRefused, 0, Sprite::BLANK, e.what()});
  }
  return std::exchange(g.script, {});
}

// Shown when the last level has been completed.
std::string_view ClosingMessage();

}  // namespace zib
