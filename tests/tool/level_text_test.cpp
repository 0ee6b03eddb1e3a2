// The level text: what it refuses and where, what survives a round trip, and the solver on
// boards small enough to reason about by hand.
#include "level_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "../engine/fixture.h"
#include "solver.h"

namespace zib::test {
namespace {

const std::string kRows =
    "###############\n"
    "#@............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#.............#\n"
    "#............X#\n"
    "###############\n";

// Header lines, then 'board', then the fifteen rows above.
std::string Level(const std::string& header, const std::string& rows = kRows) { return header + "board\n" + rows; }

// Where a text is refused: line, column (0 when none is named) and what the fault concerns.
struct Place {
  int line = 0, col = 0;
  std::string field;
  bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* os) { *os << p.line << ":" << p.col << " " << p.field; }

Place Refusal(const std::string& text) {
  try {
    ParseLevelText(text, "t.lvl");
  } catch (const LevelTextError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("t.lvl:" + std::to_string(e.line()) + ":")) << e.what();
    return {e.line(), e.col(), e.field()};
  }
  return {0, 0, "accepted"};
}

TEST(LevelText, ReadsTheHeaderAndTheBoard) {
  const ParsedLevel p = ParseLevelText(
      "; A title\n"
      "kind 3\ndark yes\ncarry bomb\nmode off\n"
      "message \"Caf\xc3\xa9 \\\"x\\\" \\x0d!\"\n"
      "let a = K on ^\nlet t = tele to 13 15\nlet w = wall 4 left\nlet h = @ on t\n" +
          Level("", "a.t.w##########\n#h............#\n" + kRows.substr(32)),
      "t.lvl");
  const LevelRecord& r = p.level.record;
  EXPECT_EQ(p.title, "A title");
  EXPECT_EQ(r.LevelKind, 3);
  EXPECT_EQ(r.DarkLevel, 1);
  EXPECT_EQ(r.CarryingBomb, 1);
  EXPECT_EQ(r.CarryingSwitch, 0);
  EXPECT_EQ(r.SwitchMode, 0);
  EXPECT_EQ(p.level.message, "Caf\xe9 \"x\" \r!");
  EXPECT_EQ(r.RowCount, 15);
  EXPECT_EQ(r.ColCount, 15);
  EXPECT_EQ(r.Board[SquareIndex(1, 1)], 21);   // a block on an up arrow
  EXPECT_EQ(r.Board[SquareIndex(1, 3)], 80);   // the teleporter to (13, 15)
  EXPECT_EQ(r.Board[SquareIndex(1, 5)], 219);  // group 4, moving left
  // The hero stands on a teleporter; the text draws him where it lies.
  EXPECT_EQ(r.Board[SquareIndex(2, 2)], 80);
  EXPECT_EQ(r.ZibRow, 2);
  EXPECT_EQ(r.ZibCol, 2);
  EXPECT_EQ(p.rowLines.front(), 12);
}

TEST(LevelText, DefaultsCentreTheViewOnTheHero) {
  std::string rows;
  for (int i = 0; i < 30; ++i) rows += std::string(30, i == 20 ? '.' : '#') + "\n";
  rows[20 * 31 + 25] = '@';
  const LevelRecord r = ParseLevelText(Level(""), "t.lvl").level.record;
  EXPECT_EQ(r.SwitchMode, 1);
  EXPECT_EQ(r.ViewRow, 1);
  const LevelRecord big = ParseLevelText(Level("", rows), "t.lvl").level.record;
  EXPECT_EQ(big.ViewRow, 14);  // hero on row 21: 21 - 7
  EXPECT_EQ(big.ViewCol, 16);  // hero on column 26: as far right as the board allows
}

// Each bad text and the place it is refused at.
TEST(LevelText, RefusesBadTextWithItsPlace) {
  const std::string wide = std::string(31, '.') + "\n";
  const std::string narrow = "#@......#\n";
  std::string tooTall = kRows;
  for (int i = 0; i < 16; ++i) tooTall += "###############\n";
  struct Case {
    std::string text;
    Place place;
  } cases[] = {
      {"kind 5\n" + Level(""), {1, 0, "kind"}},
      {"kind 1\n" + Level(""), {1, 0, "message"}},  // the message a level of kind 1 needs
      {"message \"hi\"\n" + Level(""), {1, 0, "message"}},
      {"kind 1\nmessage \"" + std::string(50, 'x') + "\"\n" + Level(""), {2, 0, "message"}},
      {"kind 1\nmessage \"open\n" + Level(""), {2, 0, "message"}},
      {"kind 1\nmessage \"\xe2\x82\xac\"\n" + Level(""), {2, 0, "message"}},
      {"kind 1\nmessage \"a\\q\"\n" + Level(""), {2, 0, "message"}},
      {"kind 0\nkind 0\n" + Level(""), {2, 0, "kind"}},
      {"dark maybe\n" + Level(""), {1, 0, "dark"}},
      {"mode up\n" + Level(""), {1, 0, "mode"}},
      {"colour red\n" + Level(""), {1, 1, "colour"}},
      {"carry bomb bomb\n" + Level(""), {1, 0, "carry"}},
      {"view 0 1\n" + Level(""), {1, 0, "view"}},
      {"let # = code 3\n" + Level(""), {1, 5, "let"}},
      {"let a = code 3\nlet a = code 4\n" + Level(""), {2, 5, "let"}},
      {"let a = tele 79\n" + Level(""), {1, 0, "let"}},
      {"let a = tele to 30 29\n" + Level(""), {1, 0, "let"}},
      {"let a = wall 5 up\n" + Level(""), {1, 0, "let"}},
      {"let t = tele 80\nlet a = K on t\n" + Level(""), {2, 0, "let"}},
      {"let a = K on q\n" + Level(""), {1, 0, "let"}},
      {"kind 0\n", {1, 0, "board"}},
      {Level("", "#@" + wide), {2, 0, "board"}},
      {Level("", narrow), {2, 0, "board"}},
      {Level("", kRows.substr(0, 16 * 14)), {16, 0, "board"}},
      {Level("", tooTall), {32, 0, "board"}},
      {Level("", kRows.substr(0, 16) + "#@...........#\n" + kRows.substr(32)), {3, 15, "board"}},
      {Level("", kRows.substr(0, 16) + "#.?...........#\n" + kRows.substr(32)), {3, 3, "square"}},
      {Level("", kRows.substr(0, 32) + "#.@...........#\n" + kRows.substr(48)), {4, 3, "hero"}},
      {Level("", kRows.substr(0, 16) + "#.............#\n" + kRows.substr(32)), {2, 0, "hero"}},
      {Level("", kRows + "\n#\n"), {18, 1, "board"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.text), c.place) << c.text;
}

TEST(LevelText, WritingThenReadingKeepsEveryCode) {
  // Every code a stored level may hold, the hero on an odd square, and a message that needs escapes.
  StoredLevel lv;
  LevelRecord& r = lv.record;
  r.RowCount = 20;
  r.ColCount = 30;
  r.ViewRow = 3;
  r.ViewCol = 9;
  r.ZibRow = 10;
  r.ZibCol = 20;
  r.CarryingSwitch = 1;
  r.DarkLevel = 7;
  r.LevelKind = 1;
  lv.message = "\"Quote\" \\ caf\xe9 \x01";
  int code = 0;
  for (int row = 1; row <= 20; ++row)
    for (int col = 1; col <= 30; ++col) {
      r.Board[SquareIndex(row, col)] = static_cast<CellCode>(code);
      // Fewer resting objects and teleporters than exist, so that every code still gets a character.
      do code = (code + 1) % 256;
      while (!HasMeaning(static_cast<CellCode>(code)) || (code >= 20 && code < 80 && code % 3 != 0) ||
             (code >= 80 && code <= 200 && code % 9 != 0));
    }
  const std::string text = WriteLevelText(lv, "All codes");
  const ParsedLevel back = ParseLevelText(text, "t.lvl");
  EXPECT_EQ(back.title, "All codes");
  EXPECT_EQ(back.level.message, lv.message);
  EXPECT_EQ(0, std::memcmp(&back.level.record, &r, sizeof r)) << text;
}

TEST(LevelText, MangledTextIsRefusedNeverCrashes) {
  const std::string good = "kind 1\nmessage \"m\"\nlet a = K on ^\nlet t = tele 80\n" +
                           Level("", "a" + kRows.substr(1, 2) + "t" + kRows.substr(4));
  ASSERT_NO_THROW(ParseLevelText(good, "t.lvl"));
  std::mt19937 rng(7);
  const std::string alphabet = "\n\r\t \"\\;=@#.^v<>OKXt a0123456789kindboardletmessage\xc3\xff";
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string t = good;
    for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) {
      const std::size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: t.erase(at, 1 + rng() % 20); break;
        default: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
      }
      if (t.empty()) t = "x";
    }
    try {
      ParseLevelText(t, "t.lvl");
    } catch (const LevelTextError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 1000);  // most mangled texts are bad; the point is that none escaped as anything else
}

// A folder of level files for CompileLevelDir, removed afterwards.
struct LevelDir {
  LevelDir() { std::filesystem::create_directories(path); }
  ~LevelDir() { std::filesystem::remove_all(path); }
  void Add(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("zibleveldir-" + std::to_string(::getpid()));
};

TEST(CompileLevelDir, NumbersByFileNameAndPlacesFaultsOnTheirSquare) {
  LevelDir dir;
  dir.Add("b.lvl", Level("kind 2\n"));
  dir.Add("a.lvl", Level(""));
  dir.Add("notes.txt", "not a level");
  CompiledLevels ok = CompileLevelDir(dir.path);
  ASSERT_TRUE(ok.errors.empty()) << ok.errors.front();
  ASSERT_EQ(ok.levels.size(), 2u);
  EXPECT_EQ(ok.levels[0].record.LevelKind, 0);
  EXPECT_EQ(ok.levels[1].record.LevelNumber, 2);

  // A wall that would walk off the board, a teleporter whose destination lies off a 15 by 15 board,
  // and a view that leaves the hero out.
  dir.Add("c.lvl",
          "let t = tele to 30 30\nlet w = wall 1 up\n" +
              Level("", "#######w#######\n" + kRows.substr(16, 16 * 12) + "#..........t.X#\n" + kRows.substr(16 * 14)));
  std::string tall = "###############\n";
  for (int i = 0; i < 18; ++i) tall += "#.............#\n";
  dir.Add("d.lvl", "view 1 1\n" + Level("", tall + "#@...........X#\n"));
  // A pipe named like a level is refused by its name, neither waited on nor left out without a word.
  ASSERT_EQ(::mkfifo((dir.path / "e.lvl").c_str(), 0600), 0);
  const CompiledLevels bad = CompileLevelDir(dir.path);
  const std::string c = (dir.path / "c.lvl").string(), d = (dir.path / "d.lvl").string();
  const std::string e = (dir.path / "e.lvl").string();
  ASSERT_EQ(bad.faults.size(), 4u);
  const struct {
    std::string file;
    Place place;
  } expected[] = {{c, {4, 8, "square"}}, {c, {17, 12, "square"}}, {d, {22, 2, "hero"}}, {e, {0, 0, "file"}}};
  for (std::size_t i = 0; i < bad.faults.size(); ++i) {
    const LevelTextError& f = bad.faults[i];
    EXPECT_EQ(f.file(), expected[i].file);
    EXPECT_EQ((Place{f.line(), f.col(), f.field()}), expected[i].place) << f.what();
    EXPECT_EQ(bad.errors[i], f.what());
  }
  EXPECT_EQ(bad.errors[3], e + ": is a named pipe, not a file");
}

std::vector<std::uint8_t> FileOf(const std::vector<StoredLevel>& levels) {
  std::vector<StoredLevel> numbered = levels;
  for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
  return WriteBoardFile(numbered);
}

TEST(Solver, FindsAShortestSolution) {
  // Straight right is shorter but runs against the arrow; the way round is 6 keys.
  const auto file = FileOf({MakeLevel({"Z<X", ".#.", "..."})});
  const SolveResult r = Solve(file, 1, 1000);
  ASSERT_EQ(r.status, SolveResult::Status::Solved);
  EXPECT_EQ(r.keys, "vv>>^^");
  EXPECT_FALSE(r.usesSwitchMode);
}

TEST(Solver, TurnsTheSwitchModeWhenItMust) {
  // The tool must pass the first arrow unused (mode off) and turn the second (mode on); in the
  // second level it lies under a block pushed away first (the hero steps off and on to take it).
  StoredLevel lying = MakeLevel({"ZS>.<X", "######"});
  StoredLevel under = MakeLevel({"#Z####", "#K>.<X", "#.####"});
  under.record.Board[SquareIndex(2, 2)] = ObjectOn(BlockOffset, cell::SwitchTool);
  for (const auto& [lv, length] : {std::pair{&lying, 8u}, std::pair{&under, 10u}}) {
    lv->record.SwitchMode = 1;
    const SolveResult r = Solve(FileOf({*lv}), 1, 1000);
    ASSERT_EQ(r.status, SolveResult::Status::Solved);
    EXPECT_TRUE(r.usesSwitchMode);
    EXPECT_EQ(r.keys.size(), length) << r.keys;
    EXPECT_EQ(std::count(r.keys.begin(), r.keys.end(), 'O'), 2) << r.keys;
  }
}

TEST(Solver, CompletesTheLastLevelToo) {
  // Completing the last level wraps to level 1: the level number does not change, the solve still ends.
  const auto file = FileOf({MakeLevel({"Z.X"})});
  EXPECT_EQ(Solve(file, 1, 100).keys, ">>");
}

TEST(Solver, SaysWhenNoneExistsOrTheLimitIsReached) {
  // The exit is watched from the left through the hole; a hero in the open field is never seen.
  const auto file = FileOf({MakeLevel({"Z..", "###", "COX"}), MakeLevel({"Z", "#", "X"}, 30, 30)});
  EXPECT_EQ(Solve(file, 1, 10000).status, SolveResult::Status::NoSolution);
  const SolveResult capped = Solve(file, 2, 5);
  EXPECT_EQ(capped.status, SolveResult::Status::LimitReached);
  EXPECT_GE(capped.states, 5u);
  EXPECT_THROW(Solve(file, 3, 5), BoardError);
}

}  // namespace
}  // namespace zib::test
