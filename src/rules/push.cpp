// Pushing blocks and planks: one square on, into holes, along bridges and through teleporters.
#include "level/destinations.h"
#include "level/errors.h"
#include "rules/rules.h"
#include "rules/view.h"

namespace zib {
namespace {

// The arrow that an object may neither enter nor leave when pushed this way.
constexpr CellCode kAgainst[4] = {cell::ArrowDown, cell::ArrowUp, cell::ArrowRight, cell::ArrowLeft};

// True when one more square in direction d from TargetRow, TargetCol would leave the board; rows
// and columns count from 1.
bool AtEdge(const GameState& g, Direction d) {
  switch (d) {
    case Up: return g.TargetRow == 1;
    case Down: return g.TargetRow + 1 > g.RowCount;
    case Left: return g.TargetCol == 1;
    case Right: return g.TargetCol + 1 > g.ColCount;
  }
  return true;
}

enum class Landing { Rest, Fall, Refuse };

}  // namespace

TurnOutcome PushObject(Game& g, std::uint8_t direction, std::uint8_t objectOffset) {
  // A direction above Right throws the fatal rules error "004" before any square changes.
  if (direction > Right) throw FatalError("004");
  const auto d = static_cast<Direction>(direction);
  const CellCode o = g.Sq(g.TargetRow, g.TargetCol);
  const CellCode under = SquareUnder(o);

  if (AtEdge(g, d)) return TurnOutcome::Refused;
  const Step s = DirectionStep(d);
  int newRow = g.TargetRow + s.dr;
  int newCol = g.TargetCol + s.dc;
  const CellCode beyond = g.Sq(newRow, newCol);
  // kAgainst[d] is the arrow that blocks a push in direction d; that arrow refuses the push
  // whether it lies beyond the object or under it.
  if (beyond == kAgainst[d] || under == kAgainst[d]) return TurnOutcome::Refused;

  const bool block = objectOffset == BlockOffset;
  Landing landing = Landing::Refuse;
  CellCode result = 0;
  // Floor and arrow codes up to ArrowRight, and hidden bomb or switch squares, take the object on
  // top, and ObjectOn gives the combined code.
  if (beyond <= cell::ArrowRight || beyond == cell::HiddenBomb || beyond == cell::HiddenSwitch) {
    landing = Landing::Rest;
    result = ObjectOn(objectOffset, beyond);
  } else if (beyond == cell::Hole) {
    if (block) {
      landing = Landing::Fall;
    } else {
      landing = Landing::Rest;
      result = objectOffset == BoardNSOffset ? cell::BridgeNS : cell::BridgeEW;
    }
  } else if (IsBridge(beyond)) {
    if (AlongBridge(beyond, d)) {
      landing = Landing::Rest;
      result = ObjectOn(objectOffset, beyond);
    } else if (block) {
      landing = Landing::Fall;
    }
  } else if (IsTeleporter(beyond)) {
    newRow = TeleportRow(beyond);
    newCol = TeleportCol(beyond);
    const CellCode there = g.Sq(newRow, newCol);
    if (IsBaseSquare(there)) {
      landing = Landing::Rest;
      result = ObjectOn(objectOffset, there);
    }
  }
  if (landing == Landing::Refuse) return TurnOutcome::Refused;

  if (landing == Landing::Fall) {
    // For a fall nothing is written to the board at newRow, newCol; ShowBlockFalls handles that
    // square.
    ShowBlockFalls(g, newRow, newCol);
  } else {
    g.Sq(newRow, newCol) = result;
    if (beyond == cell::Hole) PlayCue(g, Cue::PlankBridgesHole);
  }
  DrawSquare(g, newRow, newCol);

  // The square left shows what the object rested on.
  g.Sq(g.TargetRow, g.TargetCol) = under;

  // Only a plank can be caught: if a camera sees its new square, the push becomes MovedThenCaught,
  // and CameraSees has already shown the alarms.
  if (!block && CameraSees(g, newRow, newCol)) return TurnOutcome::MovedThenCaught;
  return TurnOutcome::Moved;
}

}  // namespace zib
