// Writing levels into the board file format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"

namespace zib {

// A level as stored: the header fields and the squares of its used area (stride 30 in
// Board), and its message for kinds 1 and 3 (at most 49 bytes, Latin-1).
struct StoredLevel {
  LevelRecord record;
  std::string message;
};

// The most levels a board file's table holds.
inline constexpr int MaxSetLevels = 98;

// The offset table (one offset per level, one further positive word, a zero word),
// then each level's header, squares and, for kinds 1 and 3, its 50-byte message.
std::vector<std::uint8_t> WriteBoardFile(const std::vector<StoredLevel>& levels);

}  // namespace zib
