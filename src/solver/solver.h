// Breadth-first search for a shortest key string that completes a level, played by the engine
// with event building switched off. It starts at a level's start or at any state of a level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "level/level.h"

namespace zib {

// What a search may use before it gives up. The default memory fits a 1 GiB machine with room
// for the rest of the program.
struct SolveLimits {
  static constexpr std::size_t DefaultMaxStates = 30'000'000;
  static constexpr std::size_t DefaultMaxBytes = std::size_t{768} << 20;
  std::size_t maxStates = DefaultMaxStates;
  std::size_t maxBytes = DefaultMaxBytes;  // the search's own tables, never exceeded
};

struct SolveResult {
  enum class Status { Solved, NoSolution, LimitReached, Stopped };
  enum class Limit { None, States, Memory };  // which limit ended a LimitReached search
  Status status = Status::NoSolution;
  std::string keys;          // arrows as ^ v < >, the switch-mode command as O
  std::size_t states = 0;    // distinct states found
  std::size_t expanded = 0;  // states whose moves were all tried
  int depth = 0;             // keys from the start to the states being tried last
  bool usesSwitchMode = false;
  Limit limit = Limit::None;
  std::size_t bytes = 0;  // the most the search's tables held at once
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

// From the start of a level. Throws BoardError when the level cannot be loaded.
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch = {});

// From any state of a level of the board file (restarts and catches load that level from it).
// The keys complete the state's level; a restart the file refuses leads nowhere.
SolveResult SolveFrom(std::span<const std::uint8_t> boardFile, const GameState& from, const SolveLimits& limits = {},
                      const SolveWatcher& watch = {});

}  // namespace zib
