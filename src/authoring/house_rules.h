// The house rules of levels/README.md, where a machine can check them: the facts of a level
// they look at, and the rules one level and the whole set break, in words.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "authoring/declarations.h"
#include "authoring/measures.h"
#include "authoring/pieces.h"
#include "authoring/replay.h"
#include "solver/solver.h"

namespace zib {

struct SolveSummary {
  SolveResult::Status status = SolveResult::Status::NoSolution;
  std::string keys;
  std::size_t states = 0;
};

struct PieceResult {
  std::string name;
  std::optional<PieceKind> kind;  // of a single piece; none for a kind of piece ("arrows")
  SolveSummary neutral;           // the shortest solution with the piece neutralised
  bool inert = false;             // solved in as many keys as the level itself
  bool naiveFails = true;         // that solution does not complete the real level
};

// Everything the house rules look at, for one level.
struct LevelFacts {
  int number = 0;
  Declarations decl;
  Shape shape;
  std::set<std::string> mechanics;
  std::string keys;  // the solution the replay and the cheap rules judge
  Replay replay;
  // From the solver; absent when only the cheap rules are checked.
  std::optional<SolveSummary> solve;
  std::vector<PieceResult> pieces;
  std::optional<PieceResult> featured;
};

// The house rules one level breaks, in words. count is the number of levels in the set.
std::vector<std::string> LevelRuleBreaks(const LevelFacts& f, int count);

// The rules across the set: ideas unique, mechanic pairs, first levels of mechanics, rule
// corners taught first, the finale's search. facts holds every level in order. Each break is
// (level number, words).
std::vector<std::pair<int, std::string>> SetRuleBreaks(const std::vector<LevelFacts>& facts);

}  // namespace zib
