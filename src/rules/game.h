// The game: its state, the one outward interface, and the entry points of a turn.
#pragma once

#include <cstdint>
#include <string_view>

#include "display/sprites.h"
#include "level/board_file.h"
#include "level/level.h"

namespace zib {

// Everything the rules need from whoever shows the game: the window, the trace
// recorder or a test. Calls come in the order the rules make them.
class Host {
 public:
  virtual ~Host() = default;
  virtual void ShowCell(int cell, Sprite sprite) = 0;  // view cell 1..225 takes a picture
  virtual void ShowSwitchModeGlyph(Sprite glyph) = 0;  // SWBUTTON or SWBUTTOFF
  virtual void ShowLevelNumber(std::string_view caption) = 0;
  virtual void PlayCue(int cue) = 0;
  // Returns after ticks x 100 ms; Game::WaitTicks is the count still to wait meanwhile.
  virtual void PacedWait(int ticks) = 0;
  virtual void ShowPasswordDialog(int level) = 0;        // modal
  virtual void ShowInformation(std::string_view text) = 0;  // modal; bytes are Latin-1
  virtual void LevelLoading(int /*level*/) {}            // a load of this level begins
};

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

// Key codes the turn driver knows (the window maps its toolkit's keys onto them).
namespace key {
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int O = 79;
inline constexpr int R = 82;
inline constexpr int Pad2 = 98;
inline constexpr int Pad4 = 100;
inline constexpr int Pad6 = 102;
inline constexpr int Pad8 = 104;
}  // namespace key

struct Game : GameState {
  Game(Host& h, BoardSource& b) : host(&h), board(&b) {}
  Host* host;
  BoardSource* board;
};

// Level data through the game's board source.
void CountLevels(Game& g);
void LoadLevel(Game& g);

// The turn driver: one key event, one turn.
void FormKeyDown(Game& g, int keyCode);
void FormKeyUp(Game& g, int keyCode);

// The side panel's commands.
void Button1Click(Game& g);  // restart
void SWMODEClick(Game& g);   // switch mode

// The paced wait's timer tick.
void WaitTimerTick(Game& g);

// Shown when the last level has been completed.
std::string_view ClosingMessage();

}  // namespace zib
