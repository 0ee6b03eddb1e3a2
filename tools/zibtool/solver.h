// Breadth-first search for a shortest key string that completes a level, played by the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zib {

struct SolveResult {
  enum class Status { Solved, NoSolution, LimitReached };
  Status status = Status::NoSolution;
  std::string keys;          // arrows as ^ v < >, the switch-mode command as O
  std::size_t states = 0;    // distinct states found
  std::size_t expanded = 0;  // states whose moves were all tried
  bool usesSwitchMode = false;
};

// Throws BoardError when the level cannot be loaded.
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates);

}  // namespace zib
