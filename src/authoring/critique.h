// How a level plays, for its author: its shortest solution, which of its pieces it really needs,
// what its solution does, and the house rules of levels/README.md, checked where a machine can.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_writer.h"
#include "solver/solver.h"

namespace zib {

// A piece: something on the board (or about the level) that a player uses or must get round.
// Walls, floor, holes and the exit are the ground the pieces stand on, not pieces.
enum class PieceKind {
  Camera,
  Block,
  Plank,
  Bridge,
  Arrow,
  Bomb,
  HiddenBomb,
  Switch,
  HiddenSwitch,
  Teleporter,
  WallGroup,  // every moving wall of one group
  Shifter,
  Detonator,
  Dark,
  Kind,  // moving walls every turn (2, 3) or sealing rows (4); a message alone is no piece
  CarriedBomb,
  CarriedSwitch,
};

struct Piece {
  PieceKind kind{};
  int row = 0;  // its square; 0 for the pieces that have none
  int col = 0;
  int group = 0;  // moving-wall group 1 to 4

  // "camera 9 2", "walls 3", "dark", "carried bomb": the names the level files use.
  std::string Name() const;
  bool operator==(const Piece&) const = default;
};

// The level's pieces, in board order, then the groups, the darkness, the kind and the hands.
std::vector<Piece> FindPieces(const LevelRecord& r);

// The level with the pieces taken out of play: a camera becomes a wall, a bridge a hole, a block,
// plank, arrow, bomb, switch tool, teleporter, shifter or detonator what lies under it (floor),
// a wall group floor, a dark level lit, kind 2 and 4 kind 0, kind 3 kind 1, the hands empty.
StoredLevel Neutralise(const StoredLevel& level, const std::vector<Piece>& pieces);

// The pieces a name stands for: one piece ("block 5 8"), or every piece of a kind ("blocks").
std::vector<Piece> PiecesNamed(const LevelRecord& r, std::string_view name);

// The mechanics a level uses, by its pieces: "arrows", "bombs", "hidden items", "switch tool",
// "blocks", "planks", "cameras", "teleporters", "wall shifter", "moving walls", "detonator",
// "darkness", "sealing". Bridges and holes are ground.
std::set<std::string> MechanicsOf(const LevelRecord& r);
// Pairs that every level with the first mechanic has, which therefore say nothing of variety:
// the switch tool turns arrows, the detonator fires bombs, a hidden item is a bomb or a switch
// tool, sealing comes from teleporting.
bool ImpliedPair(const std::string& a, const std::string& b);

// Rule corners a solution can lean on, found by replaying it.
enum class Corner {
  TeleportOnto,  // teleported onto a hole, wall, object, item or teleporter, and stands there
  PushOnto,      // after a push, stands on what lay under the object: a hole, a hidden item, ...
  BridgeSide,    // after a push, stands on a bridge entered across it
  ViewSight,     // in line with a camera that would see him but lies outside the view
  Crush,         // a moving wall lands on something that is not floor and destroys it
  SealInView,    // a teleport on a sealing level that moves the view, and so seals nothing
};
std::string_view CornerName(Corner c);  // "teleport-onto", ...
std::optional<Corner> CornerNamed(std::string_view name);

// What a key string does to a level.
struct Replay {
  bool completed = false;
  int keys = 0;
  int acts = 0;          // keys that change the board or the hands: push, pick-up, blast, turn, teleport, wait
  int longestCycle = 0;  // repetitions of the longest run of two alternating keys ("<><><>" is 3)
  int visited = 0;       // distinct squares the hero stood on
  int open = 0;          // squares of the level that are not wall, camera or hole
  int hazardSteps = 0;   // dark levels: steps where another arrow key enters a square the dark hides
                         // and ends the try (a fall, an alarm) or carries the hero off
  std::set<Corner> corners;
};
Replay ReplayKeys(const StoredLevel& level, std::string_view keys);

// The walls of the board inside the frame of its open squares (the smallest box holding every
// square that is not a wall, one square wider each way, on the board). Rows and columns outside
// the frame are padding; the board needs them only up to the 15 squares every side must have.
struct Shape {
  int rows = 0, cols = 0;              // the board's size
  int neededRows = 0, neededCols = 0;  // the frame's size, at least 15
  int walls = 0, area = 0;             // in the frame
  double WallShare() const { return area ? static_cast<double>(walls) / area : 0.0; }
};
Shape MeasureShape(const LevelRecord& r);

// What a level file says of itself in comment lines under its title:
//   ; idea: one sentence, the level's idea
//   ; needs: the featured piece, or kind of piece ("camera 9 2", "arrows", "kind")
//   ; decoy: a piece that is there to mislead, and may be inert
//   ; teaches: a rule corner the level is the first to need ("bridge-side")
struct Declarations {
  std::string title, idea, needs;
  std::vector<std::string> decoys, teaches;
};
Declarations ReadDeclarations(std::string_view levelText);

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

struct CritiqueOptions {
  std::size_t maxStates = 30'000'000;   // for the level itself
  std::size_t pieceStates = 4'000'000;  // for a neutralised copy, or 8 times the level's own, if more
  unsigned threads = 0;                 // 0: the machine's cores
  // Told every search's progress, from the searching threads; answering false stops them all.
  SolveWatcher watch;
};

// The cheap facts (shape, mechanics, the replay of keys) of one level.
LevelFacts CheapFacts(const StoredLevel& level, int number, const Declarations& decl, const std::string& keys);

// Solves the chosen levels (numbers from 1) and every neutralised copy, in parallel, and
// replays the solutions found. decls may be empty (nothing declared) or one per level.
std::vector<LevelFacts> Critique(const std::vector<StoredLevel>& levels, const std::vector<Declarations>& decls,
                                 const std::vector<int>& which, const CritiqueOptions& options);

// The house rules one level breaks, in words. count is the number of levels in the set.
std::vector<std::string> LevelRuleBreaks(const LevelFacts& f, int count);

// The rules across the set: ideas unique, mechanic pairs, first levels of mechanics, rule
// corners taught first, the finale's search. facts holds every level in order. Each break is
// (level number, words).
std::vector<std::pair<int, std::string>> SetRuleBreaks(const std::vector<LevelFacts>& facts);

}  // namespace zib
