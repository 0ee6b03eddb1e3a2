// Counting and loading levels, with every check that keeps a damaged file from
// steering the engine outside its arrays.
#include "level/board_file.h"

#include <algorithm>
#include <cstring>

#include "level/destinations.h"
#include "level/errors.h"
#include "level/file_io.h"

namespace zib {
namespace {

// Reads a little-endian word and sign-extends it through int16_t, so the bytes 0xFF 0xFF give -1;
// the caller must make sure pos + 1 lies inside the file.
int Word(std::span<const std::uint8_t> file, std::size_t pos) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(file[pos] | (file[pos + 1] << 8)));
}

std::string LevelName(int level) { return "Level " + std::to_string(level); }

}  // namespace

// The returned span points into buffer_ and stays valid until the next Read or until the object is
// destroyed.
std::span<const std::uint8_t> FileBoard::Read() {
  std::string bytes;
  try {
    bytes = ReadRegularFile(path_, MaxBoardFileBytes);
  } catch (const FileReadError& e) {
    throw BoardError("Cannot read the board file " + path_.string() + ": " + e.reason() + ".");
  }
  buffer_.assign(bytes.begin(), bytes.end());
  return buffer_;
}

// Each word is read only after counter is raised, so the scan stops on the first word that is not
// positive. With the words o1, close, 0, the counter is 1, then 2, then 3, and the count is 1.
// When the table starts with a non-positive word, or has one as its second word, the counter stays
// below 3 and the file is refused.
void CountLevels(GameState& g, std::span<const std::uint8_t> file) {
  int counter = 0;
  int w = 200;
  std::size_t pos = 0;
  while (w > 0) {
    ++counter;
    if (counter == 100) break;  // the 100th word ends the scan whatever it holds
    if (pos + 2 > file.size()) throw BoardError("The board file ends inside its table of levels.");
    w = Word(file, pos);
    pos += 2;
  }
  // Subtracting 2 leaves out the non-positive word that stopped the scan and the positive word
  // before it. The 100-word cap therefore allows at most 98 levels. A negative count is never
  // stored, because the check below throws first.
  const auto count = static_cast<std::uint8_t>(counter - 2);
  if (counter < 3) throw BoardError("The board file holds no level: its table of levels is empty.");
  g.LevelCount = count;
}

std::vector<LevelFault> FindFaults(const LevelRecord& rec) {
  std::vector<LevelFault> faults;
  auto fault = [&](LevelField field, int r, int c, std::string what) {
    faults.push_back({r, c, std::move(what), field});
  };
  const int rows = rec.RowCount;
  const int cols = rec.ColCount;
  if (rows < ViewSide || rows > BoardSide)
    fault(LevelField::Size, 0, 0, "RowCount " + std::to_string(rows) + " is outside 15 to 30");
  if (cols < ViewSide || cols > BoardSide)
    fault(LevelField::Size, 0, 0, "ColCount " + std::to_string(cols) + " is outside 15 to 30");
  // The view limits and the square loop depend on a sound size, so a size fault ends the checks
  // here.
  if (!faults.empty()) return faults;

  // The 15-square view covers ViewRow to ViewRow + 14. For 20 rows, ViewRow may be 1 to 6.
  if (rec.ViewRow < 1 || rec.ViewRow > rows - 14)
    fault(LevelField::View, 0, 0,
          "ViewRow " + std::to_string(rec.ViewRow) + " is outside 1 to " + std::to_string(rows - 14));
  if (rec.ViewCol < 1 || rec.ViewCol > cols - 14)
    fault(LevelField::View, 0, 0,
          "ViewCol " + std::to_string(rec.ViewCol) + " is outside 1 to " + std::to_string(cols - 14));
  const int zr = rec.ZibRow;
  const int zc = rec.ZibCol;
  auto hero = [&] { return "the hero's square (" + std::to_string(zr) + ", " + std::to_string(zc) + ")"; };
  // The hero gets at most one fault: the view test runs only when his square lies inside the used
  // area.
  if (zr < 1 || zr > rows || zc < 1 || zc > cols)
    fault(LevelField::Hero, zr, zc, hero() + " lies outside the used area");
  else if (zr < rec.ViewRow || zr > rec.ViewRow + 14 || zc < rec.ViewCol || zc > rec.ViewCol + 14)
    fault(LevelField::Hero, zr, zc, hero() + " lies outside the view");
  auto flag = [&](LevelField field, const char* name, int v) {
    if (v > 1) fault(field, 0, 0, std::string(name) + " is " + std::to_string(v) + ", not 0 or 1");
  };
  flag(LevelField::Carried, "CarryingBomb", rec.CarryingBomb);
  flag(LevelField::Carried, "CarryingSwitch", rec.CarryingSwitch);
  flag(LevelField::SwitchMode, "SwitchMode", rec.SwitchMode);

  auto inside = [&](int r, int c) { return r >= 1 && r <= rows && c >= 1 && c <= cols; };
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const CellCode code = rec.Board[SquareIndex(r, c)];
      if (code < cell::TeleporterFirst) continue;  // the plain squares and objects: always sound
      if (!HasMeaning(code)) {
        fault(LevelField::Square, r, c, "cell code " + std::to_string(code) + " has no meaning");
      } else if (IsMovingWall(code)) {
        // A moving wall is checked one step ahead in its own direction, and that square must lie
        // inside the used area.
        const Step s = DirectionStep(WallDirection(code));
        if (!inside(r + s.dr, c + s.dc))
          fault(LevelField::Square, r, c, "moving wall " + std::to_string(code) + " would leave the used area");
      } else if (IsTeleporter(code)) {
        const int tr = TeleportRow(code);
        const int tc = TeleportCol(code);
        if (!inside(tr, tc))
          fault(LevelField::Square, r, c,
                "teleporter " + std::to_string(code) + " leads to (" + std::to_string(tr) + ", " + std::to_string(tc) +
                    "), outside the used area");
      }
    }
  }
  return faults;
}

StoredLayout ReadStoredLevel(std::span<const std::uint8_t> file, int position, LevelRecord& rec) {
  StoredLayout out;
  // Table entries are words from byte 0, so position 3 reads bytes 4 and 5.
  const std::size_t entry = 2 * static_cast<std::size_t>(position) - 2;
  if (entry + 2 > file.size()) {
    out.fault = LayoutFault::TableCut;
    return out;
  }
  out.offset = Word(file, entry);
  if (out.offset <= 0) {
    out.fault = LayoutFault::OffsetNotPositive;
    return out;
  }
  const auto start = static_cast<std::size_t>(out.offset);
  if (start + LevelHeaderSize > file.size()) {
    out.fault = LayoutFault::HeaderCut;
    return out;
  }
  std::memcpy(&rec, file.data() + start, std::min(LevelRecordSize, file.size() - start));
  if (rec.RowCount < ViewSide || rec.RowCount > BoardSide || rec.ColCount < ViewSide || rec.ColCount > BoardSide) {
    out.fault = LayoutFault::SizeOutside;
    return out;
  }
  const std::size_t rows = rec.RowCount, cols = rec.ColCount;
  std::size_t pos = start + LevelHeaderSize;
  // The squares are stored densely, rows × cols bytes after the header. A 20 × 18 level needs 360
  // bytes there.
  if (pos + rows * cols > file.size()) {
    out.fault = LayoutFault::SquaresCut;
    return out;
  }
  // Stored row by row without the stride of 30.
  for (std::size_t r = 1; r <= rows; ++r, pos += cols)
    std::memcpy(&rec.Board[SquareIndex(static_cast<int>(r), 1)], file.data() + pos, cols);
  // messageAt is set even for a level without a message. Only kinds that have one are checked
  // against the file's end.
  out.messageAt = pos;
  if (HasMessage(rec.LevelKind) && pos + LevelMessageSize > file.size()) out.fault = LayoutFault::MessageCut;
  return out;
}

void LoadLevel(GameState& g, std::span<const std::uint8_t> file) {
  const int level = g.LevelNumber;
  const std::string name = LevelName(level);
  if (level < 1 || level > g.LevelCount)
    throw BoardError(name + " does not exist: the board file holds levels 1 to " + std::to_string(g.LevelCount) + ".");

  // The load works on a copy of the current record, so bytes the file lacks keep the current
  // level's values. Nothing in g changes until every check below passes.
  LevelRecord rec = g.Record();
  const StoredLayout layout = ReadStoredLevel(file, level, rec);
  const auto faults = [&] { return FindFaults(rec); };
  switch (layout.fault) {
    case LayoutFault::None: break;
    case LayoutFault::TableCut: throw BoardError(name + ": the board file ends inside its table of levels.");
    case LayoutFault::OffsetNotPositive:
      throw BoardError(name + ": its offset " + std::to_string(layout.offset) + " is not positive.");
    case LayoutFault::HeaderCut:
      throw BoardError(name + ": the board file ends before the level's header (offset " +
                       std::to_string(layout.offset) + ").");
    // The SizeOutside test matches FindFaults' first checks, so FindFaults always returns a size
    // fault here and front() has something to return.
    case LayoutFault::SizeOutside: throw BoardError(name + " is damaged: " + faults().front().what + ".");
    case LayoutFault::SquaresCut: throw BoardError(name + ": the board file ends inside the level's squares.");
    case LayoutFault::MessageCut: throw BoardError(name + ": the board file ends inside the level's message.");
  }
  const bool hasMessage = HasMessage(rec.LevelKind);

  // Once the layout is sound, the first record fault refuses the level. Only square faults add
  // their position to the message.
  if (const auto found = faults(); !found.empty()) {
    const LevelFault& f = found.front();
    std::string where;
    if (f.field == LevelField::Square)
      where = " at square (" + std::to_string(f.row) + ", " + std::to_string(f.col) + ")";
    throw BoardError(name + " is damaged" + where + ": " + f.what + ".");
  }

  g.Record() = rec;
  // The layout check made sure the whole LevelMessageSize block lies inside the file.
  if (hasMessage) std::copy_n(file.data() + layout.messageAt, LevelMessageSize, g.LevelMessage.begin());
  // WallTick restarts at 0 on each load, a reload of the same level included.
  g.WallTick = 0;
}

}  // namespace zib
