// Traps and choices along a solution, by searching on from the states its other moves reach.
#include "authoring/decisions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "authoring/replay.h"
#include "rules/key_alphabet.h"
#include "rules/rules.h"

namespace zib {
namespace {

// The state a player sees and acts on: the board, the hero, the hands and the walls' beat.
bool SameState(const Game& a, const Game& b) {
  return a.Board == b.Board && a.ZibRow == b.ZibRow && a.ZibCol == b.ZibCol && a.CarryingBomb == b.CarryingBomb &&
         a.CarryingSwitch == b.CarryingSwitch && a.SwitchMode == b.SwitchMode && a.WallTick == b.WallTick &&
         a.WaitTicks == b.WaitTicks;
}

char Reverse(char k) {
  switch (k) {
    case '^': return 'v';
    case 'v': return '^';
    case '<': return '>';
    default: return '<';
  }
}

// One key on a copy; counts what it did.
struct Step {
  Game after;
  bool completed = false;
  bool restarted = false;
  bool fatal = false;
};
Step Play(const Game& from, char k) {
  Step s{from};
  const std::uint32_t done = from.levelsCompleted, loads = from.levelLoads;
  const Script script = PlayKey(s.after, k).value_or(Script{});
  s.fatal = !script.empty() && script.back().kind == Event::Kind::Fatal;
  s.completed = s.after.levelsCompleted != done;
  s.restarted = !s.completed && s.after.levelLoads != loads;
  return s;
}

// Nothing changed but where the self-moving walls stand: each square that differs holds floor
// or a moving wall before and after. A wall that crushed something has changed the board.
bool OnlyWallsMoved(const Game& before, const Game& after) {
  const auto free = [](CellCode c) { return c == cell::Floor || IsMovingWall(c); };
  for (int r = 1; r <= before.RowCount; ++r)
    for (int c = 1; c <= before.ColCount; ++c) {
      const CellCode was = before.Sq(r, c), now = after.Sq(r, c);
      if (was != now && !(free(was) && free(now))) return false;
    }
  return true;
}

// The other move changed a square that neither stayed as it was nor became what the way's own
// move made it: it pushed, blasted or turned something (the walls' own beat changes both alike).
bool BoardActs(const Game& here, const Game& next, const Game& other) {
  for (int r = 1; r <= here.RowCount; ++r)
    for (int c = 1; c <= here.ColCount; ++c) {
      const CellCode now = other.Sq(r, c);
      if (now != here.Sq(r, c) && now != next.Sq(r, c)) return true;
    }
  return false;
}

// Back where the walk began, with the board and hands as they were; where the walls move by
// themselves they may have moved on, and a player can wait for their beat again.
bool WalkedBack(const Game& here, const Step& back) {
  if (back.fatal || back.restarted || back.completed) return false;
  const Game& g = back.after;
  if (g.ZibRow != here.ZibRow || g.ZibCol != here.ZibCol || g.CarryingBomb != here.CarryingBomb ||
      g.CarryingSwitch != here.CarryingSwitch || g.SwitchMode != here.SwitchMode)
    return false;
  return HasMovingWalls(here.LevelKind) ? OnlyWallsMoved(here, g) : SameState(g, here);
}

}  // namespace

Decisions CountDecisions(const StoredLevel& level, const std::string& keys, std::size_t cap,
                         const SolveWatcher& watch) {
  Decisions out;
  const std::vector<std::uint8_t> file = OneLevelFile(level);
  MemoryBoard board(file);
  Game g(board);
  g.recordEvents = false;
  StartLevel(g, 1, 1);
  std::vector<Game> path = {g};
  for (const char k : keys) {
    Step s = Play(path.back(), k);
    if (s.completed || s.fatal || s.restarted) break;
    path.push_back(s.after);
  }
  const auto onPath = [&](const Game& t) {
    return std::any_of(path.begin(), path.end(), [&](const Game& p) { return SameState(p, t); });
  };
  SolveLimits limits;
  limits.maxStates = cap;
  for (std::size_t i = 0; i < path.size() && i < keys.size(); ++i) {
    const Game& here = path[i];
    const Game& next = i + 1 < path.size() ? path[i + 1] : here;
    bool trap = false, choice = false;
    for (const char k : {'^', 'v', '<', '>'}) {
      if (k == keys[i]) continue;
      const Step s = Play(here, k);
      if (s.fatal || s.restarted || SameState(s.after, here)) continue;
      const bool acts = s.completed || BoardActs(here, next, s.after) || s.after.CarryingBomb != here.CarryingBomb ||
                        s.after.CarryingSwitch != here.CarryingSwitch ||
                        std::abs(s.after.ZibRow - here.ZibRow) + std::abs(s.after.ZibCol - here.ZibCol) > 1;
      bool solvable = s.completed || onPath(s.after);
      if (!solvable && !acts) solvable = WalkedBack(here, Play(s.after, Reverse(k)));
      if (!solvable) {
        const SolveResult r = SolveFrom(file, s.after, limits, watch);
        if (r.status == SolveResult::Status::LimitReached || r.status == SolveResult::Status::Stopped) {
          ++out.undecided;
          continue;
        }
        solvable = r.status == SolveResult::Status::Solved;
        if (!solvable) trap = true;
      }
      if (solvable && acts) choice = true;
    }
    out.traps += trap;
    out.choices += choice;
  }
  return out;
}

}  // namespace zib
