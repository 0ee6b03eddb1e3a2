// Drawing squares and the hero into the view cells, scrolling, and paced waits.
#pragma once

#include "display/sprites.h"
#include "rules/game.h"

namespace zib {

inline int ViewCellIndex(const GameState& g, int row, int col) {
  return (row - g.ViewRow) * ViewSide + (col - g.ViewCol) + 1;
}

void ShowSprite(Game& g, Sprite s, int row, int col);
void DrawSquare(Game& g, int row, int col);  // fatal error 003 for a code without a picture
void DrawZib(Game& g, int row, int col);
void ShowSwitchModeGlyph(Game& g);
void ShowLevelNumber(Game& g);
void ScrollAndRedraw(Game& g, bool force);
void RefreshView(Game& g);
void RedrawSwitchTools(Game& g);
void PacedWait(Game& g, std::uint8_t ticks);

}  // namespace zib
