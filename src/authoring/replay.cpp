// The replay of a solution: each key played on the game as the window plays it, the state
// before and after compared to count what the key did and to see the rule corners it used.
#include "authoring/replay.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "display/sprites.h"
#include "level/destinations.h"
#include "rules/key_alphabet.h"
#include "rules/rules.h"

namespace zib {

std::vector<std::uint8_t> OneLevelFile(const StoredLevel& level) {
  StoredLevel one = level;
  one.record.LevelNumber = 1;
  return WriteBoardFile({one});
}

namespace {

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

}  // namespace

std::string_view CornerName(Corner c) {
  switch (c) {
    case Corner::TeleportOnto: return "teleport-onto";
    case Corner::PushOnto: return "push-onto";
    case Corner::BridgeSide: return "bridge-side";
    case Corner::ViewSight: return "view-sight";
    case Corner::Crush: return "crush";
    case Corner::SealInView: return "seal-in-view";
    case Corner::Wait: return "wait";
  }
  return {};
}

std::optional<Corner> CornerNamed(std::string_view name) {
  for (Corner c : {Corner::TeleportOnto, Corner::PushOnto, Corner::BridgeSide, Corner::ViewSight, Corner::Crush,
                   Corner::SealInView, Corner::Wait})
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
    if (everyTurn && IsArrowKey(k) && moved == 0 && !boardActs && !HandsDiffer(before, g))
      out.corners.insert(Corner::Wait);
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

}  // namespace zib
