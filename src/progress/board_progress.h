// Where the progress on a board file of the player's own is kept: apart from the game's own, in
// a folder beside the settings file, one settings file and one solutions file per board.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zib {

inline constexpr const char* BoardsFolderName = "boards";

// The board's name among the kept ones: 16 hexadecimal digits from its bytes. A board keeps its
// progress wherever it is copied to; a board whose levels were changed starts afresh, since the
// solutions kept for the old ones would not fit them.
std::string BoardKey(std::span<const std::uint8_t> boardBytes);

struct BoardProgressFiles {
  std::filesystem::path settings;   // GAME: HighLev, HighPwd, CurLev, CurPwd, as in the game's own
  std::filesystem::path solutions;  // as the game's own solutions file
};
BoardProgressFiles BoardProgressPaths(const std::filesystem::path& settingsFolder, const std::string& boardKey);

}  // namespace zib
