// The settings file: what each stored state starts the game with, and what a save writes.
#include "progress/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progress/ini_file.h"
#include "progress/password.h"
#include "temp_dir.h"

namespace zib {
namespace {

// The board file's level count passed to LoadSettings. A stored level above it is refused, as the
// row for level 21 shows.
constexpr std::uint8_t LevelCount = 20;

// Narrows to std::uint8_t, so only levels 0 to 255 keep their own value.
std::string Pw(int level) { return LevelPassword(static_cast<std::uint8_t>(level)); }

// "{7}" stands for the password of level 7.
std::string WithPasswords(std::string text) {
  // Each pass replaces the first "{n}" with the password of level n, for example "CurPwd={5}"
  // becomes "CurPwd=" + Pw(5). The search restarts at the front, which works because a password
  // holds only letters and digits, never a brace.
  for (std::size_t at; (at = text.find('{')) != std::string::npos;) {
    const std::size_t end = text.find('}', at);
    text.replace(at, end - at + 1, Pw(std::stoi(text.substr(at + 1, end - at - 1))));
  }
  return text;
}

// The state a file starts the game with. left and top stay empty when the file gives no usable
// position.
struct Started {
  int highest, current, sound;
  std::optional<int> left, top;
};

TEST(LoadSettings, WhatEachFileStartsTheGameWith) {
  struct Case {
    const char* what;
    std::string file;
    Started start;
  };
  // Each level is checked with its own password, so a bad CurPwd resets only the current level.
  // Numbers wrap to 8 bits before that check: 263 - 256 = 7 and -251 + 256 = 5. Positions wrap to
  // signed 16 bits: 40000 - 65536 = -25536, and 0xFFFF gives -1. Sounds 7 is read as 0, while 257
  // wraps to 1. Unlike JudgeGoTo, a lower-case password does not fit here. In two [BOARD] sections
  // only the first counts, so Left=9 is never read.
  const std::vector<Case> cases = {
      {"empty file", "", {1, 1, 0, {}, {}}},
      {"all fits",
       "[GAME]\nHighLev=7\nHighPwd={7}\nCurLev=5\nCurPwd={5}\nSounds=2\n[BOARD]\nLeft=100\nTop=50\n",
       {7, 5, 2, 100, 50}},
      {"bad CurPwd resets only the current level",
       "[GAME]\nHighLev=7\nHighPwd={7}\nCurLev=5\nCurPwd={6}\n",
       {7, 1, 0, {}, {}}},
      {"bad HighPwd resets only the highest level",
       "[GAME]\nHighLev=7\nHighPwd=AA1000\nCurLev=5\nCurPwd={5}\n",
       {1, 5, 0, {}, {}}},
      {"missing passwords", "[GAME]\nHighLev=7\nCurLev=5\n", {1, 1, 0, {}, {}}},
      {"lower-case passwords do not fit",
       "[GAME]\nHighLev=7\nHighPwd=" + std::string(1, static_cast<char>(Pw(7)[0] + 32)) + Pw(7).substr(1) +
           "\nCurLev=5\nCurPwd={5}\n",
       {1, 5, 0, {}, {}}},
      {"8-bit wrapping before the password check",
       "[GAME]\nHighLev=263\nHighPwd={7}\nCurLev=-251\nCurPwd={5}\n",
       {7, 5, 0, {}, {}}},
      {"hexadecimal", "[GAME]\nCurLev=0x0A\nCurPwd={10}\nHighLev=0X0c\nHighPwd={12}\n", {12, 10, 0, {}, {}}},
      {"not integers give the defaults",
       "[GAME]\nHighLev=7x\nHighPwd={1}\nCurLev=five\nCurPwd={1}\nSounds=loud\n[BOARD]\nLeft=1e2\nTop=\n",
       {1, 1, 0, {}, {}}},
      {"case and order of sections and keys; the first of two equal sections counts",
       "[board]\ntOP=-5\n[Game]\ncurpwd={5}\nSOUNDS=3\ncurlev=5\n[BOARD]\nLeft=9\n",
       {1, 5, 3, {}, -5}},
      {"spaces around values", "[GAME]\n  CurLev =  5  \nCurPwd = {5}\t\n", {1, 5, 0, {}, {}}},
      {"unknown sections and keys around",
       "; mine\n[Other]\nCurLev=9\nCurPwd={9}\n[GAME]\nColour=red\nCurLev=5\nCurPwd={5}\n[More]\nSounds=2\n",
       {1, 5, 0, {}, {}}},
      {"current above highest with its password",
       "[GAME]\nHighLev=3\nHighPwd={3}\nCurLev=9\nCurPwd={9}\n",
       {3, 9, 0, {}, {}}},
      {"levels the board file lacks", "[GAME]\nHighLev=21\nHighPwd={21}\nCurLev=0\nCurPwd={0}\n", {1, 1, 0, {}, {}}},
      {"the last level", "[GAME]\nHighLev=20\nHighPwd={20}\nCurLev=20\nCurPwd={20}\n", {20, 20, 0, {}, {}}},
      {"Sounds 0", "[GAME]\nSounds=0\n", {1, 1, 0, {}, {}}},
      {"Sounds 7", "[GAME]\nSounds=7\n", {1, 1, 0, {}, {}}},
      {"Sounds 1 by wrapping", "[GAME]\nSounds=257\n", {1, 1, 1, {}, {}}},
      {"16-bit signed wrapping", "[BOARD]\nLeft=40000\nTop=70000\n", {1, 1, 0, 40000 - 65536, 70000 - 65536}},
      {"negative and hex positions", "[BOARD]\nLeft=-20\nTop=0xFFFF\n", {1, 1, 0, -20, -1}},
      {"position only in its own section", "[GAME]\nLeft=5\nTop=6\n", {1, 1, 0, {}, {}}},
      {"old Mac line ends",
       "[GAME]\rHighLev=7\rHighPwd={7}\rCurLev=5\rCurPwd={5}\rSounds=2\r[BOARD]\rLeft=10\rTop=20\r",
       {7, 5, 2, 10, 20}},
      {"CRLF and a byte order mark",
       "\xEF\xBB\xBF[GAME]\r\nCurLev=4\r\nCurPwd={4}\r\nSounds=3\r\n[BOARD]\r\nLeft=1\r\nTop=2",
       {1, 4, 3, 1, 2}},
  };
  // One file is rewritten for every row, so no row depends on another's leftovers.
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  for (const Case& c : cases) {
    test::WriteText(file, WithPasswords(c.file));
    const Settings s = LoadSettings(file, LevelCount);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.HighestLevel, c.start.highest);
    EXPECT_EQ(s.LevelNumber, c.start.current);
    EXPECT_EQ(s.Sounds, c.start.sound);
    // Compares through std::optional<int> so the row's plain ints match whatever integer type Left
    // holds.
    EXPECT_EQ(s.Left ? std::optional<int>(*s.Left) : std::nullopt, c.start.left);
    EXPECT_EQ(s.Top ? std::optional<int>(*s.Top) : std::nullopt, c.start.top);
  }
}

// With no file at all, sounds start at 1. An empty file gives 0 instead, as the first table row
// shows.
TEST(LoadSettings, NoFileMeansLevelOneWithBeepsAndCreatesNothing) {
  test::TempDir dir;
  const Settings s = LoadSettings(SettingsPath(dir.path), LevelCount);
  EXPECT_EQ(s.HighestLevel, 1);
  EXPECT_EQ(s.LevelNumber, 1);
  EXPECT_EQ(s.Sounds, 1);
  EXPECT_FALSE(s.Left);
  EXPECT_FALSE(s.Top);
  // Loading only reads; it creates no default file.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(SaveSettings, AFirstSaveWritesBothSectionsInOrder) {
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  // The passwords are written beside their levels, so the file reads back as fitting; GAME comes
  // first and BOARD follows after a blank line.
  SaveSettings(file, 1, 1, 1, 100, -20);
  EXPECT_EQ(test::ReadText(file), WithPasswords("[GAME]\nHighLev=1\nHighPwd={1}\nCurLev=1\nCurPwd={1}\nSounds=1\n"
                                                "\n[BOARD]\nLeft=100\nTop=-20\n"));
}

// The byte order mark, the comments, the CRLF line ends and the CurLev of [Extra] all stay. Keys
// found in [game] keep their spacing and position, and the missing HighLev and HighPwd go after
// the section's last key, before the blank line and comment. The file ended without a line end:
// Top gains one, and Left is appended with none after it.
TEST(SaveSettings, KeepsEveryOtherByteOfTheFile) {
  const std::string before =
      "\xEF\xBB\xBF; progress of the player\r\n"
      "\r\n"
      "[Extra]\r\n"
      "Colour = blue\r\n"
      "CurLev=99\r\n"
      "\r\n"
      "[game]\r\n"
      "  sounds =  2  \r\n"
      "CurPwd=XX0000\r\n"
      "curlev = 3\r\n"
      "Mystery=42\r\n"
      "\r\n"
      "; the window\r\n"
      "[Board]\r\n"
      "Top=7";
  const std::string after = WithPasswords(
      "\xEF\xBB\xBF; progress of the player\r\n"
      "\r\n"
      "[Extra]\r\n"
      "Colour = blue\r\n"
      "CurLev=99\r\n"
      "\r\n"
      "[game]\r\n"
      "  sounds =  3  \r\n"
      "CurPwd={5}\r\n"
      "curlev = 5\r\n"
      "Mystery=42\r\n"
      "HighLev=7\r\n"
      "HighPwd={7}\r\n"
      "\r\n"
      "; the window\r\n"
      "[Board]\r\n"
      "Top=80\r\n"
      "Left=120");
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  test::WriteText(file, before);
  SaveSettings(file, 7, 5, 3, 120, 80);
  EXPECT_EQ(test::ReadText(file), after);
}

TEST(SaveSettings, KeepsTheFilesOwnLineEnds) {
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  for (const std::string eol : {"\r", "\r\n", "\n"}) {
    test::WriteText(file, "; mine" + eol + "[GAME]" + eol + "CurLev=1" + eol);
    SaveSettings(file, 7, 5, 3, 120, 80);
    std::string text = test::ReadText(file);
    EXPECT_EQ(LoadSettings(file, LevelCount).LevelNumber, 5);
    // Turns each line end into "|" so one expected string serves all three styles. The trailing
    // "|" shows that the last line keeps its line end.
    for (std::size_t at; (at = text.find(eol)) != std::string::npos;) text.replace(at, eol.size(), "|");
    EXPECT_EQ(text, WithPasswords(
                        "; mine|[GAME]|CurLev=5|HighLev=7|HighPwd={7}|CurPwd={5}|Sounds=3||[BOARD]|Left=120|Top=80|"));
  }
}

TEST(SaveSettings, WhatIsSavedIsWhatTheNextStartReads) {
  struct Case {
    int highest, current, soundSaved, soundRead, left, top;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 1, 0, 0},   {12, 15, 2, 2, -300, 20}, {20, 3, 3, 3, 32767, -32768},
      {5, 5, 0, 0, 10, 10}, {5, 5, 7, 0, 10, 10},  // no sound item checked is saved as 0
  };
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  for (const Case& c : cases) {
    // The previous row may have stored a higher level, which the save would keep (see the next
    // test) instead of the level this row expects.
    std::filesystem::remove(file);  // a file with a higher level would keep it (below)
    SaveSettings(file, static_cast<std::uint8_t>(c.highest), static_cast<std::uint8_t>(c.current),
                 static_cast<std::uint8_t>(c.soundSaved), c.left, c.top);
    const Settings s = LoadSettings(file, LevelCount);
    EXPECT_EQ(s.HighestLevel, c.highest);
    EXPECT_EQ(s.LevelNumber, c.current);
    EXPECT_EQ(s.Sounds, c.soundRead);
    EXPECT_EQ(s.Left, c.left);
    EXPECT_EQ(s.Top, c.top);
    EXPECT_EQ(IniText(test::ReadText(file)).Read("GAME", "Sounds"), std::to_string(c.soundRead));
  }
}

// Another copy of the game may have saved a higher level meanwhile: a save never lowers it, but
// only a level stored with its own password counts.
TEST(SaveSettings, NeverLowersTheHighestLevelInTheFile) {
  const struct {
    std::string stored;  // HighLev and HighPwd in the file
    // saved is what the game saves as highest; kept is what the next start must read.
    int saved, kept;
  } cases[] = {
      {"HighLev=12\nHighPwd=" + LevelPassword(12), 5, 12},
      {"HighLev=3\nHighPwd=" + LevelPassword(3), 5, 5},
      {"HighLev=12\nHighPwd=" + LevelPassword(11), 5, 5},   // not its password
      {"HighLev=300\nHighPwd=" + LevelPassword(44), 5, 5},  // not a level at all
  };
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  // SaveLevels is held to the same rule as SaveSettings.
  for (const bool levelsAlone : {false, true})  // the progress file of another board is saved with the same care
    for (const auto& c : cases) {
      SCOPED_TRACE(c.stored + (levelsAlone ? " (levels alone)" : ""));
      test::WriteText(file, "[GAME]\n" + c.stored + "\nCurLev=1\nCurPwd=" + LevelPassword(1) + "\n");
      if (levelsAlone)
        SaveLevels(file, static_cast<std::uint8_t>(c.saved), 2);
      else
        SaveSettings(file, static_cast<std::uint8_t>(c.saved), 2, 1, 0, 0);
      const Settings s = LoadSettings(file, LevelCount);
      // The file has level 300 with 44's password, and LoadSettings wraps 263 to 7. Even so, that
      // row expects 5, so this rule does not take 300 as level 44.
      EXPECT_EQ(s.HighestLevel, c.kept);
      EXPECT_EQ(s.LevelNumber, 2);  // the copy's own place is saved as it is
    }
}

// While another board is played, the window and options are saved and the game's own levels
// stay byte for byte; the levels of that board go to a file of their own, with nothing else.
TEST(SaveSettings, OptionsAndLevelsAloneTouchOnlyTheirOwnKeys) {
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  test::WriteText(file, WithPasswords("[GAME]\nHighLev = 0x07\nHighPwd={7}\nCurLev=5\nCurPwd={5}\nSounds=1\n"));
  // Writes sounds 3, position 120 and 80, and zoom 2. The written " 0x07" form of HighLev shows
  // that the level keys were not rewritten.
  SaveOptions(file, 3, 120, 80, 2);
  EXPECT_EQ(test::ReadText(file),
            WithPasswords("[GAME]\nHighLev = 0x07\nHighPwd={7}\nCurLev=5\nCurPwd={5}\nSounds=3\n\n[BOARD]\nLeft=120\n"
                          "Top=80\n\n[VIEW]\nZoom=2\n"));
  const auto own = dir.path / "boards" / "0123456789abcdef.ini";
  // Only the two levels and their passwords go into this file.
  SaveLevels(own, 4, 3);  // makes the folder
  EXPECT_EQ(test::ReadText(own), WithPasswords("[GAME]\nHighLev=4\nHighPwd={4}\nCurLev=3\nCurPwd={3}\n"));
}

TEST(SaveSettings, TheBoardsPlayedLastComeBackInOrder) {
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  SaveSettings(file, 2, 2, 1, 0, 0);
  const std::string before = test::ReadText(file);
  // The second and third names hold a line break and a leading space, which would not read back
  // the same. Of the six that remain, the first five are kept.
  SaveRecentBoards(file, {"/a/one.brd", "/a/two\nlines.brd", " /a/blank first.brd", "/b/My Levels & more.brd",
                          "/c/3.brd", "/c/4.brd", "/c/5.brd", "/c/6.brd"});
  // A name that would not read back is left out; five are kept.
  EXPECT_EQ(LoadSettings(file, LevelCount).recentBoards,
            (std::vector<std::string>{"/a/one.brd", "/b/My Levels & more.brd", "/c/3.brd", "/c/4.brd", "/c/5.brd"}));
  // The boards get a section after every existing byte.
  EXPECT_EQ(test::ReadText(file).substr(0, before.size()), before);  // a section of their own, after the rest
  // A later save replaces the whole list rather than adding to it, and the levels stay untouched.
  SaveRecentBoards(file, {"/c/5.brd"});
  EXPECT_EQ(LoadSettings(file, LevelCount).recentBoards, (std::vector<std::string>{"/c/5.brd"}));
  EXPECT_EQ(LoadSettings(file, LevelCount).HighestLevel, 2);
}

// The save reads the old file first: one it cannot read (here a directory in its place)
// is not overwritten, since its other sections would be lost.
TEST(SaveSettings, ReportsTheFullPathAndKeepsWhatWasThere) {
  test::TempDir dir;
  const auto blocked = SettingsPath(dir.path);
  std::filesystem::create_directory(blocked);
  try {
    // A directory stands where the file should be, so the save must fail before anything is
    // written.
    SaveSettings(blocked, 2, 2, 1, 0, 0);
    FAIL() << "no error";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + blocked.string() + ": is a directory");
  }
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

TEST(SaveSettings, ADiskThatFillsUpLeavesTheOldFile) {
  test::TempDir dir;
  const auto file = SettingsPath(dir.path);
  SaveSettings(file, 3, 3, 2, 10, 10);
  const std::string old = test::ReadText(file);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Without ignoring SIGXFSZ, exceeding the limit would kill the test process instead of failing
  // the write with an error.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // A 16-byte limit is smaller than any settings file the save writes, so the write runs out of
  // room.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string failed;
  try {
    SaveSettings(file, 9, 9, 3, 20, 20);
  } catch (const FileWriteError& e) {
    failed = e.what();
  }
  // The limit and the signal handler are put back before any expectation, so the failure cannot
  // spill into later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(failed, "Unable to write to " + file.string() + ": file too large");
  // The failed save leaves the earlier file whole, and it still loads with highest level 3.
  EXPECT_EQ(test::ReadText(file), old);
  EXPECT_EQ(LoadSettings(file, LevelCount).HighestLevel, 3);
}

TEST(SettingsPath, LiesBesideTheProgramWhateverTheWorkingDirectory) {
  test::TempDir dir;
  const auto before = ProgramDirectory();
  const auto cwd = std::filesystem::current_path();
  // Resolves the program folder from a different working directory, to show the result does not
  // depend on it.
  std::filesystem::current_path(dir.path);
  const auto elsewhere = ProgramDirectory();
  const auto settings = SettingsPath();
  // The working directory is put back before any expectation runs.
  std::filesystem::current_path(cwd);

  EXPECT_EQ(elsewhere, before);
  // The test program itself is named progress_tests, so its presence shows the folder found is the
  // program's own.
  EXPECT_TRUE(std::filesystem::exists(before / "progress_tests")) << before;
  EXPECT_EQ(settings, before / "SPRNGZIB.INI");
}

}  // namespace
}  // namespace zib
