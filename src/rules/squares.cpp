// What happens when the hero steps onto arrows, holes, items, walls, bridges, the exit,
// a wall shifter or the detonator, and the little animations they share.
#include <array>

#include "rules/rules.h"
#include "rules/view.h"

namespace zib {
namespace {

// One entry per arrow code: the direction that runs against the arrow, and the code the switch
// tool turns it into, which is the opposite arrow.
struct ArrowRule {
  Direction refused;  // moving this way runs against the arrow
  CellCode turned;    // what the switch tool turns it into
};
// Indexed by code - 1.
constexpr std::array<ArrowRule, 4> kArrows = {{
    {Down, cell::ArrowDown},    // ArrowUp
    {Up, cell::ArrowUp},        // ArrowDown
    {Right, cell::ArrowRight},  // ArrowLeft
    {Left, cell::ArrowLeft},    // ArrowRight
}};

}  // namespace

void ShowCameraAlarm(Game& g, int row, int col) {
  PlayCue(g, Cue::CameraAlarm);
  ShowSprite(g, Sprite::CAMERAALARM, row, col);
}

void ShowZibFalls(Game& g, int row, int col) {
  PlayCue(g, Cue::HeroFalls);
  ShowSprite(g, Sprite::HOLEZIB, row, col);
  PacedWait(g, wait_ticks::Fall);
}

void ShowZibAtExit(Game& g, int row, int col) { ShowSprite(g, Sprite::EXITZIB, row, col); }

void ShowWallBlast(Game& g, int row, int col) {
  PlayCue(g, Cue::Explosion);
  for (Sprite frame : {Sprite::BLAST1, Sprite::BLAST2, Sprite::BLAST3}) {
    ShowSprite(g, frame, row, col);
    PacedWait(g, wait_ticks::BlastFrame);
  }
}

void ShowDetonation(Game& g) {
  PlayCue(g, Cue::Explosion);
  for (int r = g.ViewRow; r < g.ViewRow + ViewSide; ++r)
    for (int c = g.ViewCol; c < g.ViewCol + ViewSide; ++c)
      if (g.Sq(r, c) == cell::Bomb) ShowSprite(g, Sprite::BBLAST, r, c);
  // The carried bomb blasts on the target square, where EnterDetonator has just drawn the hero;
  // the flag is still set here and is cleared only afterwards.
  if (g.CarryingBomb != 0) ShowSprite(g, Sprite::ZIBBBLAST, g.TargetRow, g.TargetCol);
  PacedWait(g, wait_ticks::Detonation);
}

void ShowBlockFalls(Game& g, int row, int col) {
  PlayCue(g, Cue::BlockFalls);
  ShowSprite(g, Sprite::HOLEBLOCK, row, col);
  // The hero is wiped from his own square and drawn on the one he is entering.
  DrawSquare(g, g.ZibRow, g.ZibCol);
  DrawZib(g, g.TargetRow, g.TargetCol);
  PacedWait(g, wait_ticks::Fall);
}

TurnOutcome EnterArrow(Game& g, CellCode code, Direction d) {
  // The table is indexed by code - ArrowUp, so the four arrow codes must run consecutively from
  // ArrowUp; EnterSquare calls this only for those four.
  const ArrowRule& rule = kArrows[code - cell::ArrowUp];
  // With the switch tool held in mode 1, the arrow is flipped in place and the tool is used up;
  // ArrowTurned does not commit the move, so the hero stays put.
  if (g.CarryingSwitch == 1 && g.SwitchMode == 1) {
    g.Sq(g.TargetRow, g.TargetCol) = rule.turned;
    g.CarryingSwitch = 0;
    return TurnOutcome::ArrowTurned;
  }
  // Otherwise only the one direction against the arrow is refused: moving down onto an up arrow is
  // refused, while up, left or right moves.
  return d == rule.refused ? TurnOutcome::Refused : TurnOutcome::Moved;
}

namespace {
// The hero leaves his square and falls on the one he was entering.
TurnOutcome FallIntoTarget(Game& g) {
  // The square he leaves is redrawn without him before the fall is shown; the level restarts, so
  // nothing is committed.
  DrawSquare(g, g.ZibRow, g.ZibCol);
  ShowZibFalls(g, g.TargetRow, g.TargetCol);
  return TurnOutcome::RestartLevel;
}
}  // namespace

TurnOutcome EnterHole(Game& g) { return FallIntoTarget(g); }

namespace {
// hand is the CarryingBomb or CarryingSwitch flag to set; the hero holds at most one item, so with
// either already held the item stays and he just walks onto it.
TurnOutcome PickUp(Game& g, std::uint8_t& hand) {
  if (g.CarryingBomb == 0 && g.CarryingSwitch == 0) {
    hand = 1;
    g.Sq(g.TargetRow, g.TargetCol) = cell::Floor;
  }
  return TurnOutcome::Moved;
}
}  // namespace

TurnOutcome PickUpBomb(Game& g) { return PickUp(g, g.CarryingBomb); }
TurnOutcome PickUpSwitch(Game& g) { return PickUp(g, g.CarryingSwitch); }

// On levels that also have moving walls, PlayTurn advances them again after this, so they step
// twice in that turn.
TurnOutcome EnterWallShifter(Game& g) {
  AdvanceMovingWalls(g);
  return TurnOutcome::MovedRedrawAll;
}

TurnOutcome EnterWall(Game& g) {
  // Only a carried bomb gets through a wall: it is spent, the wall becomes floor, and the move
  // goes ahead.
  if (g.CarryingBomb != 1) return TurnOutcome::Refused;
  g.CarryingBomb = 0;
  g.Sq(g.TargetRow, g.TargetCol) = cell::Floor;
  // The hero is drawn on his own square, since the move is committed only later, by PlayTurn.
  DrawZib(g, g.ZibRow, g.ZibCol);
  ShowWallBlast(g, g.TargetRow, g.TargetCol);
  return TurnOutcome::Moved;
}

TurnOutcome EnterExit(Game& g) {
  DrawSquare(g, g.ZibRow, g.ZibCol);
  ShowZibAtExit(g, g.TargetRow, g.TargetCol);
  // Reaching the exit in a camera's sight counts as being caught: the level restarts after the
  // wait instead of completing.
  if (CameraSees(g, g.TargetRow, g.TargetCol)) {
    PacedWait(g, wait_ticks::Caught);
    return TurnOutcome::RestartLevel;
  }
  PlayCue(g, Cue::ExitReached);
  PacedWait(g, wait_ticks::ExitReached);
  return TurnOutcome::LevelComplete;
}

TurnOutcome EnterBridge(Game& g, CellCode code, Direction d) {
  // Only entering across the axis is handled here; leaving a bridge across it is checked in
  // PlayTurn before this is reached.
  return AlongBridge(code, d) ? TurnOutcome::Moved : FallIntoTarget(g);
}

TurnOutcome EnterDetonator(Game& g) {
  DrawSquare(g, g.ZibRow, g.ZibCol);
  DrawZib(g, g.TargetRow, g.TargetCol);
  ShowDetonation(g);
  // Every bomb on the whole level becomes floor, not only those in view; ShowDetonation drew the
  // blasts first, while the bombs were still on the board.
  for (int r = 1; r <= g.RowCount; ++r)
    for (int c = 1; c <= g.ColCount; ++c)
      if (g.Sq(r, c) == cell::Bomb) g.Sq(r, c) = cell::Floor;
  g.CarryingBomb = 0;
  return TurnOutcome::MovedRedrawAll;
}

}  // namespace zib
