// Every level of a board file read as stored, faults and all: for the tool's check and decompile,
// and for the game, which plays no board file that the check refuses.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/board_file.h"
#include "level/board_writer.h"

namespace zib {

struct FileLevel {
  int position = 0;  // its place in the table of levels, from 1
  int offset = 0;
  bool readable = false;  // header and squares (and message) lie within the file and fit the board
  StoredLevel level;
  std::vector<std::string> problems;  // how the stored bytes break the file's layout
};

struct FileContents {
  int levelCount = 0;
  std::vector<FileLevel> levels;
};

// Throws BoardError when the file holds no table of levels at all.
FileContents ReadFileContents(std::span<const std::uint8_t> bytes);

// The whole file, a regular one no larger than a board file can be, or BoardError.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// One fault of a level's record in the check's words, its square first where it has one.
std::string CheckFaultText(const LevelFault& f);

// The level's faults in the check's words ("square (3, 4): ..."); none for a well-formed level.
std::vector<std::string> CheckFaults(const FileLevel& level);

// Every fault of the file, each "level N: fault", as the check lists them; empty when every level
// is well-formed. Throws BoardError when the file holds no table of levels at all.
std::vector<std::string> BoardFaults(std::span<const std::uint8_t> bytes);

}  // namespace zib
