// Every level of a board file read as stored, faults and all, for check and decompile.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

}  // namespace zib
