// Hints: zibtool hint's answers on small boards, and the shipped levels walked by hints.
#include "solver/hint.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../engine/fixture.h"
#include "level/board_read.h"
#include "progress/solutions.h"
#include "rules/history.h"
#include "rules/key_alphabet.h"

namespace zib::test {
namespace {

struct ToolRun {
  std::string out, err;
  int status = -1;
};

// zibtool hint on a board file of these levels; the time limit only keeps a hung tool from
// hanging the test run.
ToolRun HintTool(const std::vector<StoredLevel>& levels, const std::string& args) {
  const auto dir = std::filesystem::temp_directory_path() / ("zibhint-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<StoredLevel> numbered = levels;
  for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
  const auto bytes = WriteBoardFile(numbered);
  std::ofstream((dir / "b.brd"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string cmd = "timeout 120 " + std::string(ZIBTOOL) + " hint " + (dir / "b.brd").string() + " " + args +
                          " 2>" + (dir / "err").string();
  ToolRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) run.out += static_cast<char>(ch);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(dir / "err");
  run.err.assign(std::istreambuf_iterator<char>(err), {});
  std::filesystem::remove_all(dir);
  return run;
}

// A pocket behind a one-way arrow: once through it, the hero cannot come back to the exit.
StoredLevel Pocket() {
  std::vector<std::string> rows(15, std::string(15, '#'));
  rows[0] = "Z.>..##########";
  rows[1] = "X##############";
  return MakeLevel(rows);
}

// What counts as a solution of a level kept in a player's file.
TEST(SolvesLevel, OnlyKeysThatCompleteTheLevelWithTheirLastKey) {
  std::vector<StoredLevel> levels = {MakeLevel({"Z.X", "O.."}), MakeLevel({"ZX"})};
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
  const auto bytes = WriteBoardFile(levels);
  const struct {
    int level;
    const char* keys;
    bool solves;
  } cases[] = {
      {1, ">>", true},  {1, "<>>", true},  {1, "R>>", true}, {1, "v>>", true},  // a fall restarts it
      {1, ">", false},  {1, ">>>", false}, {1, "", false},   {1, "^v>>", true}, {2, ">", true},
      {2, ">>", false}, {3, ">", false},   {0, ">", false},  {1, ">x>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SolvesLevel(bytes, c.level, c.keys), c.solves) << c.level << " " << c.keys;
  EXPECT_FALSE(SolvesLevel(std::vector<std::uint8_t>{1, 2, 3}, 1, ">>")) << "a board that cannot be read";
}

TEST(HintCommand, AnswersFromWhereTheKeysLeaveTheHero) {
  const StoredLevel corridor = MakeLevel({"Z<X", ".#.", "..."});  // the arrow turns the hero back
  std::vector<std::string> rows(15, std::string(15, '#'));
  rows[0] = "Z.#X###########";
  const StoredLevel walled = MakeLevel(rows);
  const StoredLevel field = MakeLevel({"", "", "   K      K", "", "      Z", "", "  K     K"}, 30, 30);
  // A pocket that ends in a hole: falling in puts the hero back at the start, beside the exit.
  rows[0] = "XZ>.O##########";
  const StoredLevel hole = MakeLevel(rows);
  // A pocket that a camera watches at its end: being caught there does the same.
  rows[0] = "XZ>..##########";
  rows[1] = "####C##########";
  const StoredLevel watched = MakeLevel(rows);
  struct Case {
    StoredLevel level;
    std::string args, out;
    int status;
  } cases[] = {
      {corridor, "1 ''", "v\n", 0},
      {corridor, "1 'vv>'", ">\n", 0},  // from the middle of the way
      {corridor, "1 'vv>>^'", "^\n", 0},
      {corridor, "1 'vv>>^^'", "solved\n", 0},
      {corridor, "1 'vv>>^^U'", "solved\n", 0},  // completed is completed
      {corridor, "1 'v^'", "v\n", 0},            // back at the start by a detour
      {Pocket(), "1 ''", "v\n", 0},
      {Pocket(), "1 '>>'", "<\n", 0},  // on the arrow the way back is still open
      {Pocket(), "1 '>>>'", "stuck 1\n", 0},
      {Pocket(), "1 '>>>>'", "stuck 2\n", 0},
      {Pocket(), "1 '>>>>U'", "stuck 1\n", 0},  // undone steps are not in the way back
      {Pocket(), "1 '>>>>UU'", "<\n", 0},
      {Pocket(), "1 '>>>>UUY'", "stuck 1\n", 0},
      {Pocket(), "1 '>>>R'", "v\n", 0},  // a restart is a way out
      {hole, "1 ''", "<\n", 0},
      {hole, "1 '>>'", "stuck 1\n", 0},  // a fall is no way forward, though it leads to the exit
      {watched, "1 ''", "<\n", 0},
      {watched, "1 '>>'", "stuck 1\n", 0},  // nor is a camera's catch
      {walled, "1 ''", "none\n", 0},
      {walled, "1 '>'", "none\n", 0},
      {field, "1 '' --max-states 1000", "limit states\n", 4},
      {field, "1 '' --max-memory 1", "limit memory\n", 4},
      {corridor, "2 ''", "", 2},    // no such level
      {corridor, "1 'vx'", "", 2},  // no such key
      {corridor, "1 '' --max-states 0", "", 2},
      {corridor, "1 '' --highest", "", 2},
  };
  for (const Case& c : cases) {
    const ToolRun run = HintTool({c.level}, c.args);
    EXPECT_EQ(run.out, c.out) << c.args << "\n" << run.err;
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    if (c.status != 0) {
      EXPECT_FALSE(run.err.empty()) << c.args;
    }
  }
}

// The shipped levels and their shortest solutions, from the build's board file.
struct Shipped {
  std::vector<std::uint8_t> bytes = ReadWholeFile(ZIB_BOARD_FILE);
  SolutionList solutions = [] {
    std::ifstream in(std::string(ZIB_LEVELS_DIR) + "/solutions.txt");
    std::stringstream text;
    text << in.rdbuf();
    return ParseSolutions(text.str()).value_or(SolutionList{});
  }();
};

// As the window asks: a search when the player has left the way found before, and the way
// itself while he follows it. Each hint is played as a key; the level is completed in exactly
// as many keys as its shortest solution has.
TEST(ShippedHints, EveryLevelIsSolvedByRepeatedHintsInItsShortestLength) {
  const Shipped shipped;
  ASSERT_GE(shipped.solutions.size(), 30u);
  for (const auto& [level, best] : shipped.solutions) {
    MemoryBoard board(shipped.bytes);
    Game g(board);
    g.recordEvents = false;
    ASSERT_TRUE(StartLevel(g, level, level).empty());
    History history;
    history.Begin(g);
    KnownWay way;
    std::size_t hints = 0, searches = 0;
    while (g.levelsCompleted == 0 && hints <= best.size()) {
      std::optional<std::string> rest = way.From(g);
      if (!rest) {
        const Hint hint = FindHint(shipped.bytes, history.StatesToCurrent());
        ASSERT_EQ(hint.kind, Hint::Kind::Move) << "level " << level << " after " << hints;
        way = KnownWay(shipped.bytes, g, hint.keys);
        ASSERT_FALSE(way.empty()) << "level " << level;
        rest = hint.keys;
        ++searches;
      }
      ASSERT_TRUE(PlayKey(g, rest->front())->empty());
      history.Record(g, rest->front());
      ++hints;
    }
    EXPECT_EQ(g.levelsCompleted, 1u) << "level " << level;
    EXPECT_EQ(hints, best.size()) << "level " << level;
    EXPECT_EQ(searches, 1u) << "level " << level;
  }
}

// No way known: a search from the middle of a shortest solution finds the rest in exactly as
// many keys, and a player who has stepped off the way is hinted back without a detour.
TEST(ShippedHints, ASearchFromAnyStateFindsAShortestRest) {
  const Shipped shipped;
  for (const auto& [level, best] : shipped.solutions) {
    MemoryBoard board(shipped.bytes);
    Game g(board);
    g.recordEvents = false;
    ASSERT_TRUE(StartLevel(g, level, level).empty());
    const std::size_t half = best.size() / 2;
    for (std::size_t i = 0; i < half; ++i) PlayKey(g, best[i]);
    const SolveResult r = SolveFrom(shipped.bytes, g);
    ASSERT_EQ(r.status, SolveResult::Status::Solved) << "level " << level;
    EXPECT_EQ(r.keys.size(), best.size() - half) << "level " << level;
    Game check = g;
    for (const char k : r.keys) PlayKey(check, k);
    EXPECT_EQ(check.levelsCompleted, 1u) << "level " << level;
  }
}

}  // namespace
}  // namespace zib::test
