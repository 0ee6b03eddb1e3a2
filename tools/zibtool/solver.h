// Breadth-first search for a shortest key string that completes a level, played by the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zib {

struct SolveResult {
  enum class Status { Solved, NoSolution, LimitReached, Stopped };
  Status status = Status::NoSolution;
  std::string keys;          // arrows as ^ v < >, the switch-mode command as O
  std::size_t states = 0;    // distinct states found
  std::size_t expanded = 0;  // states whose moves were all tried
  int depth = 0;             // keys from the start to the states being tried last
  bool usesSwitchMode = false;
};

// How far a search has got.
struct SolveProgress {
  std::size_t states = 0;
  std::size_t expanded = 0;
  int depth = 0;
};
// Told the progress every few thousand states; the search stops (Status::Stopped) when it
// answers false.
using SolveWatcher = std::function<bool(const SolveProgress&)>;

// Throws BoardError when the level cannot be loaded.
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch = {});

}  // namespace zib
