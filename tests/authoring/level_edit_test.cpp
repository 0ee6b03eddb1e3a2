// The level editor's model: what each tool makes of a square, the history of edits, the faults
// it finds as zibtool finds them, and the text it writes and reads back.
#include "authoring/level_edit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "authoring/level_text.h"
#include "level/file_io.h"
#include "progress/temp_dir.h"

namespace zib::test {
namespace {

CellCode At(const LevelEditor& ed, int row, int col) { return ed.record().Board[SquareIndex(row, col)]; }

// memcmp compares every byte of the two records, padding included, so records match only when they
// are identical byte for byte.
bool SameRecord(const LevelRecord& a, const LevelRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LevelEdit, EachToolMakesTheCodeTheTextWould) {
  struct Case {
    const char* what;
    CellCode before;  // on square (5, 5)
    std::function<bool(LevelEditor&)> tool;
    bool changes;
    CellCode after;
  };
  const Case cases[] = {
      {"a wall", cell::Floor, [](LevelEditor& e) { return e.Paint(5, 5, cell::Wall); }, true, cell::Wall},
      {"the same code again", cell::Wall, [](LevelEditor& e) { return e.Paint(5, 5, cell::Wall); }, false, cell::Wall},
      {"a code without meaning", cell::Floor, [](LevelEditor& e) { return e.Paint(5, 5, 201); }, false, cell::Floor},
      {"a block resting on an up arrow", cell::ArrowUp, [](LevelEditor& e) { return e.PlaceObject(5, 5, cell::Block); },
       true, BlockOffset + cell::ArrowUp},
      {"a plank swapped for the block on a hidden bomb", BlockOffset + cell::HiddenBomb,
       [](LevelEditor& e) { return e.PlaceObject(5, 5, cell::BoardEW); }, true, BoardEWOffset + cell::HiddenBomb},
      {"a block over a bare plank", cell::BoardNS, [](LevelEditor& e) { return e.PlaceObject(5, 5, cell::Block); },
       true, BlockOffset + cell::Floor},
      {"no object on a teleporter", 90, [](LevelEditor& e) { return e.PlaceObject(5, 5, cell::Block); }, false, 90},
      {"a teleporter to (13, 15): the lowest code", cell::Floor,
       [](LevelEditor& e) { return e.PlaceTeleporter(5, 5, 13, 15); }, true, 80},
      {"a teleporter to (1, 1), which three codes lead to", cell::Floor,
       [](LevelEditor& e) { return e.PlaceTeleporter(5, 5, 1, 1); }, true, 111},
      {"no teleporter leads to (2, 2)", cell::Floor, [](LevelEditor& e) { return e.PlaceTeleporter(5, 5, 2, 2); },
       false, cell::Floor},
      {"a moving wall, group 3, left first", cell::Floor,
       [](LevelEditor& e) { return e.PlaceMovingWall(5, 5, 3, Left); }, true, 215},
      {"off the board", cell::Floor, [](LevelEditor& e) { return e.Paint(16, 5, cell::Wall); }, false, cell::Floor},
  };
  // Each case first paints its before code on (5, 5) with Paint and then applies the tool, so
  // every before code must be one that Paint accepts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelEditor ed;
    ed.Paint(5, 5, c.before);
    // This is a copy taken before the tool runs, so a refused tool can be checked to have left
    // every byte of the record as it was.
    const LevelRecord before = ed.record();
    EXPECT_EQ(c.tool(ed), c.changes);
    EXPECT_EQ(At(ed, 5, 5), c.after);
    // A successful tool is checked only at (5, 5); a refused one must leave the whole record
    // unchanged.
    if (!c.changes) {
      EXPECT_TRUE(SameRecord(before, ed.record()));
    }
  }
  // Every square of the palette has the character the level text gives it.
  for (const SquareKind& k : kSquareKinds) {
    LevelEditor ed;
    ed.Paint(3, 3, k.code);
    const std::string text = LevelText(ed.level());
    // 6 is the length of "board\n". After it, two lines of 16 characters (newline included) plus
    // two more characters reach row 3, column 3, with rows and columns counted from 1.
    EXPECT_EQ(text[text.find("board\n") + 6 + 2 * 16 + 2], k.ch) << k.name;
  }
}

TEST(LevelEdit, AStrokeOrARunOfTypingIsOneStepOfTheHistory) {
  LevelEditor ed;
  const EditedLevel start = ed.level();
  EXPECT_FALSE(ed.Modified());
  // The seven paints between BeginStroke and EndStroke make up a single history step, as the third
  // Undo below shows.
  ed.BeginStroke();
  for (int col = 3; col <= 9; ++col) ed.Paint(4, col, cell::Wall);
  ed.EndStroke();
  // These three SetTitle calls in a row merge into one step, so a single Undo brings back "New
  // level".
  ed.SetTitle("C");
  ed.SetTitle("Co");
  ed.SetTitle("Cor");
  ed.PlaceHero(6, 6);
  EXPECT_TRUE(ed.Modified());

  // Undo runs last-first: the hero, then the merged title, then the stroke.
  ASSERT_TRUE(ed.Undo());  // the hero
  EXPECT_EQ(ed.record().ZibRow, 2);
  ASSERT_TRUE(ed.Undo());  // the whole title
  EXPECT_EQ(ed.level().title, "New level");
  ASSERT_TRUE(ed.Undo());  // the whole stroke
  EXPECT_TRUE(SameLevel(ed.level(), start));
  EXPECT_FALSE(ed.CanUndo());
  // Modified is false again once the history is back at the start, so it reflects the current
  // position in the history, not whether edits were ever made.
  EXPECT_FALSE(ed.Modified());

  ASSERT_TRUE(ed.Redo());
  EXPECT_EQ(At(ed, 4, 9), cell::Wall);
  // A new edit drops what was undone; a title typed after an undo is a step of its own.
  ed.SetTitle("Other");
  EXPECT_FALSE(ed.CanRedo());
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(ed.level().title, "New level");
  EXPECT_EQ(At(ed, 4, 9), cell::Wall);
  // MarkSaved makes the current point the unmodified one, even though steps remain to undo.
  ed.MarkSaved();
  EXPECT_FALSE(ed.Modified());
}

TEST(LevelEdit, ShrinkingClearsTheSquaresBeyondAndKeepsTheHeroOnTheBoard) {
  LevelEditor ed(NewLevel(30, 30));
  ed.Paint(25, 25, cell::Bomb);
  ed.PlaceHero(28, 28);
  // The row count is applied as given, while the column count of 40 is clamped to 30.
  ASSERT_TRUE(ed.SetSize(20, 40));  // 40 is more than a board holds
  EXPECT_EQ(ed.record().RowCount, 20);
  EXPECT_EQ(ed.record().ColCount, 30);
  // The hero at row 28 is pulled in to row 20, the last row left.
  EXPECT_EQ(ed.record().ZibRow, 20);
  EXPECT_EQ(At(ed, 25, 25), cell::Floor);
  // With a view 15 squares tall, the view must begin at row 6 (20 − 15 + 1) to stay on a 20-row
  // board, so centring on row 20 is held at 6.
  EXPECT_EQ(ed.record().ViewRow, 6);  // still centred on him as far as the edge allows
  // One Undo restores the size, the cleared square and the hero together, so SetSize is a single
  // step.
  ASSERT_TRUE(ed.Undo());
  EXPECT_EQ(At(ed, 25, 25), cell::Bomb);
  EXPECT_EQ(ed.record().ZibRow, 28);
}

// The faults zibtool finds in a built level are found as the author edits, on their squares and
// in the tool's words.
TEST(LevelEdit, FaultsAreFoundOnTheirSquaresInTheToolsWords) {
  LevelEditor ed(NewLevel(30, 30));
  EXPECT_TRUE(FindEditFaults(ed.level()).empty());
  ed.PlaceTeleporter(3, 3, 29, 29);  // code 174
  ed.PlaceMovingWall(4, 28, 1, Right);
  ed.SetView(1, 1);
  ed.PlaceHero(20, 20);
  // On 30 × 30 the teleporter target and the moving wall are both inside the board, so only the
  // hero outside the view at (1, 1) is a fault.
  EXPECT_TRUE(FindEditFaults(ed.level()).size() == 1);  // the hero outside the view
  // Shrinking to 28 × 28 puts (29, 29) and the moving wall's path beyond the used area, which
  // makes three faults.
  ed.SetSize(28, 28);

  // zibtool build reads the level's text and says the same.
  TempDir dir;
  // The level is written to a folder so the compiler reads exactly the text the editor produces.
  WriteFileAtomically(dir.path / "01-x.lvl", LevelText(ed.level()));
  const CompiledLevels built = CompileLevelDir(dir.path);
  const std::vector<EditFault> faults = FindEditFaults(ed.level());
  ASSERT_EQ(faults.size(), 3u);
  ASSERT_EQ(built.faults.size(), 3u);
  EXPECT_EQ(faults[0].text, "the hero's square (20, 20) lies outside the view");
  EXPECT_EQ(faults[0].row, 20);
  EXPECT_EQ(faults[1].text, "square (3, 3): teleporter 174 leads to (29, 29), outside the used area");
  EXPECT_EQ(faults[1].row, 3);
  EXPECT_EQ(faults[2].text, "square (4, 28): moving wall 208 would leave the used area");
  EXPECT_EQ(faults[2].col, 28);
  // Only the part after the first ": " is compared, which drops the "square (r, c): " prefix. The
  // hero fault has no ": ", so find returns npos, npos + 2 wraps to 1, and all of its text except
  // the first letter is searched for.
  for (std::size_t i = 0; i < faults.size(); ++i)
    EXPECT_NE(std::string(built.faults[i].what()).find(faults[i].text.substr(faults[i].text.find(": ") + 2)),
              std::string::npos)
        << built.faults[i].what();

  // Each of these three edits removes one fault: the view now follows the hero, and the teleporter
  // and moving wall are painted over.
  ed.SetViewFollowsHero(true);
  ed.Paint(3, 3, cell::Floor);
  ed.Paint(4, 28, cell::Wall);
  EXPECT_TRUE(FindEditFaults(ed.level()).empty());
}

// What the editor writes, the parser reads back as the same level, and written again it is the
// same text: for every shipped level and for one that uses every kind of code.
TEST(LevelEdit, WrittenTextReadsBackAsTheSameLevelAndText) {
  std::vector<std::pair<std::string, std::string>> texts;  // name, text
  for (const auto& path : LevelFiles(ZIB_LEVELS_DIR))
    texts.emplace_back(path.filename().string(), ReadRegularFile(path, MaxLevelTextBytes));

  LevelEditor ed(NewLevel(22, 30));
  ed.SetTitle("Odd corners");
  ed.SetNotes({"idea: everything at once", "", "needs: teleporter 3 3"});
  ed.SetKind(3);
  // The message holds a quote, a backslash, a byte above 127 and a control byte, all of which must
  // survive writing and reading.
  ed.SetMessage("Say \"caf\xe9\" \\ twice\x01");
  ed.SetDark(true);
  ed.SetCarried(true, true);
  ed.SetSwitchMode(false);
  ed.PlaceTeleporter(3, 3, 1, 1);
  ed.PlaceTeleporter(3, 4, 20, 20);
  ed.PlaceMovingWall(5, 5, 4, Down);
  ed.Paint(6, 6, cell::ArrowLeft);
  ed.PlaceObject(6, 6, cell::BoardNS);
  ed.PlaceHero(3, 3);  // on a teleporter
  ed.SetView(2, 7);
  // Codes 0 to 19 go on row 8, columns 2 to 21.
  for (int code = 0; code < 20; ++code) ed.Paint(8, code + 2, static_cast<CellCode>(code));
  texts.emplace_back("made", LevelText(ed.level()));

  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    const EditedLevel opened = LevelFromText(text, name);
    // The editor's reading of the text must match the parser's byte for byte, except that its
    // LevelNumber is 0.
    EXPECT_TRUE(SameRecord(opened.level.record, [&] {
      LevelRecord r = ParseLevelText(text, name).level.record;
      r.LevelNumber = 0;
      return r;
    }()));
    // A written text must read back as the same level and then write out as the same text, so one
    // round trip reaches a fixed point.
    const std::string once = LevelText(opened);
    const EditedLevel again = LevelFromText(once, name);
    EXPECT_TRUE(SameLevel(opened, again));
    EXPECT_EQ(LevelText(again), once);
  }
  const EditedLevel made = LevelFromText(texts.back().second, "made");
  EXPECT_TRUE(SameLevel(made, ed.level()));
  EXPECT_EQ(made.notes.size(), 3u);
  EXPECT_FALSE(made.viewFollowsHero);
}

TEST(LevelEdit, ASetBuildsIntoABoardFileOnlyWithoutFaults) {
  TempDir dir;
  LevelEditor first;
  first.SetTitle("First");
  LevelEditor second(NewLevel(20, 16));
  second.PlaceTeleporter(5, 5, 1, 1);
  WriteFileAtomically(dir.path / "02-second.lvl", LevelText(second.level()));
  WriteFileAtomically(dir.path / "01-first.lvl", LevelText(first.level()));
  WriteFileAtomically(dir.path / "03-broken.lvl", "board\n###\n");

  // Files are written out of order but opened in name order, so levels[0] is First. The broken
  // file is listed as refused, and the other two still open.
  OpenedSet set = OpenLevelFolder(dir.path);
  ASSERT_EQ(set.levels.size(), 2u);
  ASSERT_EQ(set.refused.size(), 1u);
  EXPECT_NE(set.refused[0].find("03-broken.lvl:2"), std::string::npos) << set.refused[0];
  EXPECT_EQ(set.levels[0].editor.level().title, "First");
  EXPECT_EQ(set.levels[1].file, dir.path / "02-second.lvl");

  // The board is built in the order of this list, so second comes first.
  std::vector<const EditedLevel*> levels = {&set.levels[1].editor.level(), &set.levels[0].editor.level()};
  const BuiltBoard built = BuildBoard(levels);
  ASSERT_TRUE(built.problems.empty());
  WriteFileAtomically(dir.path / "set.brd",
                      std::string_view(reinterpret_cast<const char*>(built.bytes.data()), built.bytes.size()));
  const OpenedSet back = OpenBoardFile(dir.path / "set.brd");
  ASSERT_EQ(back.levels.size(), 2u);
  EXPECT_TRUE(SameRecord(back.levels[0].editor.record(), second.record()));
  EXPECT_TRUE(SameRecord(back.levels[1].editor.record(), first.record()));
  // A level read from a board file has no title of its own; it is named by its place in the board.
  EXPECT_EQ(back.levels[1].editor.level().title, "Level 2");

  // (29, 29) lies outside First's used area, so the build that follows is refused as a whole.
  set.levels[0].editor.PlaceTeleporter(3, 3, 29, 29);
  const BuiltBoard refused = BuildBoard({&set.levels[1].editor.level(), &set.levels[0].editor.level()});
  EXPECT_TRUE(refused.bytes.empty());
  ASSERT_EQ(refused.problems.size(), 1u);
  // Each problem is prefixed with the level's place in the build order and its title.
  EXPECT_EQ(refused.problems[0],
            "level 2, First: square (3, 3): teleporter 174 leads to (29, 29), outside the used area");
  // An empty list of levels yields a problem instead of a board.
  EXPECT_FALSE(BuildBoard({}).problems.empty());
  // A level text opened as a board file is refused.
  EXPECT_FALSE(OpenBoardFile(dir.path / "01-first.lvl").refused.empty());
}

}  // namespace
}  // namespace zib::test
