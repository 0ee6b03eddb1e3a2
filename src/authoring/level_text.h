// Levels as readable text: one file per level, a few header lines and the board drawn
// one character per square. levels/README.md describes the format for level authors.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_writer.h"

namespace zib {

// A level text is some 1,500 bytes; this leaves room for long comments and nothing unreasonable.
inline constexpr std::size_t MaxLevelTextBytes = 256 * 1024;

// A refusal of the text, already worded "file:line[:col]: what", with its place: the line and
// column (0 when none is named) and the field it concerns. The field is the keyword of its header
// line (kind, dark, carry, mode, view, message, let, or an unknown word), or board (the board's
// shape), square, hero, file (a file that cannot be read) or folder (the folder of levels).
class LevelTextError : public std::runtime_error {
 public:
  LevelTextError(const std::string& file, int line, int col, std::string field, const std::string& what);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int col() const { return col_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_;
  int line_;
  int col_;
  std::string field_;
};

// Where each board row was drawn, so that a fault of a square can name its place in the text.
struct ParsedLevel {
  StoredLevel level;
  std::string title;                    // the first comment line, if any
  int firstBoardLine = 0;               // text line of board row 1
  std::vector<int> rowLines;            // text line of each board row
  std::map<std::string, int> keyLines;  // text line of each header keyword
};

// Reads one level. Never trusts the text: every refusal is a LevelTextError.
ParsedLevel ParseLevelText(std::string_view text, const std::string& fileName);

// The text of a stored level; ParseLevelText gives back the same header, squares and message.
// Throws std::runtime_error for a level the text cannot hold (too many unusual codes, a
// board size outside 15 to 30, the hero off the board).
std::string WriteLevelText(const StoredLevel& level, const std::string& title);

// The level files of a folder (*.lvl, anything but a folder), in play order: sorted by file name.
std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& dir);

// Parses every level file of the folder and numbers the levels 1, 2, ...; refuses text errors
// and levels that are not well-formed, each with file, line and column.
struct CompiledLevels {
  std::vector<StoredLevel> levels;
  std::vector<std::string> titles;     // of each level, as its first comment line says
  std::vector<LevelTextError> faults;  // empty when every level is good
  std::vector<std::string> errors;     // the faults' texts, in the same order
};
CompiledLevels CompileLevelDir(const std::filesystem::path& dir);

}  // namespace zib
