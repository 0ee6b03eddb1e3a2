// Finding a level's pieces by their names, taking them out of play, and the mechanics they make up.
#include "authoring/pieces.h"

#include <optional>

#include "level/destinations.h"

namespace zib {
namespace {

// Maps the ground code of a square to the piece lying there. Both arrow directions give Arrow and
// both bridge directions give Bridge. Any other code gives no piece.
std::optional<PieceKind> LowPiece(CellCode c) {
  switch (c) {
    case cell::ArrowUp:
    case cell::ArrowDown:
    case cell::ArrowLeft:
    case cell::ArrowRight: return PieceKind::Arrow;
    case cell::HiddenBomb: return PieceKind::HiddenBomb;
    case cell::HiddenSwitch: return PieceKind::HiddenSwitch;
    case cell::WallShifter: return PieceKind::Shifter;
    case cell::Bomb: return PieceKind::Bomb;
    case cell::SwitchTool: return PieceKind::Switch;
    case cell::Camera: return PieceKind::Camera;
    case cell::BridgeNS:
    case cell::BridgeEW: return PieceKind::Bridge;
    case cell::Detonator: return PieceKind::Detonator;
    default: return std::nullopt;
  }
}

// A null mechanic means the kind has no fixed mechanic of its own: a bridge has none, and a wall
// group or the kind gets one from the level's kind in MechanicsOf.
struct KindName {
  PieceKind kind;
  const char* one;     // "camera"
  const char* plural;  // "cameras"
  const char* mechanic;
};
// Wall groups and the kind have their mechanic by the level's kind; see MechanicsOf.
constexpr KindName kKindNames[] = {
    {PieceKind::Camera, "camera", "cameras", "cameras"},
    {PieceKind::Block, "block", "blocks", "blocks"},
    {PieceKind::Plank, "plank", "planks", "planks"},
    {PieceKind::Bridge, "bridge", "bridges", nullptr},
    {PieceKind::Arrow, "arrow", "arrows", "arrows"},
    {PieceKind::Bomb, "bomb", "bombs", "bombs"},
    {PieceKind::HiddenBomb, "hidden bomb", "hidden bombs", "bombs"},
    {PieceKind::Switch, "switch tool", "switch tools", "switch tool"},
    {PieceKind::HiddenSwitch, "hidden switch", "hidden switches", "switch tool"},
    {PieceKind::Teleporter, "teleporter", "teleporters", "teleporters"},
    {PieceKind::WallGroup, "walls", "walls", nullptr},
    {PieceKind::Shifter, "shifter", "shifters", "wall shifter"},
    {PieceKind::Detonator, "detonator", "detonators", "detonator"},
    {PieceKind::Dark, "dark", "dark", "darkness"},
    {PieceKind::Kind, "kind", "kind", nullptr},
    {PieceKind::CarriedBomb, "carried bomb", "carried bomb", "bombs"},
    {PieceKind::CarriedSwitch, "carried switch", "carried switch", "switch tool"},
};
// Indexes the table by the enum's value, so kKindNames must list every PieceKind in exactly the
// enum's order. A new kind needs its row at the same position.
const KindName& NameOf(PieceKind k) { return kKindNames[static_cast<int>(k)]; }

}  // namespace

// Hidden items, arrows, teleporters and the pieces without a square (darkness, kind, hands) give
// false.
bool ShowsInTheDark(PieceKind k) {
  switch (k) {
    case PieceKind::Camera:
    case PieceKind::Block:
    case PieceKind::Plank:
    case PieceKind::Bridge:
    case PieceKind::Bomb:
    case PieceKind::Switch:
    case PieceKind::WallGroup:
    case PieceKind::Shifter:
    case PieceKind::Detonator: return true;
    default: return false;
  }
}

// A wall group is named by its group ("walls 3"), the pieces without a square by their bare name,
// and every other piece by its row and column ("camera 9 2").
std::string Piece::Name() const {
  const KindName& n = NameOf(kind);
  switch (kind) {
    case PieceKind::WallGroup: return std::string(n.one) + " " + std::to_string(group);
    case PieceKind::Dark:
    case PieceKind::Kind:
    case PieceKind::CarriedBomb:
    case PieceKind::CarriedSwitch: return n.one;
    default: return std::string(n.one) + " " + std::to_string(row) + " " + std::to_string(col);
  }
}

// One square can yield two pieces: a block standing on a bomb gives Block, then Bomb, at the same
// row and column. Groups go through a set, so each group comes once, in ascending order, after all
// board pieces.
std::vector<Piece> FindPieces(const LevelRecord& r) {
  std::vector<Piece> out;
  std::set<int> groups;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col) {
      const CellCode c = r.Board[SquareIndex(row, col)];
      if (IsObject(c)) out.push_back({IsBlock(c) ? PieceKind::Block : PieceKind::Plank, row, col});
      if (const auto k = LowPiece(SquareUnder(c))) out.push_back({*k, row, col});
      if (IsTeleporter(c)) out.push_back({PieceKind::Teleporter, row, col});
      if (IsMovingWall(c)) groups.insert(WallGroup(c));
    }
  for (int g : groups) out.push_back({PieceKind::WallGroup, 0, 0, g});
  // The level-wide pieces carry row 0, which Neutralise and Name use to tell them apart.
  if (r.DarkLevel != 0) out.push_back({PieceKind::Dark});
  if (HasMovingWalls(r.LevelKind) || SealsRows(r.LevelKind)) out.push_back({PieceKind::Kind});
  if (r.CarryingBomb) out.push_back({PieceKind::CarriedBomb});
  if (r.CarryingSwitch) out.push_back({PieceKind::CarriedSwitch});
  return out;
}

// Each piece is undone on a copy, one after the other, so a block and the bomb under it can both
// be taken out. Pieces without a square get a null pointer, and their cases never touch it.
StoredLevel Neutralise(const StoredLevel& level, const std::vector<Piece>& pieces) {
  StoredLevel out = level;
  LevelRecord& r = out.record;
  for (const Piece& p : pieces) {
    CellCode* sq = p.row ? &r.Board[SquareIndex(p.row, p.col)] : nullptr;
    switch (p.kind) {
      case PieceKind::Camera: *sq = WithSquareUnder(*sq, cell::Wall); break;
      case PieceKind::Block:
      // Lifting the object leaves what lay under it, which may itself be a piece undone by its own
      // entry in the list.
      case PieceKind::Plank: *sq = SquareUnder(*sq); break;
      case PieceKind::Bridge: *sq = WithSquareUnder(*sq, cell::Hole); break;
      case PieceKind::Arrow:
      case PieceKind::Bomb:
      case PieceKind::HiddenBomb:
      case PieceKind::Switch:
      case PieceKind::HiddenSwitch:
      case PieceKind::Shifter:
      case PieceKind::Detonator: *sq = WithSquareUnder(*sq, cell::Floor); break;
      // The whole square becomes floor, not only its ground.
      case PieceKind::Teleporter: *sq = cell::Floor; break;
      // Scans the whole board because a group has no single square: every moving wall of p.group
      // turns to floor.
      case PieceKind::WallGroup:
        for (int row = 1; row <= r.RowCount; ++row)
          for (int col = 1; col <= r.ColCount; ++col) {
            CellCode& c = r.Board[SquareIndex(row, col)];
            if (IsMovingWall(c) && WallGroup(c) == p.group) c = cell::Floor;
          }
        break;
      case PieceKind::Dark: r.DarkLevel = 0; break;
      case PieceKind::Kind:
        // Kind 3 keeps its message and becomes Message. Every other kind becomes Plain.
        r.LevelKind = r.LevelKind == level_kind::MessageAndMovingWalls ? level_kind::Message : level_kind::Plain;
        break;
      case PieceKind::CarriedBomb: r.CarryingBomb = 0; break;
      case PieceKind::CarriedSwitch: r.CarryingSwitch = 0; break;
    }
  }
  return out;
}

bool HasOtherForm(PieceKind k) {
  switch (k) {
    case PieceKind::Dark:
    case PieceKind::Kind:
    case PieceKind::CarriedBomb:
    case PieceKind::CarriedSwitch: return false;
    default: return true;
  }
}

// Works like Neutralise, but a wall group is frozen as standing walls and a camera is replaced by
// floor. Any other piece with a square, such as a block on a bomb, turns the whole square into one
// wall.
StoredLevel NeutraliseOther(const StoredLevel& level, const std::vector<Piece>& pieces) {
  StoredLevel out = level;
  LevelRecord& r = out.record;
  for (const Piece& p : pieces) {
    if (!HasOtherForm(p.kind)) continue;
    if (p.kind == PieceKind::WallGroup) {
      for (int row = 1; row <= r.RowCount; ++row)
        for (int col = 1; col <= r.ColCount; ++col) {
          CellCode& c = r.Board[SquareIndex(row, col)];
          if (IsMovingWall(c) && WallGroup(c) == p.group) c = cell::Wall;
        }
      continue;
    }
    CellCode& sq = r.Board[SquareIndex(p.row, p.col)];
    if (p.kind == PieceKind::Camera) {
      sq = WithSquareUnder(sq, cell::Floor);
    } else {
      sq = cell::Wall;  // the object and what lies under it alike
    }
  }
  return out;
}

// Three tries in order: an exact piece name returns that single piece, then a kind's plural
// returns every piece of it. Only then do "bombs" and "switch tools" take in hidden and carried
// ones. So "bombs" on a level with a plain bomb returns only the plain bombs. No match gives an
// empty list.
std::vector<Piece> PiecesNamed(const LevelRecord& r, std::string_view name) {
  const std::vector<Piece> all = FindPieces(r);
  std::vector<Piece> out;
  for (const Piece& p : all)
    if (p.Name() == name) return {p};
  for (const Piece& p : all)
    if (name == NameOf(p.kind).plural) out.push_back(p);
  if (!out.empty()) return out;
  for (const Piece& p : all) {  // "bombs" and "switch tools" take in the hidden and the carried ones
    const bool bomb = p.kind == PieceKind::HiddenBomb || p.kind == PieceKind::CarriedBomb;
    const bool tool = p.kind == PieceKind::HiddenSwitch || p.kind == PieceKind::CarriedSwitch;
    if ((name == "bombs" && bomb) || (name == "switch tools" && tool)) out.push_back(p);
  }
  return out;
}

// The mechanic in the table is added first. A wall group and the kind have none there, so the
// level's kind decides: walls moving every turn make both "moving walls"; otherwise groups mean
// "wall shifter" and the kind means "sealing".
std::set<std::string> MechanicsOf(const LevelRecord& r) {
  std::set<std::string> m;
  const bool everyTurn = HasMovingWalls(r.LevelKind);
  for (const Piece& p : FindPieces(r)) {
    if (const char* name = NameOf(p.kind).mechanic) m.insert(name);
    if (p.kind == PieceKind::HiddenBomb || p.kind == PieceKind::HiddenSwitch) m.insert("hidden items");
    if (p.kind == PieceKind::WallGroup) m.insert(everyTurn ? "moving walls" : "wall shifter");
    if (p.kind == PieceKind::Kind) m.insert(everyTurn ? "moving walls" : "sealing");
  }
  return m;
}

// The order of the two names does not matter: ("bombs", "detonator") is found through its reverse
// pair.
bool ImpliedPair(const std::string& a, const std::string& b) {
  static const std::set<std::pair<std::string, std::string>> kImplied = {{"switch tool", "arrows"},
                                                                         {"detonator", "bombs"},
                                                                         {"hidden items", "bombs"},
                                                                         {"hidden items", "switch tool"},
                                                                         {"sealing", "teleporters"}};
  return kImplied.contains({a, b}) || kImplied.contains({b, a});
}

}  // namespace zib
