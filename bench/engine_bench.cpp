// Engine speed: moves (with and without building their events), full redraws, wall steps,
// cameras, loads.
#include <benchmark/benchmark.h>

#include "level/board_writer.h"
#include "rules/rules.h"
#include "rules/view.h"

namespace zib {
namespace {

// One level in a board file of its own, started.
struct Bench {
  explicit Bench(const StoredLevel& lv, bool events = true) {
    StoredLevel copy = lv;
    copy.record.LevelNumber = 1;
    board = MemoryBoard(WriteBoardFile({copy}));
    g.recordEvents = events;
    StartLevel(g, 1, 1);
  }
  MemoryBoard board{{}};
  Game g{board};
};

StoredLevel OpenLevel(int side, std::uint8_t kind) {
  StoredLevel lv;
  lv.record.RowCount = lv.record.ColCount = static_cast<std::uint8_t>(side);
  lv.record.ViewRow = lv.record.ViewCol = 1;
  lv.record.ZibRow = lv.record.ZibCol = 7;
  lv.record.LevelKind = kind;
  return lv;
}

void BM_OrdinaryMove(benchmark::State& state) {
  Bench b(OpenLevel(30, 0));
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReleaseKey(b.g, (k++ & 1) ? key::Left : key::Right));
}
BENCHMARK(BM_OrdinaryMove);

// The solver's way: the rules alone, no script built.
void BM_OrdinaryMoveNoEvents(benchmark::State& state) {
  Bench b(OpenLevel(30, 0), false);
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReleaseKey(b.g, (k++ & 1) ? key::Left : key::Right));
}
BENCHMARK(BM_OrdinaryMoveNoEvents);

void BM_FullRedrawTurn(benchmark::State& state) {
  // Kind 2: every turn ends with a wall step and a redraw of all 225 cells.
  StoredLevel lv = OpenLevel(30, 2);
  lv.record.Board[SquareIndex(20, 20)] = 208;
  Bench b(lv);
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReleaseKey(b.g, (k++ & 1) ? key::Left : key::Right));
}
BENCHMARK(BM_FullRedrawTurn);

void BM_FullRedrawTurnNoEvents(benchmark::State& state) {
  StoredLevel lv = OpenLevel(30, 2);
  lv.record.Board[SquareIndex(20, 20)] = 208;
  Bench b(lv, false);
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReleaseKey(b.g, (k++ & 1) ? key::Left : key::Right));
}
BENCHMARK(BM_FullRedrawTurnNoEvents);

void BM_MovingWallStepCrowded(benchmark::State& state) {
  StoredLevel lv = OpenLevel(30, 2);
  // Every other column a wall of some group shuttling right.
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c < 30; c += 2) lv.record.Board[SquareIndex(r, c)] = static_cast<CellCode>(208 + 4 * ((r + c) % 4));
  lv.record.Board[SquareIndex(7, 7)] = 0;
  Bench b(lv, false);
  for (auto _ : state) AdvanceMovingWalls(b.g);
}
BENCHMARK(BM_MovingWallStepCrowded);

void BM_CameraTest(benchmark::State& state) {
  StoredLevel lv = OpenLevel(30, 0);
  lv.record.Board[SquareIndex(7, 1)] = cell::Camera;
  lv.record.Board[SquareIndex(1, 7)] = cell::Camera;
  lv.record.Board[SquareIndex(7, 3)] = cell::Wall;
  lv.record.Board[SquareIndex(3, 7)] = cell::Wall;
  Bench b(lv, false);
  for (auto _ : state) benchmark::DoNotOptimize(CameraSees(b.g, 7, 7));
}
BENCHMARK(BM_CameraTest);

void BM_LoadLevel(benchmark::State& state) {
  Bench b(OpenLevel(30, 0), false);
  for (auto _ : state) LoadLevel(b.g);
}
BENCHMARK(BM_LoadLevel);

}  // namespace
}  // namespace zib

BENCHMARK_MAIN();
