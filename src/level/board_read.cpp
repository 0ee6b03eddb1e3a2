/*
 * Reads every level of a board file for the tool's check without stopping at a damaged one.
 * ReadFileContents counts the levels, then reads each with ReadStoredLevel; a layout fault becomes
 * a problem and leaves the level marked unreadable. CheckFaults adds the record's faults from
 * FindFaults plus a mismatched stored number, and BoardFaults prefixes each with its level's
 * position.
 */
#include "level/board_read.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "level/board_file.h"
#include "level/errors.h"
#include "level/file_io.h"

namespace zib {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadRegularFile(path, MaxBoardFileBytes);
  } catch (const FileReadError& e) {
    throw BoardError(e.what());
  }
  return {bytes.begin(), bytes.end()};
}

FileContents ReadFileContents(std::span<const std::uint8_t> bytes) {
  // A scratch state is used only to get the count. CountLevels throws BoardError when the table
  // holds no level.
  GameState counted;
  CountLevels(counted, bytes);
  FileContents out;
  out.levelCount = counted.LevelCount;
  for (int k = 1; k <= out.levelCount; ++k) {
    FileLevel fl;
    fl.position = k;
    LevelRecord& rec = fl.level.record;
    const StoredLayout layout = ReadStoredLevel(bytes, k, rec);
    fl.offset = layout.offset;
    // Stores a copy of the level as it stands, still unreadable, with the problem. The caller then
    // moves on to the next level.
    auto fail = [&](std::string what) {
      fl.problems.push_back(std::move(what));
      out.levels.push_back(fl);
    };
    switch (layout.fault) {
      case LayoutFault::None: break;
      case LayoutFault::TableCut:
      case LayoutFault::OffsetNotPositive:
      case LayoutFault::HeaderCut:
        fail("offset " + std::to_string(fl.offset) + " does not lead to a level header inside the file");
        continue;
      case LayoutFault::SizeOutside:
        fail("its size " + std::to_string(rec.RowCount) + " by " + std::to_string(rec.ColCount) +
             " is outside 15 to 30 each way");
        continue;
      case LayoutFault::SquaresCut: fail("the file ends inside its squares"); continue;
      case LayoutFault::MessageCut: fail("the file ends inside its message"); continue;
    }
    // Only the used area is the level's: the straight read brought whatever follows it too.
    for (int r = 1; r <= BoardSide; ++r)
      for (int c = 1; c <= BoardSide; ++c)
        if (r > rec.RowCount || c > rec.ColCount) rec.Board[SquareIndex(r, c)] = cell::Floor;
    if (HasMessage(rec.LevelKind)) {
      // The message block is a length byte followed by text. A length above 49 is reported, and
      // the text is clipped to 49 bytes, so n = 60 reads 49. The layout check keeps both within
      // the file.
      const std::size_t n = bytes[layout.messageAt];
      if (n > LevelMessageSize - 1)
        fl.problems.push_back("its message's length byte " + std::to_string(n) + " is above 49");
      fl.level.message.assign(reinterpret_cast<const char*>(bytes.data()) + layout.messageAt + 1,
                              std::min<std::size_t>(n, LevelMessageSize - 1));
    }
    fl.readable = true;
    out.levels.push_back(fl);
  }
  return out;
}

std::string CheckFaultText(const LevelFault& f) {
  if (f.field != LevelField::Square) return f.what;
  return "square (" + std::to_string(f.row) + ", " + std::to_string(f.col) + "): " + f.what;
}

std::vector<std::string> CheckFaults(const FileLevel& level) {
  std::vector<std::string> faults = level.problems;
  // An unreadable record is only partly read, so its fields are not checked.
  if (!level.readable) return faults;
  const LevelRecord& r = level.level.record;
  // The stored number is the one condition FindFaults leaves out.
  if (r.LevelNumber != level.position)
    faults.push_back("its stored level number is " + std::to_string(r.LevelNumber) + ", not " +
                     std::to_string(level.position));
  for (const LevelFault& f : FindFaults(r)) faults.push_back(CheckFaultText(f));
  return faults;
}

std::vector<std::string> BoardFaults(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> all;
  for (const FileLevel& level : ReadFileContents(bytes).levels)
    for (const std::string& f : CheckFaults(level)) all.push_back("level " + std::to_string(level.position) + ": " + f);
  return all;
}

}  // namespace zib
