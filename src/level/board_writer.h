// Writing levels into the board file format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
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

namespace zib {

// The levels' titles are no part of the board file: they go in a small text file beside it, the
// board's name ending in .TTL (.ttl for a name in small letters), one "N Title" line per level
// that has a title, in UTF-8. A board without that file plays as well; its levels are untitled.
std::filesystem::path TitlesFileFor(const std::filesystem::path& board);
std::string WriteTitles(const std::vector<std::string>& titles);
// The titles of a titles file, by level number. Lines that do not fit are left out: a damaged
// file costs only the titles it garbles.
std::map<int, std::string> ReadTitles(std::string_view text);
inline constexpr std::size_t MaxTitlesFileBytes = 64 * 1024;
inline constexpr std::size_t MaxTitleBytes = 200;

}  // namespace zib
