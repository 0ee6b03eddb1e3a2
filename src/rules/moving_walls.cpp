// Moving walls shuttle between two squares; group g moves on every tick that is a multiple of g.
#include "level/destinations.h"
#include "rules/rules.h"

namespace zib {

void MoveWallGroup(GameState& g, int group) {
  const CellCode first = static_cast<CellCode>(cell::MovingWallFirst + 4 * (group - 1));
  for (int r = 1; r <= g.RowCount; ++r) {
    for (int c = 1; c <= g.ColCount; ++c) {
      const CellCode code = g.Sq(r, c);
      if (code < first || code > first + 3) continue;
      const Step s = DirectionStep(WallDirection(code));
      g.Sq(r, c) = cell::Floor;
      // In transit the wall already faces back: the other direction of its pair.
      g.Sq(r + s.dr, c + s.dc) = static_cast<CellCode>(first + (WallDirection(code) ^ 1) + TransitOffset);
    }
  }
}

void SettleMovingWalls(GameState& g) {
  for (int r = 1; r <= g.RowCount; ++r)
    for (int c = 1; c <= g.ColCount; ++c) {
      CellCode& code = g.Sq(r, c);
      if (code >= cell::TransitWallFirst && code <= cell::TransitWallLast) code = static_cast<CellCode>(code - TransitOffset);
    }
}

// Groups 1 to 4 all come round together after this many ticks.
constexpr std::uint8_t WallCycle = 12;

void AdvanceMovingWalls(GameState& g) {
  ++g.WallTick;
  MoveWallGroup(g, 1);
  for (int group = 2; group <= 4; ++group)
    if (g.WallTick % group == 0) MoveWallGroup(g, group);
  if (g.WallTick == WallCycle) g.WallTick = 0;
  SettleMovingWalls(g);
}

}  // namespace zib
