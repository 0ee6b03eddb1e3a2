// The way the hero walks to a square the player clicks: plain steps only, each one a turn of the
// rules that changes nothing but where the hero stands (and the view that follows him).
#pragma once

#include <optional>
#include <string>

#include "rules/game.h"

namespace zib {

// The arrow keys (in the trace alphabet) of a shortest walk from where the hero stands to square
// (row, col); empty when he is there already; nothing when no walk of plain steps leads there.
// Every step is tried with the rules themselves, so a push, a pick-up, an arrow turned, a
// teleport, a fall, a camera's catch or a moving wall's tick is never part of a walk.
std::optional<std::string> PlainWalk(const Game& g, int row, int col);

}  // namespace zib
