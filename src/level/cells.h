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

// Offsets of an object resting on a square: code = offset + code underneath.
inline constexpr std::uint8_t BlockOffset = 20;
inline constexpr std::uint8_t BoardNSOffset = 40;
inline constexpr std::uint8_t BoardEWOffset = 60;

// A block or plank on a square has the code offset + the code of the square underneath, so the
// codes 20..79 are objects resting on the base squares 0..19.
constexpr bool IsBaseSquare(CellCode c) { return c < BlockOffset; }
constexpr bool RestsOnSquare(CellCode c) { return c >= BlockOffset && c < cell::TeleporterFirst; }
constexpr bool IsBlock(CellCode c) { return c == cell::Block || (c >= BlockOffset && c < BoardNSOffset); }
constexpr bool IsPlankNS(CellCode c) { return c == cell::BoardNS || (c >= BoardNSOffset && c < BoardEWOffset); }
constexpr bool IsPlankEW(CellCode c) { return c == cell::BoardEW || (c >= BoardEWOffset && c < cell::TeleporterFirst); }
// In transit during a wall step: a moving wall's code plus this, until the step settles.
inline constexpr std::uint8_t TransitOffset = cell::TransitWallFirst - cell::MovingWallFirst;

enum Direction : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

constexpr bool IsTeleporter(CellCode c) { return c >= cell::TeleporterFirst && c <= cell::TeleporterLast; }
constexpr bool IsMovingWall(CellCode c) { return c >= cell::MovingWallFirst && c <= cell::MovingWallLast; }
// Codes a stored level may hold in its used area.
constexpr bool HasMeaning(CellCode c) { return c <= cell::TeleporterLast || IsMovingWall(c); }

}  // namespace zib
