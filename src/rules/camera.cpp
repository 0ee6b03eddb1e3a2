// Cameras watch their row and column within the view; the scan order decides which
// cameras raise the alarm and in what order.
#include <cstring>

#include "rules/rules.h"

namespace zib {

// Bombs, switch tools, walls, and everything from blocks to objects resting on squares.
bool BlocksSight(CellCode c) {
  return (c >= cell::Bomb && c <= cell::Wall) || (c >= cell::Block && c < cell::TeleporterFirst) || IsMovingWall(c);
}

namespace {

// One scan along the view's squares; at(i) is the square's code, alarm(i) raises the alarm at i.
template <typename At, typename Alarm>
bool Scan(int first, int tested, At at, Alarm alarm) {
  bool seen = false;
  bool cameraWaiting = false;
  bool squarePassed = false;
  int remembered = 0;
  for (int i = first; i < first + ViewSide; ++i) {
    if (i == tested) {
      if (cameraWaiting) {
        alarm(remembered);
        seen = true;
      } else {
        squarePassed = true;
      }
      continue;
    }
    const CellCode code = at(i);
    if (code == cell::Camera) {
      if (squarePassed) {
        alarm(i);
        seen = true;
      } else {
        cameraWaiting = true;
        remembered = i;
      }
    } else if (BlocksSight(code)) {
      cameraWaiting = false;
      squarePassed = false;
    }
  }
  return seen;
}

// Most lines of the view hold no camera, and then there is nothing to scan: a quick look
// first, where the whole line lies on the board (elsewhere the scan finds the fault).
bool NoCameraInRow(const GameState& g, int row) {
  if (row < 1 || row > BoardSide || g.ViewCol < 1 || g.ViewCol + ViewSide - 1 > BoardSide) return false;
  return std::memchr(g.Board.data() + SquareIndex(row, g.ViewCol), cell::Camera, ViewSide) == nullptr;
}
bool NoCameraInColumn(const GameState& g, int col) {
  if (col < 1 || col > BoardSide || g.ViewRow < 1 || g.ViewRow + ViewSide - 1 > BoardSide) return false;
  bool any = false;
  for (int j = g.ViewRow; j < g.ViewRow + ViewSide; ++j) any |= g.Board[SquareIndex(j, col)] == cell::Camera;
  return !any;
}

}  // namespace

bool CameraSees(Game& g, int row, int col) {
  const bool inRow = !NoCameraInRow(g, row) && Scan(
                                                   g.ViewCol, col, [&](int i) { return g.Sq(row, i); },
                                                   [&](int i) { ShowCameraAlarm(g, row, i); });
  const bool inCol = !NoCameraInColumn(g, col) && Scan(
                                                      g.ViewRow, row, [&](int j) { return g.Sq(j, col); },
                                                      [&](int j) { ShowCameraAlarm(g, j, col); });
  return inRow || inCol;
}

}  // namespace zib
