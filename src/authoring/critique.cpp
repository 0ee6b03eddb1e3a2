// The solver judges a level by what happens when a piece is taken away: a piece whose absence
// leaves the shortest solution as long as before plays no part in it. The rest is a replay of
// the solution through the engine, comparing the state before and after each key.
#include "authoring/critique.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "display/sprites.h"
#include "level/destinations.h"
#include "level/errors.h"
#include "rules/key_alphabet.h"
#include "rules/rules.h"
#include "rules/view.h"

namespace zib {
namespace {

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
const KindName& NameOf(PieceKind k) { return kKindNames[static_cast<int>(k)]; }

// Pieces that still show on a dark level, and so can steer a player there.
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

std::vector<std::uint8_t> OneLevelFile(const StoredLevel& level) {
  StoredLevel one = level;
  one.record.LevelNumber = 1;
  return WriteBoardFile({one});
}

// Replays keys as the game plays them; counts the loads and sees completion.
struct Played {
  explicit Played(const StoredLevel& level) : board(OneLevelFile(level)), game(board) { StartLevel(game, 1, 1); }
  // One key on `on` (the game or a trial copy of it); false after a fatal error of the rules.
  bool Key(Game& on, char k) {
    const std::uint32_t before = on.levelsCompleted;
    const Script script = PlayKey(on, k).value_or(Script{});
    for (const Event& e : script) loads += e.kind == Event::Kind::Load;
    if (on.levelsCompleted != before) completed = true;
    return script.empty() || script.back().kind != Event::Kind::Fatal;
  }
  MemoryBoard board;
  Game game;
  int loads = 0;
  bool completed = false;
};

// The direction of an arrow key's letter (^ v < >).
std::optional<Direction> ArrowDirection(char k) {
  switch (k) {
    case '^': return Up;
    case 'v': return Down;
    case '<': return Left;
    case '>': return Right;
    default: return std::nullopt;
  }
}
bool IsArrowKey(char k) { return ArrowDirection(k).has_value(); }

// A camera outside the view in the hero's row or column with nothing between them that blocks sight.
bool UnseenCameraInLine(const GameState& g) {
  for (int step : {-1, 1}) {
    for (int c = g.ZibCol + step; c >= 1 && c <= g.ColCount; c += step) {
      const CellCode code = g.Sq(g.ZibRow, c);
      if (code == cell::Camera) {
        if (!g.InView(g.ZibRow, c)) return true;
        continue;
      }
      if (BlocksSight(code)) break;
    }
    for (int r = g.ZibRow + step; r >= 1 && r <= g.RowCount; r += step) {
      const CellCode code = g.Sq(r, g.ZibCol);
      if (code == cell::Camera) {
        if (!g.InView(r, g.ZibCol)) return true;
        continue;
      }
      if (BlocksSight(code)) break;
    }
  }
  return false;
}

bool HandsDiffer(const GameState& a, const GameState& b) {
  return a.CarryingBomb != b.CarryingBomb || a.CarryingSwitch != b.CarryingSwitch || a.SwitchMode != b.SwitchMode;
}

int LongestCycle(std::string_view keys) {
  int best = 0;
  std::size_t start = 0;  // of the alternating run that ends at i
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i] == keys[i - 1]) {
      start = i;
    } else if (i >= 2 && keys[i] != keys[i - 2]) {
      start = i - 1;
    }
    best = std::max(best, static_cast<int>((i - start + 1) / 2));
  }
  return best;
}

void RunParallel(std::vector<std::function<void()>>& tasks, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(tasks.size()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < tasks.size();) tasks[i]();
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

SolveSummary SolveStored(const StoredLevel& level, std::size_t maxStates, const SolveWatcher& watch) {
  const std::vector<std::uint8_t> bytes = OneLevelFile(level);
  const SolveResult r = Solve(bytes, 1, maxStates, watch);
  return {r.status, r.keys, r.states};
}

std::string Trim(std::string s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

constexpr std::size_t kLastThirdStates = 50'000;
constexpr int kFirstLevelsKeys = 40;
constexpr int kFirstLevels = 8;
constexpr int kWallShareFrom = 6;
constexpr double kMaxWallShare = 0.65;
constexpr int kKeysPerAct = 15;
constexpr int kMaxCycle = 8;
constexpr int kStepsPerHazard = 5;
constexpr int kLongerBy = 4;  // a neutralised featured piece must make the solution at least 1/4 longer
constexpr int kMaxPairLevels = 3;

}  // namespace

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
  if (r.DarkLevel != 0) out.push_back({PieceKind::Dark});
  if (HasMovingWalls(r.LevelKind) || SealsRows(r.LevelKind)) out.push_back({PieceKind::Kind});
  if (r.CarryingBomb) out.push_back({PieceKind::CarriedBomb});
  if (r.CarryingSwitch) out.push_back({PieceKind::CarriedSwitch});
  return out;
}

StoredLevel Neutralise(const StoredLevel& level, const std::vector<Piece>& pieces) {
  StoredLevel out = level;
  LevelRecord& r = out.record;
  for (const Piece& p : pieces) {
    CellCode* sq = p.row ? &r.Board[SquareIndex(p.row, p.col)] : nullptr;
    switch (p.kind) {
      case PieceKind::Camera: *sq = WithSquareUnder(*sq, cell::Wall); break;
      case PieceKind::Block:
      case PieceKind::Plank: *sq = SquareUnder(*sq); break;
      case PieceKind::Bridge: *sq = WithSquareUnder(*sq, cell::Hole); break;
      case PieceKind::Arrow:
      case PieceKind::Bomb:
      case PieceKind::HiddenBomb:
      case PieceKind::Switch:
      case PieceKind::HiddenSwitch:
      case PieceKind::Shifter:
      case PieceKind::Detonator: *sq = WithSquareUnder(*sq, cell::Floor); break;
      case PieceKind::Teleporter: *sq = cell::Floor; break;
      case PieceKind::WallGroup:
        for (int row = 1; row <= r.RowCount; ++row)
          for (int col = 1; col <= r.ColCount; ++col) {
            CellCode& c = r.Board[SquareIndex(row, col)];
            if (IsMovingWall(c) && WallGroup(c) == p.group) c = cell::Floor;
          }
        break;
      case PieceKind::Dark: r.DarkLevel = 0; break;
      case PieceKind::Kind:
        r.LevelKind = r.LevelKind == level_kind::MessageAndMovingWalls ? level_kind::Message : level_kind::Plain;
        break;
      case PieceKind::CarriedBomb: r.CarryingBomb = 0; break;
      case PieceKind::CarriedSwitch: r.CarryingSwitch = 0; break;
    }
  }
  return out;
}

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

bool ImpliedPair(const std::string& a, const std::string& b) {
  static const std::set<std::pair<std::string, std::string>> kImplied = {{"switch tool", "arrows"},
                                                                         {"detonator", "bombs"},
                                                                         {"hidden items", "bombs"},
                                                                         {"hidden items", "switch tool"},
                                                                         {"sealing", "teleporters"}};
  return kImplied.contains({a, b}) || kImplied.contains({b, a});
}

std::string_view CornerName(Corner c) {
  switch (c) {
    case Corner::TeleportOnto: return "teleport-onto";
    case Corner::PushOnto: return "push-onto";
    case Corner::BridgeSide: return "bridge-side";
    case Corner::ViewSight: return "view-sight";
    case Corner::Crush: return "crush";
    case Corner::SealInView: return "seal-in-view";
  }
  return {};
}

std::optional<Corner> CornerNamed(std::string_view name) {
  for (Corner c : {Corner::TeleportOnto, Corner::PushOnto, Corner::BridgeSide, Corner::ViewSight, Corner::Crush,
                   Corner::SealInView})
    if (CornerName(c) == name) return c;
  return std::nullopt;
}

Replay ReplayKeys(const StoredLevel& level, std::string_view keys) {
  Replay out;
  Played p(level);
  Game& g = p.game;
  const LevelRecord& start = level.record;
  for (int r = 1; r <= start.RowCount; ++r)
    for (int c = 1; c <= start.ColCount; ++c) {
      const CellCode code = start.Board[SquareIndex(r, c)];
      if (code != cell::Wall && code != cell::Camera && code != cell::Hole) ++out.open;
    }
  std::set<std::pair<int, int>> visited = {{g.ZibRow, g.ZibCol}};
  out.longestCycle = LongestCycle(keys);
  const bool dark = start.DarkLevel != 0;
  const bool everyTurn = HasMovingWalls(start.LevelKind);

  for (const char k : keys) {
    if (!KeyFor(k)) break;
    ++out.keys;
    const Game before = g;
    const int loads = p.loads;
    if (dark && IsArrowKey(k)) {
      bool hazard = false;
      for (const char other : {'^', 'v', '<', '>'}) {
        if (other == k || hazard) continue;
        const Direction d = *ArrowDirection(other);
        const int r = before.ZibRow + DirectionStep(d).dr, c = before.ZibCol + DirectionStep(d).dc;
        if (!before.InUsedArea(r, c)) continue;
        if (SpriteFor(before.Sq(r, c), before.SwitchMode != 0, true) != Sprite::DARK) continue;
        const CellCode here = before.Sq(before.ZibRow, before.ZibCol);
        if (IsBridge(here) && !AlongBridge(here, d)) continue;  // a fall the bridge in sight warns of
        Game trial = before;
        const int trialLoads = p.loads;
        const bool wasCompleted = p.completed;
        p.Key(trial, other);
        const bool carried = std::abs(trial.ZibRow - r) + std::abs(trial.ZibCol - c) > 0 &&
                             std::abs(trial.ZibRow - before.ZibRow) + std::abs(trial.ZibCol - before.ZibCol) > 1;
        hazard = p.loads > trialLoads || carried;
        p.loads = trialLoads;
        p.completed = wasCompleted;
      }
      if (hazard) ++out.hazardSteps;
    }
    if (!p.Key(g, k)) break;
    if (p.completed) {
      out.completed = true;
      break;
    }
    const bool restarted = p.loads > loads;
    const int moved = std::abs(g.ZibRow - before.ZibRow) + std::abs(g.ZibCol - before.ZibCol);
    const bool teleported = !restarted && moved > 1;
    bool boardActs = false;
    for (int r = 1; r <= g.RowCount; ++r)
      for (int c = 1; c <= g.ColCount; ++c) {
        const CellCode was = before.Sq(r, c), now = g.Sq(r, c);
        if (was == now) continue;
        // Walls that move by themselves every turn are no act of the player's; the shifter's are.
        if (!everyTurn || (!IsMovingWall(was) && !IsMovingWall(now))) boardActs = true;
        if (!restarted && IsMovingWall(now) && !IsMovingWall(was) && was != cell::Floor)
          out.corners.insert(Corner::Crush);
      }
    // The shifter's step moves the wall cycle on even when the groups due have no walls.
    const bool shifted = !everyTurn && g.WallTick != before.WallTick;
    if (k == 'O' || restarted || teleported || boardActs || shifted || HandsDiffer(before, g) ||
        (IsArrowKey(k) && moved == 0))
      ++out.acts;
    if (restarted) continue;
    visited.insert({g.ZibRow, g.ZibCol});
    const CellCode under = g.Sq(g.ZibRow, g.ZibCol);
    if (teleported) {
      const bool plain = under == cell::Floor || (under >= cell::ArrowUp && under <= cell::ArrowRight);
      if (!plain) out.corners.insert(Corner::TeleportOnto);
      if (SealsRows(g.LevelKind) && !before.InView(g.ZibRow, g.ZibCol)) out.corners.insert(Corner::SealInView);
    } else if (moved == 1 && IsObject(before.Sq(g.ZibRow, g.ZibCol))) {
      // A keypad digit is taken for a sideways push: solutions spell their moves with the arrows.
      const Direction pushed = ArrowDirection(k).value_or(Right);
      if (IsBridge(under) && !AlongBridge(under, pushed)) {
        out.corners.insert(Corner::BridgeSide);
      } else if (under > cell::ArrowRight && !IsBridge(under)) {
        out.corners.insert(Corner::PushOnto);
      }
    }
    if (UnseenCameraInLine(g)) out.corners.insert(Corner::ViewSight);
  }
  out.visited = static_cast<int>(visited.size());
  return out;
}

Shape MeasureShape(const LevelRecord& r) {
  Shape s;
  s.rows = r.RowCount;
  s.cols = r.ColCount;
  int r0 = r.RowCount + 1, r1 = 0, c0 = r.ColCount + 1, c1 = 0;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col)
      if (r.Board[SquareIndex(row, col)] != cell::Wall) {
        r0 = std::min(r0, row);
        r1 = std::max(r1, row);
        c0 = std::min(c0, col);
        c1 = std::max(c1, col);
      }
  if (r1 == 0) return s;
  r0 = std::max(1, r0 - 1);
  r1 = std::min<int>(r.RowCount, r1 + 1);
  c0 = std::max(1, c0 - 1);
  c1 = std::min<int>(r.ColCount, c1 + 1);
  s.neededRows = std::max(ViewSide, r1 - r0 + 1);
  s.neededCols = std::max(ViewSide, c1 - c0 + 1);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) s.walls += r.Board[SquareIndex(row, col)] == cell::Wall;
  s.area = (r1 - r0 + 1) * (c1 - c0 + 1);
  return s;
}

Declarations ReadDeclarations(std::string_view text) {
  Declarations d;
  std::istringstream in{std::string(text)};
  bool first = true;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line == "board") break;
    if (line.empty() || line[0] != ';') continue;
    line = Trim(line.substr(1));
    if (first) {
      d.title = line;
      first = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon), value = Trim(line.substr(colon + 1));
    if (key == "idea") d.idea = value;
    if (key == "needs") d.needs = value;
    if (key == "decoy") d.decoys.push_back(value);
    if (key == "teaches") d.teaches.push_back(value);
  }
  return d;
}

LevelFacts CheapFacts(const StoredLevel& level, int number, const Declarations& decl, const std::string& keys) {
  LevelFacts f;
  f.number = number;
  f.decl = decl;
  f.shape = MeasureShape(level.record);
  f.mechanics = MechanicsOf(level.record);
  f.keys = keys;
  f.replay = ReplayKeys(level, keys);
  return f;
}

std::vector<LevelFacts> Critique(const std::vector<StoredLevel>& levels, const std::vector<Declarations>& decls,
                                 const std::vector<int>& which, const CritiqueOptions& options) {
  std::vector<SolveSummary> own(which.size());
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < which.size(); ++i)
    tasks.push_back([&, i] { own[i] = SolveStored(levels[which[i] - 1], options.maxStates, options.watch); });
  RunParallel(tasks, options.threads);

  // Every piece of every solved level, and each featured kind of piece, neutralised and solved.
  struct Job {
    std::size_t level;
    std::string name;
    std::vector<Piece> pieces;
    SolveSummary result;
  };
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < which.size(); ++i) {
    if (own[i].status != SolveResult::Status::Solved) continue;
    const LevelRecord& r = levels[which[i] - 1].record;
    for (const Piece& p : FindPieces(r))
      if (p.kind != PieceKind::Dark) jobs.push_back({i, p.Name(), {p}, {}});
    const std::string needs = decls.empty() ? std::string() : decls[which[i] - 1].needs;
    const std::vector<Piece> featured = PiecesNamed(r, needs);
    const bool darkOnly = featured.size() == 1 && featured[0].kind == PieceKind::Dark;
    if (!featured.empty() && !darkOnly && !(featured.size() == 1 && featured[0].Name() == needs))
      jobs.push_back({i, needs, featured, {}});
  }
  tasks.clear();
  for (Job& job : jobs)
    tasks.push_back([&] {
      const StoredLevel& level = levels[which[job.level] - 1];
      const std::size_t cap = std::max(options.pieceStates, 8 * own[job.level].states);
      job.result = SolveStored(Neutralise(level, job.pieces), cap, options.watch);
    });
  RunParallel(tasks, options.threads);

  std::vector<LevelFacts> out(which.size());
  tasks.clear();
  for (std::size_t i = 0; i < which.size(); ++i)
    tasks.push_back([&, i] {
      const StoredLevel& level = levels[which[i] - 1];
      const Declarations decl = decls.empty() ? Declarations{} : decls[which[i] - 1];
      LevelFacts& f = out[i];
      f = CheapFacts(level, which[i], decl, own[i].keys);
      f.solve = own[i];
      for (const Job& job : jobs) {
        if (job.level != i) continue;
        PieceResult pr{job.name, std::nullopt, job.result};
        if (job.pieces.size() == 1 && job.pieces[0].Name() == job.name) pr.kind = job.pieces[0].kind;
        pr.inert = job.result.status == SolveResult::Status::Solved && job.result.keys.size() == own[i].keys.size();
        if (job.result.status == SolveResult::Status::Solved)
          pr.naiveFails = !ReplayKeys(level, job.result.keys).completed;
        if (job.name == decl.needs) f.featured = pr;
        if (pr.kind) f.pieces.push_back(pr);
      }
    });
  RunParallel(tasks, options.threads);
  return out;
}

std::vector<std::string> LevelRuleBreaks(const LevelFacts& f, int count) {
  std::vector<std::string> out;
  const Declarations& d = f.decl;
  const Replay& rp = f.replay;
  if (d.idea.empty()) out.push_back("no idea line (; idea: ...)");
  if (d.needs.empty()) out.push_back("no featured piece (; needs: ...)");
  if (d.needs == "dark") out.push_back("the darkness cannot be the featured piece: the rules do not see it");
  if (d.decoys.size() > 1) out.push_back(std::to_string(d.decoys.size()) + " decoys declared; at most one");

  if (f.solve && f.solve->status != SolveResult::Status::Solved) {
    out.push_back(f.solve->status == SolveResult::Status::NoSolution ? "no solution"
                                                                     : "no solution within the search limit");
    return out;
  }
  if (!rp.completed) out.push_back("the solution does not complete the level");
  const int keys = static_cast<int>(f.keys.size());
  if (f.number <= kFirstLevels && keys > kFirstLevelsKeys)
    out.push_back(std::to_string(keys) + " keys; levels 1 to " + std::to_string(kFirstLevels) + " need at most " +
                  std::to_string(kFirstLevelsKeys));
  if (rp.acts * kKeysPerAct < keys)
    out.push_back("only " + std::to_string(rp.acts) + " of " + std::to_string(keys) +
                  " keys change the board or the hands; at least 1 in " + std::to_string(kKeysPerAct));
  if (rp.longestCycle > kMaxCycle)
    out.push_back("a two-key cycle repeats " + std::to_string(rp.longestCycle) + " times; at most " +
                  std::to_string(kMaxCycle));
  if (f.number >= kWallShareFrom && f.shape.WallShare() > kMaxWallShare)
    out.push_back("walls are " + Percent(f.shape.WallShare()) + " of the board; at most 65 % from level " +
                  std::to_string(kWallShareFrom));
  if (f.shape.rows > f.shape.neededRows || f.shape.cols > f.shape.neededCols)
    out.push_back("the board is " + std::to_string(f.shape.rows) + " by " + std::to_string(f.shape.cols) +
                  " but uses only " + std::to_string(f.shape.neededRows) + " by " + std::to_string(f.shape.neededCols));
  const bool dark = std::any_of(f.mechanics.begin(), f.mechanics.end(), [](auto& m) { return m == "darkness"; });
  if (dark && rp.hazardSteps * kStepsPerHazard < keys)
    out.push_back("the dark hides a hazard beside only " + std::to_string(rp.hazardSteps) + " of " +
                  std::to_string(keys) + " steps; at least 1 in " + std::to_string(kStepsPerHazard));

  if (!f.solve) return out;
  const int lastThird = count - (count + 2) / 3;
  if (f.number > lastThird && f.solve->states < kLastThirdStates)
    out.push_back(std::to_string(f.solve->states) + " search states; the last third need at least " +
                  std::to_string(kLastThirdStates));
  if (!d.needs.empty() && !f.featured) {
    out.push_back("the featured piece \"" + d.needs + "\" is not on the board");
  } else if (f.featured) {
    const SolveSummary& n = f.featured->neutral;
    const int nkeys = static_cast<int>(n.keys.size());
    if (n.status == SolveResult::Status::LimitReached)
      out.push_back("without " + d.needs + ": undecided within " + std::to_string(n.states) + " states");
    // A piece that helps must make the way a quarter longer when it is gone; one that only
    // hinders (a camera, an arrow) must make it a quarter longer while it is there.
    if (n.status == SolveResult::Status::Solved && nkeys * kLongerBy < keys * (kLongerBy + 1) &&
        keys * kLongerBy < nkeys * (kLongerBy + 1))
      out.push_back("without " + d.needs + " it takes " + std::to_string(nkeys) +
                    " keys, not a quarter more or less than " + std::to_string(keys));
    if (!f.featured->naiveFails) out.push_back("the route without " + d.needs + " also completes the level");
  }
  bool guided = false;
  for (const PieceResult& p : f.pieces) {
    const bool decoy = std::find(d.decoys.begin(), d.decoys.end(), p.name) != d.decoys.end();
    if (p.neutral.status == SolveResult::Status::LimitReached)
      out.push_back("without " + p.name + ": undecided within " + std::to_string(p.neutral.states) + " states");
    if (p.inert && !decoy) out.push_back(p.name + " is inert");
    if (!p.inert && decoy) out.push_back("the decoy " + p.name + " is needed after all");
    if (!p.inert && p.kind && ShowsInTheDark(*p.kind)) guided = true;
  }
  for (const std::string& decoy : d.decoys)
    if (std::none_of(f.pieces.begin(), f.pieces.end(), [&](const PieceResult& p) { return p.name == decoy; }))
      out.push_back("the decoy \"" + decoy + "\" is not a piece of the level");
  if (dark && !guided) out.push_back("nothing that shows in the dark is needed: a blind maze");
  return out;
}

std::vector<std::pair<int, std::string>> SetRuleBreaks(const std::vector<LevelFacts>& facts) {
  std::vector<std::pair<int, std::string>> out;
  std::map<std::string, int> ideas;
  std::map<std::pair<std::string, std::string>, std::vector<int>> pairs;
  std::set<std::string> seen;
  std::map<Corner, int> taught;
  for (const LevelFacts& f : facts) {
    const int n = f.number;
    if (!f.decl.idea.empty()) {
      const auto [at, fresh] = ideas.emplace(Lower(f.decl.idea), n);
      if (!fresh) out.push_back({n, "its idea is level " + std::to_string(at->second) + "'s"});
    }
    for (auto a = f.mechanics.begin(); a != f.mechanics.end(); ++a)
      for (auto b = std::next(a); b != f.mechanics.end(); ++b) {
        if (ImpliedPair(*a, *b)) continue;
        std::vector<int>& users = pairs[{*a, *b}];
        users.push_back(n);
        if (users.size() == kMaxPairLevels + 1) out.push_back({n, "the fourth level with both " + *a + " and " + *b});
      }
    // A mechanic's first level brings nothing else new, and of the known ones at most one that
    // gives the player something to do besides (besides those it implies).
    for (const std::string& m : f.mechanics) {
      if (seen.contains(m)) continue;
      std::vector<std::string> others;
      for (const std::string& other : f.mechanics) {
        if (other == m || ImpliedPair(m, other)) continue;
        if (!seen.contains(other) && other > m) out.push_back({n, "brings both " + m + " and " + other + " first"});
        if (seen.contains(other)) others.push_back(other);
      }
      if (others.size() > 1)
        out.push_back({n, "the first level with " + m + " also holds " + others[0] + " and " + others[1]});
    }
    seen.insert(f.mechanics.begin(), f.mechanics.end());
    for (const std::string& t : f.decl.teaches) {
      const auto c = CornerNamed(t);
      if (!c) {
        out.push_back({n, "teaches \"" + t + "\", which is no rule corner"});
      } else if (!f.replay.corners.contains(*c)) {
        out.push_back({n, "teaches " + t + " but its solution does not use it"});
      }
    }
    for (const Corner c : f.replay.corners) {
      const bool declares =
          std::find(f.decl.teaches.begin(), f.decl.teaches.end(), std::string(CornerName(c))) != f.decl.teaches.end();
      if (const auto t = taught.find(c); t != taught.end()) {
        if (declares)
          out.push_back(
              {n, "teaches " + std::string(CornerName(c)) + ", already taught by level " + std::to_string(t->second)});
        continue;
      }
      if (!declares) out.push_back({n, "needs " + std::string(CornerName(c)) + " before a level teaches it"});
      taught[c] = n;
    }
  }
  // The finale needs at least the median search of the ten levels before it.
  const int count = static_cast<int>(facts.size());
  if (count >= 11 && facts.back().solve) {
    std::vector<std::size_t> states;
    for (int i = count - 11; i < count - 1; ++i)
      if (facts[i].solve) states.push_back(facts[i].solve->states);
    if (states.size() == 10) {
      std::sort(states.begin(), states.end());
      const std::size_t median = (states[4] + states[5]) / 2;
      if (facts.back().solve->states < median)
        out.push_back({count, "the finale's " + std::to_string(facts.back().solve->states) +
                                  " search states are below the median " + std::to_string(median) +
                                  " of the ten levels before it"});
    }
  }
  return out;
}

}  // namespace zib
