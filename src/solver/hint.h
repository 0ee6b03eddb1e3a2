// Hints from wherever the player stands: the next key of a shortest solution, or how many steps
// back the level can still be solved.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solver/solver.h"

namespace zib {

struct Hint {
  enum class Kind {
    Move,   // keys: a solution from the player's state (search.shortest: a shortest one); its first key is the hint
    Stuck,  // no solution from the state; keys: one from the state `back` steps back
    None,   // not even the level's entry state has a solution
    LimitReached,  // a search gave up; search.limit says which limit
    Stopped,       // the watcher stopped a search
  };
  Kind kind = Kind::None;
  std::string keys;
  int back = 0;
  SolveResult search;  // the last search made
};

// `states` is the level's history up to the player's state: the state the level was entered
// in first, the player's state last.
Hint FindHint(std::span<const std::uint8_t> boardFile, std::span<const GameState> states,
              const SolveLimits& limits = {}, const SolveWatcher& watch = {});

// Whether the keys, played from the start of the level, complete it with their last key (and
// not before): a solution kept from an older board, or written by hand, may not.
bool SolvesLevel(std::span<const std::uint8_t> boardFile, int level, std::string_view keys);

// A solution found before, with every state along it. The rest of a way is a way from where it
// has got to (and the rest of a shortest way a shortest one), so a player who stands on it needs
// no new search.
class KnownWay {
 public:
  KnownWay() = default;
  // Plays `keys` from `from`; keys that do not complete the level from there leave it empty.
  KnownWay(std::span<const std::uint8_t> boardFile, const GameState& from, const std::string& keys,
           bool shortest = true);

  // The rest of the way from a state on it, or nothing for a state off it.
  std::optional<std::string> From(const GameState& g) const;
  bool empty() const { return keys_.empty(); }
  bool shortest() const { return shortest_; }  // a shortest way, as the search that found it knew

 private:
  std::vector<GameState> states_;  // before each key
  std::string keys_;
  bool shortest_ = true;
};

}  // namespace zib
