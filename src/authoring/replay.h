// A solution replayed through the engine, key by key: what it changes, where it goes, and the
// rule corners it leans on.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "level/board_writer.h"

namespace zib {

// Rule corners a solution can lean on, found by replaying it.
enum class Corner {
  TeleportOnto,  // teleported onto a hole, wall, object, item or teleporter, and stands there
  PushOnto,      // after a push, stands on what lay under the object: a hole, a hidden item, ...
  BridgeSide,    // after a push, stands on a bridge entered across it
  ViewSight,     // in line with a camera that would see him but lies outside the view
  Crush,         // a moving wall lands on something that is not floor and destroys it
  SealInView,    // a teleport on a sealing level that moves the view, and so seals nothing
  Wait,          // an arrow key into a wall (or against an arrow) that lets the moving walls take a turn
};
std::string_view CornerName(Corner c);  // "teleport-onto", ...
std::optional<Corner> CornerNamed(std::string_view name);

// What a key string does to a level.
struct Replay {
  bool completed = false;
  int keys = 0;
  int acts = 0;          // keys that change the board or the hands: push, pick-up, blast, turn, teleport, wait
  int longestCycle = 0;  // repetitions of the longest run of two alternating keys ("<><><>" is 3)
  int visited = 0;       // distinct squares the hero stood on
  int open = 0;          // squares of the level that are not wall, camera or hole
  int hazardSteps = 0;   // dark levels: steps where another arrow key enters a square the dark hides
                         // and ends the try (a fall, an alarm) or carries the hero off
  std::set<Corner> corners;
};
Replay ReplayKeys(const StoredLevel& level, std::string_view keys);

// The level alone in a board file, as its level 1: how the replay and the searches play it.
std::vector<std::uint8_t> OneLevelFile(const StoredLevel& level);

}  // namespace zib
