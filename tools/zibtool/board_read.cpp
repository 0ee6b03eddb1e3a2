/*
 * Reads a board file into bytes and splits those bytes into one result per level, keeping every
 * level, readable or not, with its problems listed in words. ReadWholeFile caps the read at
 * MaxBoardFileBytes and turns a read failure into a BoardError. ReadFileContents takes the level
 * count from CountLevels, then for each level k reads a 16-bit offset from a table at the start of
 * the file. It then reads the header at that offset, the squares row by row and, for some kinds, a
 * message. The first failed check records the level as unreadable and skips the checks after it.
 */
#include "board_read.h"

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
  GameState counted;
  CountLevels(counted, bytes);
  FileContents out;
  out.levelCount = counted.LevelCount;
  for (int k = 1; k <= out.levelCount; ++k) {
    FileLevel fl;
    fl.position = k;
    // Each table entry is two bytes, so level k's entry starts at byte 2k-2: level 3 reads bytes 4
    // and 5.
    const std::size_t entry = 2 * static_cast<std::size_t>(k) - 2;
    // Low byte first; going through uint16 to int16 makes a set high bit negative, so bytes 0x00,
    // 0x80 give -32768, which the check below refuses.
    fl.offset = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[entry] | (bytes[entry + 1] << 8)));
    // Pushes a copy of fl as it stands, so a failed level still holds its place, position and
    // offset in the list; each call must be followed by continue.
    auto fail = [&](std::string what) {
      fl.problems.push_back(std::move(what));
      out.levels.push_back(fl);
    };
    const auto start = static_cast<std::size_t>(fl.offset);
    // The sign test comes first, so a negative offset never reaches the size comparison as a huge
    // unsigned start.
    if (fl.offset <= 0 || start + LevelHeaderSize > bytes.size()) {
      fail("offset " + std::to_string(fl.offset) + " does not lead to a level header inside the file");
      continue;
    }
    LevelRecord& rec = fl.level.record;
    // Copies the raw header bytes straight over the start of the record, so the record's layout
    // must match the file's header byte for byte.
    std::memcpy(static_cast<void*>(&rec), bytes.data() + start, LevelHeaderSize);
    if (rec.RowCount < ViewSide || rec.RowCount > BoardSide || rec.ColCount < ViewSide || rec.ColCount > BoardSide) {
      fail("its size " + std::to_string(rec.RowCount) + " by " + std::to_string(rec.ColCount) +
           " is outside 15 to 30 each way");
      continue;
    }
    std::size_t pos = start + LevelHeaderSize;
    // The product is taken in size_t, so 30 by 30 squares need 900 bytes after the header.
    if (pos + std::size_t{rec.RowCount} * rec.ColCount > bytes.size()) {
      fail("the file ends inside its squares");
      continue;
    }
    // Squares are one byte each, row after row, placed at SquareIndex with rows and columns
    // counted from 1.
    for (int r = 1; r <= rec.RowCount; ++r)
      for (int c = 1; c <= rec.ColCount; ++c) rec.Board[SquareIndex(r, c)] = bytes[pos++];
    // Only kinds 1 and 3 carry a message: a block of LevelMessageSize bytes, a length byte and
    // then the text.
    if (rec.LevelKind == 1 || rec.LevelKind == 3) {
      if (pos + LevelMessageSize > bytes.size()) {
        fail("the file ends inside its message");
        continue;
      }
      const std::size_t n = bytes[pos];
      // A length that is too long is a problem but not a failure: the level stays readable, with
      // its text cut to LevelMessageSize - 1 bytes.
      if (n > LevelMessageSize - 1)
        fl.problems.push_back("its message's length byte " + std::to_string(n) + " is above 49");
      fl.level.message.assign(reinterpret_cast<const char*>(bytes.data()) + pos + 1,
                              std::min<std::size_t>(n, LevelMessageSize - 1));
    }
    // Readable can still come with problems, such as the message length above.
    fl.readable = true;
    out.levels.push_back(fl);
  }
  return out;
}

}  // namespace zib
