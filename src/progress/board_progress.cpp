#include "progress/board_progress.h"

#include <cstdio>

namespace zib {

// FNV-1a: the name only tells boards apart; nothing depends on it being hard to forge, since a
// board that took another's name would only share that board's progress.
std::string BoardKey(std::span<const std::uint8_t> boardBytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint8_t b : boardBytes) {
    hash ^= b;
    hash *= 0x100000001b3u;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

BoardProgressFiles BoardProgressPaths(const std::filesystem::path& settingsFolder, const std::string& boardKey) {
  const std::filesystem::path folder = settingsFolder / BoardsFolderName;
  return {folder / (boardKey + ".ini"), folder / (boardKey + ".sol")};
}

}  // namespace zib
