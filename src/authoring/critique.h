// How a level plays, for its author: its shortest solution, which of its pieces it really needs,
// what its solution does, and the house rules of levels/README.md, checked where a machine can.
// This header gathers the critique's parts: the pieces, the replay, the board's measures, the
// declarations of a level file and the house rules; here are the searches that join them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "authoring/decisions.h"
#include "authoring/declarations.h"
#include "authoring/house_rules.h"
#include "authoring/measures.h"
#include "authoring/pieces.h"
#include "authoring/replay.h"
#include "level/board_writer.h"
#include "solver/solver.h"

namespace zib {

struct CritiqueOptions {
  static constexpr std::size_t DefaultMaxStates = SolveLimits::DefaultMaxStates;
  static constexpr std::size_t DefaultPieceStates = 4'000'000;
  static constexpr std::size_t PieceStatesPerOwn = 8;
  std::size_t maxStates = DefaultMaxStates;  // for the level itself
  // For a neutralised copy, or PieceStatesPerOwn times the level's own, if more.
  std::size_t pieceStates = DefaultPieceStates;
  unsigned threads = 0;   // 0: the machine's cores
  bool decisions = true;  // count the traps and choices along each solution
  // Told every search's progress, from the searching threads; answering false stops them all.
  SolveWatcher watch;
};

// The cheap facts (shape, mechanics, the replay of keys) of one level.
LevelFacts CheapFacts(const StoredLevel& level, int number, const Declarations& decl, const std::string& keys);

// Solves the chosen levels (numbers from 1) and every neutralised copy, in parallel, and
// replays the solutions found. decls may be empty (nothing declared) or one per level.
std::vector<LevelFacts> Critique(const std::vector<StoredLevel>& levels, const std::vector<Declarations>& decls,
                                 const std::vector<int>& which, const CritiqueOptions& options);

}  // namespace zib
