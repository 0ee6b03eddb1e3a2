// What a level's board measures for the house rules: the frame its open squares need, and how
// much of that frame is wall.
#pragma once

#include "level/level.h"

namespace zib {

// The walls of the board inside the frame of its open squares (the smallest box holding every
// square that is not a wall, one square wider each way, on the board). Rows and columns outside
// the frame are padding; the board needs them only up to the 15 squares every side must have.
struct Shape {
  int rows = 0, cols = 0;              // the board's size
  int neededRows = 0, neededCols = 0;  // the frame's size, at least 15
  int walls = 0, area = 0;             // in the frame
  double WallShare() const { return area ? static_cast<double>(walls) / area : 0.0; }
};
Shape MeasureShape(const LevelRecord& r);

}  // namespace zib
