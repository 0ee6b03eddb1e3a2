// Teleporters send the hero to a fixed square; the view jumps when it lies outside it.
#include <array>

#include "level/destinations.h"
#include "rules/rules.h"

namespace zib {
namespace {

// The rows a teleport on a sealing level turns into walls.
constexpr std::array<int, 5> kSealedRows = {2, 4, 6, 8, 10};

// Places the view's origin on one axis so that the destination is shown; true if it moved.
bool Follow(std::uint8_t target, std::uint8_t& origin, std::uint8_t count) {
  constexpr int last = ViewSide - 1, half = ViewSide / 2;
  if (target >= origin && target <= origin + last) return false;
  origin = target > half ? static_cast<std::uint8_t>(target - half) : target;
  if (origin + last > count) origin = static_cast<std::uint8_t>(count - last);
  return true;
}

}  // namespace

TurnOutcome EnterTeleporter(Game& g, CellCode code) {
  g.TargetRow = static_cast<std::uint8_t>(TeleportRow(code));
  g.TargetCol = static_cast<std::uint8_t>(TeleportCol(code));
  const bool rowMoved = Follow(g.TargetRow, g.ViewRow, g.RowCount);
  const bool colMoved = Follow(g.TargetCol, g.ViewCol, g.ColCount);
  return rowMoved || colMoved ? TurnOutcome::MovedRedrawAll : TurnOutcome::TeleportedInView;
}

void SealRows(GameState& g) {
  for (int r : kSealedRows)
    for (int c = 1; c <= g.ColCount; ++c) g.Sq(r, c) = cell::Wall;
}

}  // namespace zib
