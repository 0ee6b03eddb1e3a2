// The pieces of a level: what a player uses or must get round, by name as the level files name
// them, each with the form it takes out of play, and the mechanics they make up.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_writer.h"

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

// The piece's other form out of play, for a piece that may matter only as something in the way:
// a camera becomes floor, a moving-wall group standing walls, any other piece on a square a
// wall. The pieces without a square (darkness, kind, hands) have none.
bool HasOtherForm(PieceKind k);
StoredLevel NeutraliseOther(const StoredLevel& level, const std::vector<Piece>& pieces);

// The pieces a name stands for: one piece ("block 5 8"), or every piece of a kind ("blocks").
std::vector<Piece> PiecesNamed(const LevelRecord& r, std::string_view name);

// Pieces that still show on a dark level, and so can steer a player there.
bool ShowsInTheDark(PieceKind k);

// The mechanics a level uses, by its pieces: "arrows", "bombs", "hidden items", "switch tool",
// "blocks", "planks", "cameras", "teleporters", "wall shifter", "moving walls", "detonator",
// "darkness", "sealing". Bridges and holes are ground.
std::set<std::string> MechanicsOf(const LevelRecord& r);
// Pairs that every level with the first mechanic has, which therefore say nothing of variety:
// the switch tool turns arrows, the detonator fires bombs, a hidden item is a bomb or a switch
// tool, sealing comes from teleporting.
bool ImpliedPair(const std::string& a, const std::string& b);

}  // namespace zib
