// The square rules the turn driver hands a move to, the steps they share, and the tests of a
// square they rest on (a bridge's axis, what blocks a camera's sight).
#pragma once

#include "rules/game.h"

namespace zib {

// Square handlers; each reads its square from TargetRow and TargetCol.
TurnOutcome EnterArrow(Game& g, CellCode code, Direction d);
TurnOutcome EnterHole(Game& g);
TurnOutcome PickUpBomb(Game& g);
TurnOutcome PickUpSwitch(Game& g);
TurnOutcome EnterWallShifter(Game& g);
TurnOutcome EnterWall(Game& g);
TurnOutcome EnterExit(Game& g);
TurnOutcome EnterBridge(Game& g, CellCode code, Direction d);
TurnOutcome EnterDetonator(Game& g);

// A bridge carries the hero and the objects only along its axis, north-south or east-west.
// Across it the hero falls, whether he enters or leaves it; a block falls, a plank is refused.
constexpr bool AlongBridge(CellCode bridge, Direction d) { return (bridge == cell::BridgeNS) == IsVertical(d); }

// Animation steps.
void ShowCameraAlarm(Game& g, int row, int col);
void ShowZibFalls(Game& g, int row, int col);
void ShowZibAtExit(Game& g, int row, int col);
void ShowWallBlast(Game& g, int row, int col);
void ShowDetonation(Game& g);
void ShowBlockFalls(Game& g, int row, int col);

// Blocks and planks; objectOffset is 20, 40 or 60. direction is a byte so that a bad one is caught.
TurnOutcome PushObject(Game& g, std::uint8_t direction, std::uint8_t objectOffset);

// Teleporters.
TurnOutcome EnterTeleporter(Game& g, CellCode code);
void SealRows(GameState& g);

// Cameras: raises the alarm at every camera that sees (row, col).
bool CameraSees(Game& g, int row, int col);
// What a camera cannot see through: bombs, switch tools, walls, blocks, the exit, planks,
// bridges, the detonator, objects resting on squares and moving walls.
bool BlocksSight(CellCode c);

// Moving walls.
void AdvanceMovingWalls(GameState& g);

}  // namespace zib
