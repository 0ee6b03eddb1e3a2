// The house rules of levels/README.md, where a machine can check them: the facts of a level
// they look at, and the rules one level and the whole set break, in words.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "authoring/decisions.h"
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
  // The other form out of play (a wall; floor for a camera), where the piece has one.
  std::optional<SolveSummary> other;
  bool otherNaiveFails = true;
  // Its other form keeps the shortest length: the piece matters only as something in the way.
  bool OnlyAWall(std::size_t ownKeys) const;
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
  // The level with every declared decoy neutralised, when it declares one.
  std::optional<SolveSummary> withoutDecoys;
  // A dark level lit: whether its shortest solution is another.
  std::optional<SolveSummary> lit;
  std::optional<Decisions> decisions;
  // Which squares are plain wall, row by row, for comparing boards.
  std::vector<bool> walls;
  std::size_t StatesWithoutDecoys() const;
};

// The house rules one level breaks, in words. count is the number of levels in the set.
std::vector<std::string> LevelRuleBreaks(const LevelFacts& f, int count);

// The rules a level breaks that the set does not yet keep: reported, not counted as breaks.
std::vector<std::string> LevelRuleWarnings(const LevelFacts& f, int count);

// The rules across the set: ideas unique, mechanic pairs, first levels of mechanics, rule
// corners taught first, the finale's search. facts holds every level in order. Each break is
// (level number, words).
std::vector<std::pair<int, std::string>> SetRuleBreaks(const std::vector<LevelFacts>& facts);
std::vector<std::pair<int, std::string>> SetRuleWarnings(const std::vector<LevelFacts>& facts);

// The level whose board shares the most of its walls with this one's, and the share (per cent
// of the walls of either board, whichever is less): boards of one size only.
std::pair<int, int> NearestBoard(const std::vector<LevelFacts>& facts, std::size_t which);

}  // namespace zib
