/*
 * Answers hints, checks stored solutions against a board, and replays a known solution so that
 * later hints along it need no search. FindHint searches from the player's state and then from
 * ever earlier states, stopping at the first search that does not end in NoSolution. KnownWay
 * plays its keys once, keeping the state before each key; From finds the player's state among
 * those states and returns the keys still to come.
 */
#include "solver/hint.h"

#include "level/board_file.h"
#include "rules/history.h"
#include "rules/key_alphabet.h"

namespace zib {

Hint FindHint(std::span<const std::uint8_t> boardFile, std::span<const GameState> states, const SolveLimits& limits,
              const SolveWatcher& watch) {
  Hint hint;
  // From the player's state first, then ever further back: the nearest state that still has a
  // solution is the one to undo to.
  for (std::size_t back = 0; back < states.size(); ++back) {
    hint.search = SolveFrom(boardFile, states[states.size() - 1 - back], limits, watch);
    switch (hint.search.status) {
      case SolveResult::Status::Solved:
        hint.kind = back == 0 ? Hint::Kind::Move : Hint::Kind::Stuck;
        hint.keys = hint.search.keys;
        hint.back = static_cast<int>(back);
        return hint;
      // A search that gave up or was stopped ends the hint there: no earlier state is tried.
      case SolveResult::Status::LimitReached: hint.kind = Hint::Kind::LimitReached; return hint;
      case SolveResult::Status::Stopped: hint.kind = Hint::Kind::Stopped; return hint;
      case SolveResult::Status::NoSolution: break;
    }
  }
  hint.kind = Hint::Kind::None;
  return hint;
}

KnownWay::KnownWay(std::span<const std::uint8_t> boardFile, const GameState& from, const std::string& keys,
                   bool shortest)
    : shortest_(shortest) {
  MemoryBoard board(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end()));
  Game g(board);
  g.recordEvents = false;
  // Only the GameState part is replaced; the Game keeps its board and its event setting.
  static_cast<GameState&>(g) = from;
  for (const char k : keys) {
    states_.push_back(g);
    const std::optional<Script> ending = PlayKey(g, k);
    // A key outside the alphabet, or a key whose script is not empty (such as a fall), ends the
    // replay; keys_ stays empty, so no way is kept.
    if (!ending || !ending->empty()) break;
    if (g.levelsCompleted != 0) {
      // Kept only when the level completes on the last key. Example: "^^>" completing on its
      // second key is refused.
      if (states_.size() == keys.size()) keys_ = keys;
      break;
    }
  }
  if (keys_.empty()) states_.clear();
}

// The state at i is the one before key i, so the rest of the way starts at that key. A state found
// nowhere on the way answers nothing.
std::optional<std::string> KnownWay::From(const GameState& g) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (SameTracedState(states_[i], g)) return keys_.substr(i);
  return std::nullopt;
}

bool SolvesLevel(std::span<const std::uint8_t> boardFile, int level, std::string_view keys) {
  MemoryBoard board(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end()));
  Game g(board);
  g.recordEvents = false;
  try {
    CountLevels(g);
    // A level outside the counted range, or one whose start produces any script, is not solved.
    if (level < 1 || level > g.LevelCount || !StartLevel(g, level, level).empty()) return false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::uint32_t before = g.levelsCompleted;
      const std::optional<Script> s = PlayKey(g, keys[i]);
      if (!s || !s->empty()) return false;  // a key outside the alphabet, or a fatal ending
      // Completing before the last key is also a failure, since keys would remain unplayed.
      if (g.levelsCompleted != before) return i + 1 == keys.size();
    }
  } catch (const std::exception&) {  // a board that cannot be read solves nothing
  }
  return false;
}

}  // namespace zib
