// The frame of a board's open squares and the walls within it.
#include "authoring/measures.h"

#include <algorithm>

namespace zib {

// Empty rows and columns are not trimmed from the board size, so rows and cols always come from
// the record even when the frame is smaller.
Shape MeasureShape(const LevelRecord& r) {
  Shape s;
  s.rows = r.RowCount;
  s.cols = r.ColCount;
  // The bounds start past the board's far side (min) and at 0 (max), so the first square that is
  // not a wall sets all four; r1 still 0 after the scan means every square is a wall.
  int r0 = r.RowCount + 1, r1 = 0, c0 = r.ColCount + 1, c1 = 0;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col)
      if (r.Board[SquareIndex(row, col)] != cell::Wall) {
        r0 = std::min(r0, row);
        r1 = std::max(r1, row);
        c0 = std::min(c0, col);
        c1 = std::max(c1, col);
      }
  // An all-wall board returns with neededRows, neededCols, walls and area left at 0.
  if (r1 == 0) return s;
  // Widen the box by one square each way, clipped to the board: open rows 3 to 7 on a 20-row board
  // give frame rows 2 to 8.
  r0 = std::max(1, r0 - 1);
  r1 = std::min<int>(r.RowCount, r1 + 1);
  c0 = std::max(1, c0 - 1);
  c1 = std::min<int>(r.ColCount, c1 + 1);
  s.neededRows = std::max(ViewSide, r1 - r0 + 1);
  s.neededCols = std::max(ViewSide, c1 - c0 + 1);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) s.walls += r.Board[SquareIndex(row, col)] == cell::Wall;
  s.area = (r1 - r0 + 1) * (c1 - c0 + 1);
  return s;
}

}  // namespace zib
