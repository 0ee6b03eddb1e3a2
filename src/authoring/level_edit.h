// Editing a level: the level with the title and notes of its text, the edits an author makes
// with the mouse, their undo and redo, and the faults that keep a level out of a board file,
// each on its square. No toolkit here: the editor window draws and clicks on top of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/board_file.h"
#include "level/board_read.h"
#include "level/board_writer.h"
#include "level/destinations.h"

namespace zib {

// A level as its author edits it.
struct EditedLevel {
  StoredLevel level;               // the message is kept whatever the kind; the text holds it for 1 and 3
  std::string title;               // the text's first comment line
  std::vector<std::string> notes;  // the comment lines under it ("idea: ..."), which the critique reads
  bool viewFollowsHero = true;     // the view centred on the hero as far as the board's edges allow
};
bool SameLevel(const EditedLevel& a, const EditedLevel& b);

// A board of rows x cols with a wall round it, the hero in the top-left corner and the exit in
// the bottom-right one.
EditedLevel NewLevel(int rows = ViewSide, int cols = ViewSide);

// The level of a text (throws LevelTextError), and the text of a level, which the parser reads
// back as the same level and which, written again, is the same text. Throws std::runtime_error
// for a level the text cannot hold (more unusual codes than there are characters for them).
EditedLevel LevelFromText(std::string_view text, const std::string& fileName);
std::string LevelText(const EditedLevel& e);
// A level of a board file, titled as zibtool decompile titles it.
EditedLevel LevelFromStored(const StoredLevel& stored, int position);

// The view that follows the hero: centred on him as far as the edges allow.
std::pair<int, int> CentredView(const LevelRecord& r);

// A fault in zibtool check's words ("square (3, 4): teleporter 90 leads to ..."), on its square
// (row and col 0 for a fault of the whole level).
struct EditFault {
  int row = 0;
  int col = 0;
  std::string text;
};
// Every fault that zibtool check or build would report of the level, and a text that cannot be
// written. Empty: the level can be played and built into a board file.
std::vector<EditFault> FindEditFaults(const EditedLevel& e);

// The squares with a character of their own in the level text, in palette order.
struct SquareKind {
  CellCode code;
  char ch;
  const char* name;
};
extern const std::vector<SquareKind> kSquareKinds;

// What a square holds, in words: "block on arrow up", "teleporter 90 to (13, 15)", ...
std::string SquareName(CellCode code);
// The lowest teleporter code that leads to (row, col), as `let t = tele to ROW COL` chooses.
std::optional<CellCode> TeleporterTo(int row, int col);
// What an object (Block, BoardNS, BoardEW) resting on the square makes of it: the object over
// the square's base code, or over what an object there rests on; none on a teleporter or moving wall.
std::optional<CellCode> ObjectResting(CellCode object, CellCode square);

// One level's edits and their history. Every edit that changes the level is a step that Undo
// takes back; the edits of one stroke (a drag of the mouse) make one step, and so do successive
// changes of the same text field.
class LevelEditor {
 public:
  explicit LevelEditor(EditedLevel start = NewLevel());

  const EditedLevel& level() const { return steps_[current_]; }
  const LevelRecord& record() const { return level().level.record; }

  // Squares; each returns false when nothing changed (a square off the board, the same code).
  bool Paint(int row, int col, CellCode code);
  bool PlaceObject(int row, int col, CellCode object);  // a block or plank resting on the square
  bool PlaceHero(int row, int col);
  // False when no teleporter leads to (toRow, toCol).
  bool PlaceTeleporter(int row, int col, int toRow, int toCol);
  bool PlaceMovingWall(int row, int col, int group, Direction first);

  // The side panel. Sizes are clamped to 15..30; squares beyond a smaller size become floor, and
  // a hero beyond it moves to the nearest square left.
  bool SetSize(int rows, int cols);
  bool SetKind(int kind);
  bool SetDark(bool dark);
  bool SetCarried(bool bomb, bool switchTool);
  bool SetSwitchMode(bool on);
  bool SetViewFollowsHero(bool follows);
  bool SetView(int row, int col);       // a view of its own, no longer following the hero
  bool SetMessage(std::string latin1);  // cut to the 49 characters a level holds
  bool SetTitle(std::string title);
  bool SetNotes(std::vector<std::string> notes);

  void BeginStroke();
  void EndStroke();

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  bool Undo();
  bool Redo();

  // Whether the level differs from the one last saved (or opened).
  bool Modified() const { return !SameLevel(level(), saved_); }
  void MarkSaved() { saved_ = level(); }

 private:
  // Applies `edit` to a copy of the level; a copy that differs becomes the new step (or replaces
  // the last one, within a stroke or a run of changes of the same field).
  template <typename Edit>
  bool Change(Edit&& edit, const char* field = nullptr);
  bool OnBoard(int row, int col) const;

  std::vector<EditedLevel> steps_;
  std::size_t current_ = 0;
  EditedLevel saved_;
  bool inStroke_ = false;
  bool strokeStep_ = false;  // the stroke has made its step
  const char* lastField_ = nullptr;
};

// A level set: levels in play order, each with its own edits and the file its text lives in
// (empty for a level that came from a board file or was made new).
struct SetLevel {
  LevelEditor editor;
  std::filesystem::path file;
};

struct OpenedSet {
  std::vector<SetLevel> levels;
  std::vector<std::string> refused;  // files or levels that could not be opened, with why
};
// The *.lvl files of a folder in file-name order (the order zibtool build plays them in).
OpenedSet OpenLevelFolder(const std::filesystem::path& dir);
// Every level of a board file, titled from the titles file beside it where that names it; a
// level the file does not hold in full is refused.
OpenedSet OpenBoardFile(const std::filesystem::path& file);

// The board file of the levels, numbered in order, or the reasons it cannot be built: every
// fault of every level ("level 2, Title: square (3, 4): ..."), an empty set, too many levels.
// The levels' titles go beside the board file, in the file TitlesFileFor names.
struct BuiltBoard {
  std::vector<std::uint8_t> bytes;
  std::string titles;
  std::vector<std::string> problems;
};
BuiltBoard BuildBoard(const std::vector<const EditedLevel*>& levels);

}  // namespace zib
