// Fixed destinations: where each teleporter code leads and where a moving wall steps next.
#pragma once

#include "level/cells.h"

namespace zib {

// Destination row and column (1 to 30) of teleporter code 80 to 200; 1 for any other code.
int TeleportRow(CellCode code);
int TeleportCol(CellCode code);

struct Step {
  int dr = 0;
  int dc = 0;
};
constexpr Step DirectionStep(Direction d) {
  switch (d) {
    case Up: return {-1, 0};
    case Down: return {1, 0};
    case Left: return {0, -1};
    case Right: return {0, 1};
  }
  return {0, 0};
}

// A moving wall's code carries its group (1 to 4) and the direction of its next move: four
// codes to a group, one for each direction.
inline constexpr int WallGroupCount = 4;
constexpr int WallGroup(CellCode code) { return (code - cell::MovingWallFirst) / DirectionCount + 1; }
constexpr Direction WallDirection(CellCode code) {
  return static_cast<Direction>((code - cell::MovingWallFirst) % DirectionCount);
}
constexpr CellCode MovingWallCode(int group, Direction next) {
  return static_cast<CellCode>(cell::MovingWallFirst + DirectionCount * (group - 1) + next);
}

}  // namespace zib
