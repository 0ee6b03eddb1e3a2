// The editor's set of levels: which level is current after each change of the set, the files a
// set is read from and what a refused one leaves behind, and the texts and board files it makes.
#include "authoring/level_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "authoring/level_text.h"
#include "level/file_io.h"
#include "progress/temp_dir.h"

namespace zib::test {
namespace {

EditedLevel Titled(const std::string& title) {
  EditedLevel level = NewLevel();
  level.title = title;
  return level;
}

// The titles in play order, the current one in brackets: "A [B] C".
std::string Shape(const LevelSet& set) {
  std::string out;
  for (int i = 0; i < set.count(); ++i) {
    const std::string& title = set.editorAt(i).level().title;
    out += (i ? " " : "") + (i == set.currentIndex() ? "[" + title + "]" : title);
  }
  return out;
}

TEST(LevelSet, TheCurrentLevelFollowsEveryChangeOfTheSet) {
  struct Step {
    const char* what;
    std::function<bool(LevelSet&)> change;
    bool changes;
    const char* after;
  };
  const Step steps[] = {
      {"add D", [](LevelSet& s) { return s.Add(Titled("D")); }, true, "A B C [D]"},
      {"select B", [](LevelSet& s) { return s.Select(1); }, true, "A [B] C D"},
      {"select past the end", [](LevelSet& s) { return s.Select(4); }, false, "A [B] C D"},
      {"select before the start", [](LevelSet& s) { return s.Select(-1); }, false, "A [B] C D"},
      {"move B down to the end", [](LevelSet& s) { return s.Move(1, 3); }, true, "A C D [B]"},
      {"move A after C: the moved one is current", [](LevelSet& s) { return s.Move(0, 1); }, true, "C [A] D B"},
      {"move onto itself", [](LevelSet& s) { return s.Move(2, 2); }, false, "C [A] D B"},
      {"move off the set", [](LevelSet& s) { return s.Move(3, 4); }, false, "C [A] D B"},
      {"remove A: the one after it", [](LevelSet& s) { return s.RemoveCurrent(); }, true, "C [D] B"},
      {"select the last", [](LevelSet& s) { return s.Select(2); }, true, "C D [B]"},
      {"remove the last: the new last", [](LevelSet& s) { return s.RemoveCurrent(); }, true, "C [D]"},
      {"remove D", [](LevelSet& s) { return s.RemoveCurrent(); }, true, "[C]"},
      {"the last level stays", [](LevelSet& s) { return s.RemoveCurrent(); }, false, "[C]"},
      {"replace by E", [](LevelSet& s) { return s.Replace(Titled("E")), true; }, true, "[E]"},
  };
  LevelSet set;
  set.Replace(Titled("A"));
  set.Add(Titled("B"));
  set.Add(Titled("C"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.change(set), step.changes);
    EXPECT_EQ(Shape(set), step.after);
  }
}

TEST(LevelSet, AFullSetTakesNoMoreAndAnyChangedLevelCounts) {
  LevelSet set;
  EXPECT_FALSE(set.AnyModified());
  for (int i = 1; i < MaxSetLevels; ++i) ASSERT_TRUE(set.Add(NewLevel()));
  EXPECT_TRUE(set.full());
  EXPECT_FALSE(set.Add(NewLevel()));
  // A full set does not even read the file.
  EXPECT_FALSE(set.AddLevelFile("/nonexistent/level.lvl"));
  EXPECT_EQ(set.count(), MaxSetLevels);
  set.Select(40);
  set.editor().SetDark(true);
  set.Select(2);
  EXPECT_FALSE(set.editor().Modified());
  EXPECT_TRUE(set.AnyModified());
}

TEST(LevelSet, FilesThatCannotBeOpenedLeaveTheSetAsItWas) {
  TempDir dir;
  WriteText(dir.path / "01-first.lvl", LevelText(Titled("First")));
  WriteText(dir.path / "02-broken.lvl", "board\n###\n");
  WriteText(dir.path / "03-third.lvl", LevelText(Titled("Third")));
  std::filesystem::create_directories(dir.path / "empty");

  LevelSet set;
  set.Replace(Titled("Kept"));
  // A level text: unreadable, or refused by the parser with its file and line.
  EXPECT_THROW(set.OpenLevelFile(dir.path / "missing.lvl"), FileReadError);
  try {
    set.AddLevelFile(dir.path / "02-broken.lvl");
    ADD_FAILURE() << "a broken level was added";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("02-broken.lvl:2"), std::string::npos) << e.what();
  }
  // A folder without levels, a file that is no board file.
  LevelSet::Opened none = set.OpenLevelFolder(dir.path / "empty");
  EXPECT_EQ(none.levels, 0);
  EXPECT_EQ(none.refused.size(), 1u);
  none = set.OpenBoardFile(dir.path / "01-first.lvl");
  EXPECT_EQ(none.levels, 0);
  EXPECT_FALSE(none.refused.empty());
  EXPECT_EQ(Shape(set), "[Kept]");

  // A folder whose levels open in part: those become the set, the others are listed.
  const LevelSet::Opened some = set.OpenLevelFolder(dir.path);
  EXPECT_EQ(some.levels, 2);
  ASSERT_EQ(some.refused.size(), 1u);
  EXPECT_NE(some.refused[0].find("02-broken.lvl:2"), std::string::npos) << some.refused[0];
  EXPECT_EQ(Shape(set), "[First] Third");
  EXPECT_EQ(set.file(), dir.path / "01-first.lvl");

  set.AddLevelFile(dir.path / "03-third.lvl");
  EXPECT_EQ(Shape(set), "First Third [Third]");
  EXPECT_EQ(set.file(), dir.path / "03-third.lvl");
  EXPECT_FALSE(set.AnyModified());
}

TEST(LevelSet, SavedTextsAndBuiltBoardsReadBackAsTheSet) {
  TempDir dir;
  LevelSet set;
  set.editor().SetTitle("Round the wall");
  for (int col = 2; col <= 13; ++col) set.editor().Paint(3, col, cell::Wall);
  set.Add(NewLevel(20, 20));
  set.editor().PlaceTeleporter(3, 3, 20, 20);

  // ".lvl" is added to a bare name; the level is saved and lives there from now on.
  EXPECT_EQ(set.SaveCurrent(dir.path / "second"), dir.path / "second.lvl");
  EXPECT_EQ(set.file(), dir.path / "second.lvl");
  EXPECT_FALSE(set.editor().Modified());
  EXPECT_EQ(ReadText(dir.path / "second.lvl"), LevelText(set.editor().level()));
  EXPECT_EQ(set.SaveCurrent(dir.path / "second.txt"), dir.path / "second.txt");
  // A file that cannot be written keeps the level where it was, and changed.
  set.Select(0);
  EXPECT_THROW(set.SaveCurrent(dir.path / "no-such-folder" / "first.lvl"), std::exception);
  EXPECT_TRUE(set.file().empty());
  EXPECT_TRUE(set.editor().Modified());

  const BuiltBoard built = set.Build();
  ASSERT_TRUE(built.problems.empty());
  WriteFileAtomically(dir.path / "set.brd",
                      std::string_view(reinterpret_cast<const char*>(built.bytes.data()), built.bytes.size()));
  LevelSet back;
  EXPECT_EQ(back.OpenBoardFile(dir.path / "set.brd").levels, 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(std::memcmp(&back.editorAt(i).record(), &set.editorAt(i).record(), sizeof(LevelRecord)), 0) << i;
  EXPECT_TRUE(back.file().empty());  // a board file's levels have no text of their own yet

  // A fault anywhere in the set keeps the whole board from being built.
  set.Select(1);
  set.editor().SetSize(15, 15);
  const BuiltBoard refused = set.Build();
  EXPECT_TRUE(refused.bytes.empty());
  ASSERT_EQ(refused.problems.size(), 1u);
  EXPECT_EQ(refused.problems[0],
            "level 2, New level: square (3, 3): teleporter 160 leads to (20, 20), outside the used area");
}

}  // namespace
}  // namespace zib::test
