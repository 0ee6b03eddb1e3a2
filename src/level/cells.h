// Cell codes of the board and the move directions.
#pragma once

#include <cstdint>

namespace zib {

using CellCode = std::uint8_t;

namespace cell {
inline constexpr CellCode Floor = 0;
inline constexpr CellCode ArrowUp = 1;
inline constexpr CellCode ArrowDown = 2;
inline constexpr CellCode ArrowLeft = 3;
inline constexpr CellCode ArrowRight = 4;
inline constexpr CellCode Hole = 5;
inline constexpr CellCode HiddenBomb = 6;
inline constexpr CellCode HiddenSwitch = 7;
inline constexpr CellCode WallShifter = 8;
inline constexpr CellCode Bomb = 9;
inline constexpr CellCode SwitchTool = 10;
inline constexpr CellCode Wall = 11;
inline constexpr CellCode Camera = 12;
inline constexpr CellCode Block = 13;
inline constexpr CellCode Exit = 14;
inline constexpr CellCode BoardNS = 15;
inline constexpr CellCode BoardEW = 16;
inline constexpr CellCode BridgeNS = 17;
inline constexpr CellCode BridgeEW = 18;
inline constexpr CellCode Detonator = 19;
inline constexpr CellCode TeleporterFirst = 80;
inline constexpr CellCode TeleporterLast = 200;
inline constexpr CellCode MovingWallFirst = 205;
inline constexpr CellCode MovingWallLast = 220;
inline constexpr CellCode TransitWallFirst = 225;
inline constexpr CellCode TransitWallLast = 240;
}  // namespace cell

// Blocks and planks. Alone on floor an object has a base code of its own (Block, BoardNS,
// BoardEW); resting on another base square it has its offset + that square's code, so the codes
// 20..79 are the three objects resting on the base squares 0..19.
inline constexpr std::uint8_t BlockOffset = 20;
inline constexpr std::uint8_t BoardNSOffset = 40;
inline constexpr std::uint8_t BoardEWOffset = 60;

constexpr bool IsBaseSquare(CellCode c) { return c < BlockOffset; }
constexpr bool RestsOnSquare(CellCode c) { return c >= BlockOffset && c < cell::TeleporterFirst; }
constexpr bool IsBlock(CellCode c) { return c == cell::Block || (c >= BlockOffset && c < BoardNSOffset); }
constexpr bool IsPlankNS(CellCode c) { return c == cell::BoardNS || (c >= BoardNSOffset && c < BoardEWOffset); }
constexpr bool IsPlankEW(CellCode c) { return c == cell::BoardEW || (c >= BoardEWOffset && c < cell::TeleporterFirst); }
// A block or plank, alone or resting on a square.
constexpr bool IsObject(CellCode c) { return IsBlock(c) || IsPlankNS(c) || IsPlankEW(c); }
// The offset of an object's kind, for any object code.
constexpr std::uint8_t ObjectOffset(CellCode object) {
  return IsBlock(object) ? BlockOffset : IsPlankNS(object) ? BoardNSOffset : BoardEWOffset;
}
// An object of the kind of `offset` put on a base square.
constexpr CellCode ObjectOn(std::uint8_t offset, CellCode square) { return static_cast<CellCode>(offset + square); }
// What lies under an object: floor under one alone, the base square under one resting on it. Any
// other code is the square itself.
constexpr CellCode SquareUnder(CellCode c) {
  if (RestsOnSquare(c)) return static_cast<CellCode>(c - ObjectOffset(c));
  return IsObject(c) ? cell::Floor : c;
}
// The code with another square under its object, or that square where there is no object.
constexpr CellCode WithSquareUnder(CellCode c, CellCode under) {
  return IsObject(c) ? ObjectOn(ObjectOffset(c), under) : under;
}

constexpr bool IsBridge(CellCode c) { return c == cell::BridgeNS || c == cell::BridgeEW; }

// In transit during a wall step: a moving wall's code plus this, until the step settles.
inline constexpr std::uint8_t TransitOffset = cell::TransitWallFirst - cell::MovingWallFirst;

enum Direction : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };
inline constexpr int DirectionCount = 4;
constexpr bool IsVertical(Direction d) { return d == Up || d == Down; }
// Up and Down, Left and Right: the two directions of a pair differ in the lowest bit.
constexpr Direction Opposite(Direction d) { return static_cast<Direction>(d ^ 1); }

constexpr bool IsTeleporter(CellCode c) { return c >= cell::TeleporterFirst && c <= cell::TeleporterLast; }
constexpr bool IsMovingWall(CellCode c) { return c >= cell::MovingWallFirst && c <= cell::MovingWallLast; }
// Codes a stored level may hold in its used area.
constexpr bool HasMeaning(CellCode c) { return c <= cell::TeleporterLast || IsMovingWall(c); }

}  // namespace zib
