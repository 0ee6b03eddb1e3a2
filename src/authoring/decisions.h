// How many decisions a solution takes: at each state on its way, the moves a player could make
// instead, and whether the level can still be completed after them.
#pragma once

#include <cstddef>
#include <string>

#include "level/board_writer.h"
#include "solver/solver.h"

namespace zib {

struct Decisions {
  int traps = 0;      // states on the way with a move after which the level can no longer be completed
  int choices = 0;    // states on the way with another move that acts and still leaves a way through
  int undecided = 0;  // moves whose search reached the cap: counted neither way
};

// Replays keys (a solution) and tries the other arrow keys at every state on the way. A move
// that only walks and can be walked back leads nowhere new; a fall or a catch starts the level
// again and traps nobody. Each other move is searched to at most cap states.
Decisions CountDecisions(const StoredLevel& level, const std::string& keys, std::size_t cap,
                         const SolveWatcher& watch = {});

}  // namespace zib
