/*
 * Finds a shortest walk by breadth-first search over squares, trying each arrow key with the real
 * rules on a copy of the game that records no events. Each reached square keeps the state the hero
 * had there, with the key and square it came from, so the key string is rebuilt backward from the
 * goal. A step counts only when it returns an empty script, loads or completes no level, and
 * changes nothing but position, previous square, target and view.
 */
#include "rules/walk.h"

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "rules/key_alphabet.h"

namespace zib {
namespace {

// Whether the turn from `before` to `after` moved the hero one square and changed nothing else:
// the view may scroll with him, and the squares the rules remember of the move may differ.
bool PlainStep(const GameState& before, const GameState& after) {
  if (before.ZibRow == after.ZibRow && before.ZibCol == after.ZibCol) return false;
  // The positional fields are copied back from before, so the byte comparison checks only what is
  // left.
  GameState same = after;
  same.ZibRow = before.ZibRow;
  same.ZibCol = before.ZibCol;
  same.PrevRow = before.PrevRow;
  same.PrevCol = before.PrevCol;
  same.TargetRow = before.TargetRow;
  same.TargetCol = before.TargetCol;
  same.ViewRow = before.ViewRow;
  same.ViewCol = before.ViewCol;
  // memcmp means something only if the type has no padding bytes, which this checks at compile
  // time.
  static_assert(std::has_unique_object_representations_v<GameState>, "compared byte for byte");
  return std::memcmp(&same, &before, sizeof(GameState)) == 0;
}

}  // namespace

std::optional<std::string> PlainWalk(const Game& g, int row, int col) {
  if (!g.InUsedArea(row, col)) return std::nullopt;
  if (g.ZibRow == row && g.ZibCol == col) return std::string();
  struct Reached {
    GameState state;
    int from = -1;  // the square it was reached from
    char key = 0;
  };
  std::vector<std::optional<Reached>> reached(static_cast<std::size_t>(BoardSide * BoardSide));
  const auto index = [](int r, int c) { return static_cast<int>(SquareIndex(r, c)); };
  const int start = index(g.ZibRow, g.ZibCol), goal = index(row, col);
  reached[static_cast<std::size_t>(start)] = Reached{g, -1, 0};
  std::deque<int> queue{start};
  Game trial = g;
  trial.recordEvents = false;  // only the state is looked at
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (const char key : {'^', 'v', '<', '>'}) {
      // Each of the four keys starts again from the state stored for this square, not from the
      // last trial.
      static_cast<GameState&>(trial) = reached[static_cast<std::size_t>(at)]->state;
      const std::uint32_t loads = trial.levelLoads, completed = trial.levelsCompleted;
      const std::optional<Script> script = PlayKey(trial, key);
      // No script at all, any event, a level load or a completion means the key did more than
      // walk.
      if (!script || !script->empty() || trial.levelLoads != loads || trial.levelsCompleted != completed) continue;
      if (!PlainStep(reached[static_cast<std::size_t>(at)]->state, trial)) continue;
      const int next = index(trial.ZibRow, trial.ZibCol);
      // In breadth-first order a square is first reached by a shortest walk, so later arrivals are
      // dropped.
      if (reached[static_cast<std::size_t>(next)]) continue;
      reached[static_cast<std::size_t>(next)] = Reached{trial, at, key};
      if (next == goal) {
        std::string keys;
        for (int i = goal; i != start; i = reached[static_cast<std::size_t>(i)]->from)
          keys.insert(keys.begin(), reached[static_cast<std::size_t>(i)]->key);
        return keys;
      }
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

}  // namespace zib
