// Searches for a key string that completes a level, played by the engine with event building
// switched off, from a level's start or from any state of a level: breadth-first for a shortest
// one, or heading for the exit for one that may be longer, on boards too big for the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "level/level.h"

namespace zib {

// Shortest: breadth-first only. Any: straight for the exit (never known to be shortest). Auto:
// breadth-first while a shortest solution looks within reach of the limits, then for the exit.
enum class SolveMode { Shortest, Any, Auto };

// What a search may use before it gives up. The default memory fits a 1 GiB machine with room
// for the rest of the program.
struct SolveLimits {
  static constexpr std::size_t DefaultMaxStates = 30'000'000;
  static constexpr std::size_t DefaultMaxBytes = std::size_t{768} << 20;
  std::size_t maxStates = DefaultMaxStates;
  std::size_t maxBytes = DefaultMaxBytes;  // the search's own tables, never exceeded
  SolveMode mode = SolveMode::Shortest;
};

struct SolveResult {
  enum class Status { Solved, NoSolution, LimitReached, Stopped };
  // Which limit ended a LimitReached search (States also when a breadth-first search in Auto
  // saw that it could not finish within them and gave way, and the next one reached none).
  enum class Limit { None, States, Memory };
  Status status = Status::NoSolution;
  std::string keys;          // arrows as ^ v < >, the switch-mode command as O
  std::size_t states = 0;    // distinct states found
  std::size_t expanded = 0;  // states whose moves were all tried
  int depth = 0;             // keys from the start to the states being tried last
  bool usesSwitchMode = false;
  Limit limit = Limit::None;
  std::size_t bytes = 0;  // the most the search's tables held at once
  bool shortest = false;  // Solved breadth-first: no solution has fewer keys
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

// From the start of a level. Throws BoardError when the level cannot be loaded. The first form
// is breadth-first within maxStates and the default memory.
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch = {});
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, const SolveLimits& limits,
                  const SolveWatcher& watch = {});

// From any state of a level of the board file (restarts and catches load that level from it).
// The keys complete the state's level; a restart the file refuses leads nowhere.
SolveResult SolveFrom(std::span<const std::uint8_t> boardFile, const GameState& from, const SolveLimits& limits = {},
                      const SolveWatcher& watch = {});

}  // namespace zib
