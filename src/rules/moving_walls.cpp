// Moving walls shuttle between two squares; group g moves on every tick that is a multiple of g.
#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "level/destinations.h"
#include "rules/rules.h"

namespace zib {
namespace {

// Groups 1 to 4 all come round together after this many ticks.
constexpr std::uint8_t WallCycle = 12;

// The squares that held a moving wall when the step began, in row-major order: a group's walls
// move in that order, so a wall that lands on a later wall of its own group crushes it.
struct WallSquares {
  std::array<std::uint16_t, BoardSide * BoardSide> at;
  int count = 0;
};

void MoveWallGroup(GameState& g, int group, const WallSquares& walls, WallSquares& landed) {
  for (int i = 0; i < walls.count; ++i) {
    const int r = walls.at[i] / BoardSide + 1, c = walls.at[i] % BoardSide + 1;
    const CellCode code = g.Sq(r, c);
    if (!IsMovingWall(code) || WallGroup(code) != group) continue;  // another group's, or crushed meanwhile
    const Direction d = WallDirection(code);
    const Step s = DirectionStep(d);
    g.Sq(r, c) = cell::Floor;
    // In transit the wall already faces back: the other direction of its pair.
    g.Sq(r + s.dr, c + s.dc) = static_cast<CellCode>(MovingWallCode(group, Opposite(d)) + TransitOffset);
    landed.at[landed.count++] = static_cast<std::uint16_t>(SquareIndex(r + s.dr, c + s.dc));
  }
}

// The columns of a row (n at most 30) that hold a moving wall, as bits. Most rows hold none: a
// row is looked at sixteen squares at a time, the second look overlapping the first. A row of
// the board array has 30 squares after its start and the last row ends the array, so sixteen
// squares from a row's start always lie within it.
std::uint32_t MovingWallColumns(const CellCode* row, int n) {
#if defined(__SSE2__)
  constexpr int lanes = sizeof(__m128i);
  static_assert(BoardSide >= lanes && BoardSide <= 2 * lanes);
  const __m128i first = _mm_set1_epi8(static_cast<char>(cell::MovingWallFirst));
  const __m128i span = _mm_set1_epi8(static_cast<char>(cell::MovingWallLast - cell::MovingWallFirst));
  auto walls = [&](const CellCode* at) {
    const __m128i off = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), first);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(off, span), span)));
  };
  std::uint32_t bits = walls(row);
  if (n > lanes) bits |= walls(row + n - lanes) << (n - lanes);
  return bits & ((std::uint32_t{1} << n) - 1);  // n is at most 30
#else
  std::uint32_t bits = 0;
  for (int c = 0; c < n; ++c)
    if (IsMovingWall(row[c])) bits |= std::uint32_t{1} << c;
  return bits;
#endif
}

}  // namespace

void AdvanceMovingWalls(GameState& g) {
  WallSquares walls, landed;
  for (int r = 1; r <= g.RowCount && r <= BoardSide; ++r) {
    const CellCode* row = g.Board.data() + SquareIndex(r, 1);
    const int cols = std::min<int>(g.ColCount, BoardSide);
    for (std::uint32_t bits = MovingWallColumns(row, cols); bits != 0; bits &= bits - 1)
      walls.at[walls.count++] = static_cast<std::uint16_t>(SquareIndex(r, std::countr_zero(bits) + 1));
  }
  ++g.WallTick;
  MoveWallGroup(g, 1, walls, landed);
  for (int group = 2; group <= WallGroupCount; ++group)
    if (g.WallTick % group == 0) MoveWallGroup(g, group, walls, landed);
  if (g.WallTick == WallCycle) g.WallTick = 0;
  // Every wall that moved settles where it landed, unless a later one of the step crushed it.
  for (int i = 0; i < landed.count; ++i) {
    CellCode& code = g.Board[landed.at[i]];
    if (code >= cell::TransitWallFirst && code <= cell::TransitWallLast)
      code = static_cast<CellCode>(code - TransitOffset);
  }
}

}  // namespace zib
