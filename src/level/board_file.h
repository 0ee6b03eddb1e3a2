// The board file: a table of signed 16-bit level offsets, then the level records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "level/level.h"

namespace zib {

inline constexpr const char* BoardFileName = "SPRNGZIB.BRD";
// Offsets are below 32768, and a record with its message is at most 962 bytes long.
inline constexpr std::size_t MaxBoardFileBytes = 32768 + LevelRecordSize + LevelMessageSize;

// Where LoadLevel gets the board file's bytes from. The game reads the file afresh on
// every load, so a restart sees the file as it is now; the solver keeps it in memory.
class BoardSource {
 public:
  virtual ~BoardSource() = default;
  virtual std::span<const std::uint8_t> Read() = 0;  // throws BoardError when unreadable
};

class MemoryBoard : public BoardSource {
 public:
  explicit MemoryBoard(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::span<const std::uint8_t> Read() override { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class FileBoard : public BoardSource {
 public:
  explicit FileBoard(std::filesystem::path path) : path_(std::move(path)) {}
  std::span<const std::uint8_t> Read() override;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::vector<std::uint8_t> buffer_;
};

// How a stored level's bytes lie in the file, as far as they could be read.
enum class LayoutFault {
  None,
  TableCut,           // the table of levels ends before this level's entry
  OffsetNotPositive,  // the entry is 0 or negative
  HeaderCut,          // the file ends before the 12-byte header
  SizeOutside,        // RowCount or ColCount is outside 15 to 30
  SquaresCut,         // the file ends inside the squares
  MessageCut,         // the file ends inside the 50-byte message of a kind 1 or 3 level
};
struct StoredLayout {
  int offset = 0;
  LayoutFault fault = LayoutFault::None;
  std::size_t messageAt = 0;  // where the message lies, for a level that has one
};

// The one reader of a stored level, for the game and the tools. Reads the level at `position`
// (from 1) over `rec`: first straight over the whole record, as far as the file goes (what the
// file lacks keeps its old value), then the squares of the used area row by row. Stops at the
// first fault of the layout; the record then holds what was read so far.
StoredLayout ReadStoredLevel(std::span<const std::uint8_t> file, int position, LevelRecord& rec);

// Sets LevelCount from the offset table. Refuses a file without a playable level.
void CountLevels(GameState& g, std::span<const std::uint8_t> file);

// Loads level LevelNumber into the record. A level that is not well-formed, or that the
// file does not hold in full, is refused with BoardError and the state is left unchanged.
void LoadLevel(GameState& g, std::span<const std::uint8_t> file);

// What a fault of a stored level concerns: its size, its view, the hero's square, the carried
// items, the switch mode, or one square of its board.
enum class LevelField { Size, View, Hero, Carried, SwitchMode, Square };

// One fault of a stored level; row and col are the square's (the hero's for Hero), else 0.
struct LevelFault {
  int row = 0;
  int col = 0;
  std::string what;
  LevelField field = LevelField::Square;
};

// Every condition of a well-formed level, except that the stored level number may
// differ from its position in the table.
std::vector<LevelFault> FindFaults(const LevelRecord& rec);

}  // namespace zib
