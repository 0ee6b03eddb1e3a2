/*
 * Turns levels into editable snapshots and back, and keeps an undo history while a level is
 * edited. A level arrives from text, a stored record or NewLevel as an EditedLevel. LevelEditor
 * keeps a list of whole snapshots. Each setter copies the current snapshot, edits the copy,
 * recentres the view if it follows the hero, and keeps the copy only when it differs. Opening a
 * folder or board file collects the reasons it refuses a level instead of stopping. BuildBoard
 * numbers the levels in order and writes board bytes and titles only when no level has a fault.
 */
#include "authoring/level_edit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <sstream>

#include "authoring/level_text.h"
#include "level/board_read.h"
#include "level/destinations.h"
#include "level/errors.h"
#include "level/file_io.h"

namespace zib {
namespace {

// Indexed by WallDirection of a moving-wall code, so the order of words must follow the order of
// the Direction values.
constexpr std::array<const char*, DirectionCount> kDirWords = {"up", "down", "left", "right"};
constexpr std::string_view kBoardWord = "board";  // the line the board follows

// Strips spaces and tabs at both ends but '\r' only at the end, so a line ending in CRLF loses its
// carriage return.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The full comment lines before the board, as the parser sees them (their text after ';').
std::vector<std::string> CommentLines(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::string_view t = Trim(line);
    if (t.empty()) continue;
    if (t.front() != ';') {
      const std::size_t n = kBoardWord.size();
      if (t.substr(0, n) == kBoardWord && (t.size() == n || t[n] == ' ' || t[n] == '\t')) break;
      continue;
    }
    out.emplace_back(Trim(t.substr(1)));
  }
  return out;
}

// Called after every edit, so moving the hero also moves the view while viewFollowsHero is set;
// otherwise the view stays where it was put.
void Normalise(EditedLevel& e) {
  LevelRecord& r = e.level.record;
  if (e.viewFollowsHero) {
    const auto [vr, vc] = CentredView(r);
    r.ViewRow = static_cast<std::uint8_t>(vr);
    r.ViewCol = static_cast<std::uint8_t>(vc);
  }
}

}  // namespace

// Compares the record byte for byte, so squares beyond the row and column counts also count as a
// difference.
bool SameLevel(const EditedLevel& a, const EditedLevel& b) {
  return std::memcmp(&a.level.record, &b.level.record, sizeof(LevelRecord)) == 0 &&
         a.level.message == b.level.message && a.title == b.title && a.notes == b.notes &&
         a.viewFollowsHero == b.viewFollowsHero;
}

std::pair<int, int> CentredView(const LevelRecord& r) {
  return {CentredViewOrigin(r.ZibRow, r.RowCount), CentredViewOrigin(r.ZibCol, r.ColCount)};
}

// Sizes are clamped, the border is walled, the hero starts at (2, 2) and the exit sits one square
// inside the far corner: a 10 by 12 board puts it at (9, 11).
EditedLevel NewLevel(int rows, int cols) {
  rows = std::clamp(rows, ViewSide, BoardSide);
  cols = std::clamp(cols, ViewSide, BoardSide);
  EditedLevel e;
  e.title = "New level";
  LevelRecord& r = e.level.record;
  r.RowCount = static_cast<std::uint8_t>(rows);
  r.ColCount = static_cast<std::uint8_t>(cols);
  r.SwitchMode = 1;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col)
      r.Board[SquareIndex(row, col)] = row == 1 || col == 1 || row == rows || col == cols ? cell::Wall : cell::Floor;
  r.ZibRow = 2;
  r.ZibCol = 2;
  r.Board[SquareIndex(rows - 1, cols - 1)] = cell::Exit;
  Normalise(e);
  return e;
}

// LevelNumber is zeroed because BuildBoard numbers levels by their place in the set.
// viewFollowsHero is inferred: it is true only when the stored view equals the centred one.
EditedLevel LevelFromText(std::string_view text, const std::string& fileName) {
  ParsedLevel p = ParseLevelText(text, fileName);
  EditedLevel e;
  e.level = std::move(p.level);
  e.level.record.LevelNumber = 0;
  e.title = p.title;
  std::vector<std::string> comments = CommentLines(text);
  // The title is the first comment line that has text; an empty comment before it is no note.
  auto first = std::find_if(comments.begin(), comments.end(), [](const std::string& c) { return !c.empty(); });
  // Drops every comment up to and including the first non-empty one, because that one was the
  // title: comments "", "Spiral", "tricky" with a title leave the note "tricky".
  if (!e.title.empty() && first != comments.end()) comments.erase(comments.begin(), first + 1);
  e.notes = std::move(comments);
  const auto [vr, vc] = CentredView(e.level.record);
  e.viewFollowsHero = e.level.record.ViewRow == vr && e.level.record.ViewCol == vc;
  return e;
}

std::string LevelText(const EditedLevel& e) {
  // Notes need a title above them, or the first of them would become the title.
  const std::string title = e.title.empty() && !e.notes.empty() ? std::string("Untitled") : e.title;
  std::string text = WriteLevelText(e.level, title);
  if (e.notes.empty()) return text;
  std::string notes;
  for (const std::string& n : e.notes) notes += n.empty() ? ";\n" : "; " + n + "\n";
  // Notes go right after the first line of the written text, under the title. An empty note is
  // written as a bare ';' so it comes back as an empty note.
  const std::size_t afterTitle = text.find('\n') + 1;
  return text.insert(afterTitle, notes);
}

// The title is only the position, "Level 3" for the third; OpenBoardFile replaces it from the
// titles file when one has it.
EditedLevel LevelFromStored(const StoredLevel& stored, int position) {
  EditedLevel e;
  e.level = stored;
  e.level.record.LevelNumber = 0;
  e.title = "Level " + std::to_string(position);
  const auto [vr, vc] = CentredView(stored.record);
  e.viewFollowsHero = stored.record.ViewRow == vr && stored.record.ViewCol == vc;
  return e;
}

// Only square and hero faults keep a place; others get (0, 0), meaning the whole level. Writing
// the text is also tried, so a level the record checks pass but that cannot be written as text
// still shows a fault.
std::vector<EditFault> FindEditFaults(const EditedLevel& e) {
  std::vector<EditFault> out;
  for (const LevelFault& f : FindFaults(e.level.record)) {
    const bool placed = f.field == LevelField::Square || f.field == LevelField::Hero;
    out.push_back({placed ? f.row : 0, placed ? f.col : 0, CheckFaultText(f)});
  }
  try {
    (void)LevelText(e);
  } catch (const std::runtime_error& ex) {
    out.push_back({0, 0, std::string("the level cannot be written as text: ") + ex.what()});
  }
  return out;
}

// Code, text character and name of each plain square; SquareName looks here before it decodes
// anything.
const std::vector<SquareKind> kSquareKinds = {
    {cell::Floor, '.', "floor"},
    {cell::Wall, '#', "wall"},
    {cell::ArrowUp, '^', "arrow up"},
    {cell::ArrowDown, 'v', "arrow down"},
    {cell::ArrowLeft, '<', "arrow left"},
    {cell::ArrowRight, '>', "arrow right"},
    {cell::Hole, 'O', "hole"},
    {cell::Bomb, 'B', "bomb"},
    {cell::HiddenBomb, 'b', "hidden bomb"},
    {cell::SwitchTool, 'S', "switch tool"},
    {cell::HiddenSwitch, 's', "hidden switch tool"},
    {cell::WallShifter, 'W', "wall shifter"},
    {cell::Camera, 'C', "camera"},
    {cell::Block, 'K', "block"},
    {cell::BoardNS, '|', "north-south plank"},
    {cell::BoardEW, '-', "east-west plank"},
    {cell::BridgeNS, 'I', "north-south bridge"},
    {cell::BridgeEW, '=', "east-west bridge"},
    {cell::Exit, 'X', "exit"},
    {cell::Detonator, 'D', "detonator"},
};

// Tries the table, then an object resting on a square, named with the square under it through
// recursion, then a teleporter with its target, then a moving wall, and last the bare number.
std::string SquareName(CellCode code) {
  for (const SquareKind& k : kSquareKinds)
    if (k.code == code) return k.name;
  if (RestsOnSquare(code)) {
    const char* object = IsBlock(code) ? "block" : IsPlankNS(code) ? "north-south plank" : "east-west plank";
    return std::string(object) + " on " + SquareName(SquareUnder(code));
  }
  if (IsTeleporter(code))
    return "teleporter " + std::to_string(code) + " to (" + std::to_string(TeleportRow(code)) + ", " +
           std::to_string(TeleportCol(code)) + ")";
  if (IsMovingWall(code))
    return "moving wall, group " + std::to_string(WallGroup(code)) + ", " + kDirWords[WallDirection(code)] + " first";
  return "code " + std::to_string(code);
}

// Scans every teleporter code and returns the first whose target is (row, col); none when no code
// leads there.
std::optional<CellCode> TeleporterTo(int row, int col) {
  for (int c = cell::TeleporterFirst; c <= cell::TeleporterLast; ++c)
    if (TeleportRow(static_cast<CellCode>(c)) == row && TeleportCol(static_cast<CellCode>(c)) == col)
      return static_cast<CellCode>(c);
  return std::nullopt;
}

std::optional<CellCode> ObjectResting(CellCode object, CellCode square) {
  if (!IsBaseSquare(square) && !RestsOnSquare(square)) return std::nullopt;
  // An object already there is swapped for the new one, on what the old one rested on.
  return ObjectOn(ObjectOffset(object), SquareUnder(square));
}

// saved_ is set again after normalising, so a fresh editor equals its saved state even when the
// view was recentred.
LevelEditor::LevelEditor(EditedLevel start) : steps_{std::move(start)}, saved_(steps_.front()) {
  Normalise(steps_.front());
  saved_ = steps_.front();
}

// A change that leaves the level the same after normalising records nothing and returns false.
// resize drops every redo step past the current one. Inside a stroke, the first change pushes a
// step and later ones overwrite it, so a drag undoes at once. Outside a stroke, consecutive edits
// of one named field merge, e.g. typing a title letter by letter; field is compared as a pointer,
// not as text. current_ > 0 keeps the starting snapshot from ever being overwritten.
template <typename Edit>
bool LevelEditor::Change(Edit&& edit, const char* field) {
  EditedLevel next = level();
  edit(next);
  Normalise(next);
  if (SameLevel(next, level())) return false;
  const bool merge = inStroke_ ? strokeStep_ : field != nullptr && lastField_ == field && current_ > 0;
  steps_.resize(current_ + 1);
  if (merge) {
    steps_.back() = std::move(next);
  } else {
    steps_.push_back(std::move(next));
    ++current_;
  }
  strokeStep_ = inStroke_;
  lastField_ = inStroke_ ? nullptr : field;
  return true;
}

bool LevelEditor::OnBoard(int row, int col) const {
  return row >= 1 && row <= record().RowCount && col >= 1 && col <= record().ColCount;
}

bool LevelEditor::Paint(int row, int col, CellCode code) {
  // Codes with no meaning and squares off the board are refused before any step is made.
  if (!OnBoard(row, col) || !HasMeaning(code)) return false;
  return Change([&](EditedLevel& e) { e.level.record.Board[SquareIndex(row, col)] = code; });
}

bool LevelEditor::PlaceObject(int row, int col, CellCode object) {
  if (!OnBoard(row, col)) return false;
  // Fails when the square there cannot hold an object; an object already there is replaced.
  const std::optional<CellCode> code = ObjectResting(object, record().Board[SquareIndex(row, col)]);
  return code && Paint(row, col, *code);
}

bool LevelEditor::PlaceHero(int row, int col) {
  if (!OnBoard(row, col)) return false;
  return Change([&](EditedLevel& e) {
    e.level.record.ZibRow = static_cast<std::uint8_t>(row);
    e.level.record.ZibCol = static_cast<std::uint8_t>(col);
  });
}

bool LevelEditor::PlaceTeleporter(int row, int col, int toRow, int toCol) {
  const std::optional<CellCode> code = TeleporterTo(toRow, toCol);
  return code && Paint(row, col, *code);
}

bool LevelEditor::PlaceMovingWall(int row, int col, int group, Direction first) {
  // Group is clamped to 1..WallGroupCount, so 0 becomes group 1.
  return Paint(row, col, MovingWallCode(std::clamp(group, 1, WallGroupCount), first));
}

bool LevelEditor::SetSize(int rows, int cols) {
  rows = std::clamp(rows, ViewSide, BoardSide);
  cols = std::clamp(cols, ViewSide, BoardSide);
  return Change([&](EditedLevel& e) {
    LevelRecord& r = e.level.record;
    // Every square outside the new size, across the whole BoardSide grid, becomes floor, so
    // shrinking and then growing brings back floor rather than the old squares. The border walls
    // are not rebuilt.
    for (int row = 1; row <= BoardSide; ++row)
      for (int col = 1; col <= BoardSide; ++col)
        if (row > rows || col > cols) r.Board[SquareIndex(row, col)] = cell::Floor;
    r.RowCount = static_cast<std::uint8_t>(rows);
    r.ColCount = static_cast<std::uint8_t>(cols);
    // The hero is pulled inside: shrinking to 10 rows moves a hero on row 14 to row 10.
    r.ZibRow = static_cast<std::uint8_t>(std::clamp<int>(r.ZibRow, 1, rows));
    r.ZibCol = static_cast<std::uint8_t>(std::clamp<int>(r.ZibCol, 1, cols));
  });
}

bool LevelEditor::SetKind(int kind) {
  return Change([&](EditedLevel& e) {
    e.level.record.LevelKind = static_cast<std::uint8_t>(std::clamp<int>(kind, level_kind::Plain, level_kind::Last));
  });
}

bool LevelEditor::SetDark(bool dark) {
  return Change([&](EditedLevel& e) { e.level.record.DarkLevel = dark ? 1 : 0; });
}

bool LevelEditor::SetCarried(bool bomb, bool switchTool) {
  return Change([&](EditedLevel& e) {
    e.level.record.CarryingBomb = bomb ? 1 : 0;
    e.level.record.CarryingSwitch = switchTool ? 1 : 0;
  });
}

bool LevelEditor::SetSwitchMode(bool on) {
  return Change([&](EditedLevel& e) { e.level.record.SwitchMode = on ? 1 : 0; });
}

bool LevelEditor::SetViewFollowsHero(bool follows) {
  return Change([&](EditedLevel& e) { e.viewFollowsHero = follows; });
}

// Placing the view by hand stops it following the hero. The origin is clamped to the whole grid,
// not to the level's size.
bool LevelEditor::SetView(int row, int col) {
  return Change(
      [&](EditedLevel& e) {
        e.viewFollowsHero = false;
        e.level.record.ViewRow = static_cast<std::uint8_t>(std::clamp(row, 1, BoardSide));
        e.level.record.ViewCol = static_cast<std::uint8_t>(std::clamp(col, 1, BoardSide));
      },
      "view");
}

bool LevelEditor::SetMessage(std::string latin1) {
  // Cut to one byte short of LevelMessageSize.
  if (latin1.size() > LevelMessageSize - 1) latin1.resize(LevelMessageSize - 1);
  return Change([&](EditedLevel& e) { e.level.message = latin1; }, "message");
}

bool LevelEditor::SetTitle(std::string title) {
  // Line breaks become spaces because the title is written as one line of text.
  std::replace_if(
      title.begin(), title.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
  title = std::string(Trim(title));
  return Change([&](EditedLevel& e) { e.title = title; }, "title");
}

bool LevelEditor::SetNotes(std::vector<std::string> notes) {
  for (std::string& n : notes) {
    std::replace_if(
        n.begin(), n.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
    n = std::string(Trim(n));
  }
  // Each note gets the same treatment as a title, since each note is written as one comment line.
  return Change([&](EditedLevel& e) { e.notes = notes; }, "notes");
}

void LevelEditor::BeginStroke() {
  inStroke_ = true;
  strokeStep_ = false;
  // Clearing lastField_ keeps a stroke from merging into a field edit made just before it.
  lastField_ = nullptr;
}

void LevelEditor::EndStroke() {
  inStroke_ = false;
  strokeStep_ = false;
}

bool LevelEditor::Undo() {
  if (!CanUndo()) return false;
  --current_;
  // Clearing these makes the next edit push a new step instead of overwriting the snapshot just
  // returned to.
  lastField_ = nullptr;
  strokeStep_ = false;
  return true;
}

bool LevelEditor::Redo() {
  if (!CanRedo()) return false;
  ++current_;
  lastField_ = nullptr;
  strokeStep_ = false;
  return true;
}

OpenedSet OpenLevelFolder(const std::filesystem::path& dir) {
  OpenedSet out;
  std::vector<std::filesystem::path> files;
  // Failing to list the folder refuses everything at once. A bad file is only refused, and the
  // rest still load; other exceptions are not caught here.
  try {
    files = LevelFiles(dir);
  } catch (const std::filesystem::filesystem_error& e) {
    out.refused.push_back(dir.string() + ": cannot list the folder: " + e.code().message());
    return out;
  }
  if (files.empty()) out.refused.push_back(dir.string() + ": no level files (*.lvl)");
  for (const auto& path : files) {
    try {
      const std::string text = ReadRegularFile(path, MaxLevelTextBytes);
      out.levels.push_back({LevelEditor(LevelFromText(text, path.string())), path});
    } catch (const FileReadError& e) {
      out.refused.push_back(e.what());
    } catch (const LevelTextError& e) {
      out.refused.push_back(e.what());
    }
  }
  return out;
}

OpenedSet OpenBoardFile(const std::filesystem::path& file) {
  OpenedSet out;
  FileContents contents;
  try {
    contents = ReadFileContents(ReadWholeFile(file.string()));
  } catch (const BoardError& e) {
    out.refused.push_back(e.what());
    return out;
  }
  std::map<int, std::string> titles;
  try {
    if (const std::optional<std::string> text = ReadRegularFileIfPresent(TitlesFileFor(file), MaxTitlesFileBytes))
      titles = ReadTitles(*text);
  } catch (const std::exception&) {  // unreadable: the levels keep their numbers as titles
  }
  // Each unreadable level is refused with its problems joined by ": ". Levels from a board file
  // carry an empty path.
  for (const FileLevel& fl : contents.levels) {
    if (!fl.readable) {
      std::string why = file.string() + ": level " + std::to_string(fl.position) + " cannot be read";
      for (const std::string& p : fl.problems) why += ": " + p;
      out.refused.push_back(why);
      continue;
    }
    EditedLevel level = LevelFromStored(fl.level, fl.position);
    if (const auto title = titles.find(fl.position); title != titles.end()) level.title = title->second;
    out.levels.push_back({LevelEditor(std::move(level)), {}});
  }
  return out;
}

// All problems of all levels are gathered before giving up, so one call reports everything. Levels
// are numbered 1, 2, … by their order in levels. Titles and bytes are produced only when there are
// no problems, and a length_error from writing becomes a problem.
BuiltBoard BuildBoard(const std::vector<const EditedLevel*>& levels) {
  BuiltBoard out;
  if (levels.empty()) out.problems.emplace_back("the set holds no level");
  if (levels.size() > MaxSetLevels)
    out.problems.push_back(std::to_string(levels.size()) + " levels; at most " + std::to_string(MaxSetLevels) +
                           " fit in a board file");
  std::vector<StoredLevel> stored;
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (const EditFault& f : FindEditFaults(*levels[i]))
      out.problems.push_back("level " + std::to_string(i + 1) +
                             (levels[i]->title.empty() ? std::string() : ", " + levels[i]->title) + ": " + f.text);
    stored.push_back(levels[i]->level);
    stored.back().record.LevelNumber = static_cast<std::uint8_t>(i + 1);
    titles.push_back(levels[i]->title);
  }
  if (!out.problems.empty()) return out;
  out.titles = WriteTitles(titles);
  try {
    out.bytes = WriteBoardFile(stored);
  } catch (const std::length_error& e) {
    out.problems.emplace_back(e.what());
  }
  return out;
}

}  // namespace zib
