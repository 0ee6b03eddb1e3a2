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

int Word(std::span<const std::uint8_t> file, std::size_t pos) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(file[pos] | (file[pos + 1] << 8)));
}

std::string LevelName(int level) { return "Level " + std::to_string(level); }

}  // namespace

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
  if (!faults.empty()) return faults;

  if (rec.ViewRow < 1 || rec.ViewRow > rows - 14)
    fault(LevelField::View, 0, 0,
          "ViewRow " + std::to_string(rec.ViewRow) + " is outside 1 to " + std::to_string(rows - 14));
  if (rec.ViewCol < 1 || rec.ViewCol > cols - 14)
    fault(LevelField::View, 0, 0,
          "ViewCol " + std::to_string(rec.ViewCol) + " is outside 1 to " + std::to_string(cols - 14));
  const int zr = rec.ZibRow;
  const int zc = rec.ZibCol;
  const std::string hero = "the hero's square (" + std::to_string(zr) + ", " + std::to_string(zc) + ")";
  if (zr < 1 || zr > rows || zc < 1 || zc > cols)
    fault(LevelField::Hero, zr, zc, hero + " lies outside the used area");
  else if (zr < rec.ViewRow || zr > rec.ViewRow + 14 || zc < rec.ViewCol || zc > rec.ViewCol + 14)
    fault(LevelField::Hero, zr, zc, hero + " lies outside the view");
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
      if (!HasMeaning(code)) {
        fault(LevelField::Square, r, c, "cell code " + std::to_string(code) + " has no meaning");
      } else if (IsMovingWall(code)) {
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

void LoadLevel(GameState& g, std::span<const std::uint8_t> file) {
  const int level = g.LevelNumber;
  const std::string name = LevelName(level);
  if (level < 1 || level > g.LevelCount)
    throw BoardError(name + " does not exist: the board file holds levels 1 to " + std::to_string(g.LevelCount) + ".");
  const std::size_t entry = 2 * static_cast<std::size_t>(level) - 2;
  if (entry + 2 > file.size()) throw BoardError(name + ": the board file ends inside its table of levels.");
  const int offset = Word(file, entry);
  if (offset <= 0) throw BoardError(name + ": its offset " + std::to_string(offset) + " is not positive.");
  const auto start = static_cast<std::size_t>(offset);
  if (start + LevelHeaderSize > file.size())
    throw BoardError(name + ": the board file ends before the level's header (offset " + std::to_string(offset) + ").");

  // The straight read: up to 912 bytes over the record; what the file lacks keeps its old value.
  LevelRecord rec = g.Record();
  const std::size_t straight = std::min(LevelRecordSize, file.size() - start);
  std::memcpy(&rec, file.data() + start, straight);

  const auto faults = [&] { return FindFaults(rec); };
  if (rec.RowCount < ViewSide || rec.RowCount > BoardSide || rec.ColCount < ViewSide || rec.ColCount > BoardSide)
    throw BoardError(name + " is damaged: " + faults().front().what + ".");

  std::size_t pos = start + LevelHeaderSize;
  if (pos + std::size_t{rec.RowCount} * rec.ColCount > file.size())
    throw BoardError(name + ": the board file ends inside the level's squares.");
  for (int r = 1; r <= rec.RowCount; ++r)
    for (int c = 1; c <= rec.ColCount; ++c) rec.Board[SquareIndex(r, c)] = file[pos++];

  const bool hasMessage = rec.LevelKind == 1 || rec.LevelKind == 3;
  if (hasMessage && pos + LevelMessageSize > file.size())
    throw BoardError(name + ": the board file ends inside the level's message.");

  if (const auto found = faults(); !found.empty()) {
    const LevelFault& f = found.front();
    std::string where;
    if (f.field == LevelField::Square)
      where = " at square (" + std::to_string(f.row) + ", " + std::to_string(f.col) + ")";
    throw BoardError(name + " is damaged" + where + ": " + f.what + ".");
  }

  g.Record() = rec;
  if (hasMessage) std::copy_n(file.data() + pos, LevelMessageSize, g.LevelMessage.begin());
  g.WallTick = 0;
}

}  // namespace zib
