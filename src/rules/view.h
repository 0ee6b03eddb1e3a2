// The view: which squares the 15 x 15 cells show, scrolling with the hero, and drawing squares,
// the hero and the side panel into the turn's script.
#pragma once

#include "rules/game.h"

namespace zib {

inline int ViewCellIndex(const GameState& g, int row, int col) {
  return (row - g.ViewRow) * ViewSide + (col - g.ViewCol) + 1;
}

void PlayCue(Game& g, Cue cue);
void PacedWait(Game& g, std::uint8_t ticks);  // the player waits ticks x 100 ms before going on

// The pauses of the rules, in ticks of 100 ms.
namespace wait_ticks {
inline constexpr std::uint8_t Fall = 11;             // the hero or a block falls into a hole
inline constexpr std::uint8_t Caught = 11;           // a camera saw the hero, before the level starts again
inline constexpr std::uint8_t CaughtAfterPush = 20;  // a pushed plank came into a camera's sight
inline constexpr std::uint8_t ExitReached = 3;       // before the next level loads
inline constexpr std::uint8_t BlastFrame = 3;        // each of the three frames of a wall blown away
inline constexpr std::uint8_t Detonation = 4;        // the detonator's blast
}  // namespace wait_ticks
void ShowSprite(Game& g, Sprite s, int row, int col);
void DrawSquare(Game& g, int row, int col);  // fatal error 003 for a code without a picture
void DrawZib(Game& g, int row, int col);
void ShowSwitchModeGlyph(Game& g);
void ShowLevelNumber(Game& g);
void ScrollAndRedraw(Game& g, bool force);
void RefreshView(Game& g);
void RedrawSwitchTools(Game& g);

// A command: the whole view drawn again where it stands, without scrolling (after a state is restored).
Script RedrawView(Game& g);

}  // namespace zib
