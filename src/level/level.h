// The level record, the values kept beside it, and square addressing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "level/cells.h"

namespace zib {

inline constexpr int BoardSide = 30;
inline constexpr int ViewSide = 15;
inline constexpr std::size_t LevelRecordSize = 912;
inline constexpr std::size_t LevelHeaderSize = 12;
inline constexpr std::size_t LevelMessageSize = 50;

// What a level's kind adds to its rules.
namespace level_kind {
inline constexpr std::uint8_t Plain = 0;
inline constexpr std::uint8_t Message = 1;
inline constexpr std::uint8_t MovingWalls = 2;
inline constexpr std::uint8_t MessageAndMovingWalls = 3;
inline constexpr std::uint8_t SealingTeleports = 4;
inline constexpr std::uint8_t Last = SealingTeleports;  // a kind above it plays as Plain
}  // namespace level_kind

// The player sees the level's message on arriving from the level before.
constexpr bool HasMessage(std::uint8_t kind) {
  return kind == level_kind::Message || kind == level_kind::MessageAndMovingWalls;
}
// The moving walls step at the end of every turn.
constexpr bool HasMovingWalls(std::uint8_t kind) {
  return kind == level_kind::MovingWalls || kind == level_kind::MessageAndMovingWalls;
}
// A teleport that lands in view turns rows 2, 4, 6, 8 and 10 into walls.
constexpr bool SealsRows(std::uint8_t kind) { return kind == level_kind::SealingTeleports; }

// The view's first row (or column) that centres square `at` of `count` as far as the edges allow.
constexpr int CentredViewOrigin(int at, int count) {
  return std::clamp(at - ViewSide / 2, 1, std::max(1, count - (ViewSide - 1)));
}

// Byte for byte the layout of a stored level: the board file is read straight into it.
struct LevelRecord {
  std::uint8_t LevelNumber = 0;
  std::uint8_t ZibRow = 0;
  std::uint8_t ZibCol = 0;
  std::uint8_t ViewRow = 0;
  std::uint8_t ViewCol = 0;
  std::uint8_t RowCount = 0;
  std::uint8_t ColCount = 0;
  std::uint8_t CarryingBomb = 0;
  std::uint8_t CarryingSwitch = 0;
  std::uint8_t SwitchMode = 0;
  std::uint8_t DarkLevel = 0;
  std::uint8_t LevelKind = 0;
  std::array<CellCode, BoardSide * BoardSide> Board{};
};
static_assert(sizeof(LevelRecord) == LevelRecordSize);

// Square (r, c), both counted from 1, stride 30.
constexpr std::size_t SquareIndex(int r, int c) { return static_cast<std::size_t>(BoardSide * (r - 1) + (c - 1)); }

inline std::size_t CheckedIndex(int r, int c) {
  if (r < 1 || r > BoardSide || c < 1 || c > BoardSide) throw std::out_of_range("square off the board");
  return SquareIndex(r, c);
}

// The whole game state: the record plus the run's values. All start at 0.
struct GameState : LevelRecord {
  std::uint8_t TargetRow = 0;
  std::uint8_t TargetCol = 0;
  std::uint8_t PrevRow = 0;
  std::uint8_t PrevCol = 0;
  std::uint8_t HighestLevel = 0;
  std::uint8_t LevelCount = 0;
  std::uint8_t WallTick = 0;
  std::uint8_t WaitTicks = 0;
  std::array<std::uint8_t, LevelMessageSize> LevelMessage{};

  LevelRecord& Record() { return *this; }
  const LevelRecord& Record() const { return *this; }

  // Every caller passes a square of the board; a square off it is a fault of the engine,
  // and it must never turn into a read or write outside the array.
  CellCode& Sq(int r, int c) { return Board[CheckedIndex(r, c)]; }
  CellCode Sq(int r, int c) const { return Board[CheckedIndex(r, c)]; }

  bool InUsedArea(int r, int c) const { return r >= 1 && r <= RowCount && c >= 1 && c <= ColCount; }
  bool InView(int r, int c) const {
    return r >= ViewRow && r <= ViewRow + ViewSide - 1 && c >= ViewCol && c <= ViewCol + ViewSide - 1;
  }

  // Moves the hero to the target square and remembers the square he left.
  void CommitMove() {
    PrevRow = ZibRow;
    PrevCol = ZibCol;
    ZibRow = TargetRow;
    ZibCol = TargetCol;
  }
};

}  // namespace zib
