// The player's solutions file: its lines, the shortest kept, written whole at once, and a
// damaged file put aside instead of written over.
#include "progress/solutions.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace zib::test {
namespace {

TEST(SolutionsFile, ParsesItsLinesAndRefusesAnythingElse) {
  const std::optional<SolutionList> good = ParseSolutions("1 >>v\r\n\n12 ^^<O8R\n1 >v\n255 2");
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, (SolutionList{{1, ">v"}, {12, "^^<O8R"}, {255, "2"}}));
  EXPECT_EQ(ParseSolutions(""), SolutionList{});
  for (const char* bad : {"1 >>E", "0 >", "256 >", "x >", "1", "1 ", " 1 >", "1  >", "1 >\n[GAME]", "\x01\x02"}) {
    std::string reason;
    EXPECT_FALSE(ParseSolutions(bad, &reason)) << bad;
    EXPECT_FALSE(reason.empty());
  }
}

TEST(SolutionsFile, KeepsTheShortestAndWritesAtOnceAndAcrossStarts) {
  TempDir dir;
  const auto file = dir.path / "SPRNGZIB.SOL";
  {
    PlayerSolutions s(file);
    EXPECT_EQ(s.Load(), "");
    EXPECT_TRUE(s.Offer(3, ">>>>v"));
    EXPECT_EQ(ReadText(file), "3 >>>>v\n");  // written when offered, not at the end
    EXPECT_FALSE(s.Offer(3, ">>>>^"));
    EXPECT_TRUE(s.Offer(3, ">>v"));
    EXPECT_TRUE(s.Offer(1, "<>"));
  }
  EXPECT_EQ(ReadText(file), "1 <>\n3 >>v\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "nothing left beside it";
  PlayerSolutions again(file);
  EXPECT_EQ(again.Load(), "");
  EXPECT_EQ(again.Best(), (SolutionList{{1, "<>"}, {3, ">>v"}}));
  EXPECT_FALSE(again.Offer(3, ">v>v"));
  EXPECT_EQ(ReadText(file), "1 <>\n3 >>v\n");
}

TEST(SolutionsFile, ADamagedFileIsReportedOnceAndKeptAside) {
  TempDir dir;
  const auto file = dir.path / "SPRNGZIB.SOL";
  WriteText(file, "[GAME]\r\nHighLev=3\r\n");
  WriteText(dir.path / "SPRNGZIB.SOL.damaged", "an older one");
  PlayerSolutions s(file);
  const std::string said = s.Load();
  EXPECT_NE(said.find("line 1"), std::string::npos) << said;
  EXPECT_NE(said.find("SPRNGZIB.SOL.damaged-2"), std::string::npos) << said;
  EXPECT_EQ(ReadText(dir.path / "SPRNGZIB.SOL.damaged-2"), "[GAME]\r\nHighLev=3\r\n");
  EXPECT_EQ(ReadText(dir.path / "SPRNGZIB.SOL.damaged"), "an older one");
  EXPECT_TRUE(s.Best().empty());
  EXPECT_TRUE(s.Offer(2, "vv"));
  EXPECT_EQ(ReadText(file), "2 vv\n");
  PlayerSolutions next(file);
  EXPECT_EQ(next.Load(), "");  // said once: the new file is sound
}

TEST(SolutionsFile, AFileThatCannotBeReadIsLeftAlone) {
  TempDir dir;
  const auto file = dir.path / "SPRNGZIB.SOL";
  std::filesystem::create_directory(file);  // read fails whoever runs the test
  PlayerSolutions s(file);
  EXPECT_NE(s.Load(), "");
  EXPECT_FALSE(s.Offer(1, ">"));
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

// Two copies of the game on one file: each writes what the file holds at that moment with its
// own, so neither loses what the other kept.
TEST(SolutionsFile, TwoCopiesKeepEachOthersSolutions) {
  TempDir dir;
  const auto file = dir.path / "SPRNGZIB.SOL";
  PlayerSolutions a(file), b(file);
  EXPECT_EQ(a.Load(), "");
  EXPECT_EQ(b.Load(), "");
  EXPECT_TRUE(a.Offer(1, ">>"));
  EXPECT_TRUE(a.Offer(2, "vv"));
  EXPECT_FALSE(b.Offer(1, ">v^>")) << "a shorter one is in the file already";
  EXPECT_TRUE(b.Offer(3, "<"));
  EXPECT_EQ(ReadText(file), "1 >>\n2 vv\n3 <\n");
  EXPECT_EQ(b.Best(), (SolutionList{{1, ">>"}, {2, "vv"}, {3, "<"}}));
}

// The first solution of a player who has no settings folder yet makes it, for the player alone.
TEST(SolutionsFile, TheFirstSolutionMakesTheFolder) {
  TempDir dir;
  const auto file = dir.path / "config" / "sprungzib" / "SPRNGZIB.SOL";
  PlayerSolutions s(file);
  EXPECT_EQ(s.Load(), "");
  EXPECT_TRUE(s.Offer(1, ">"));
  EXPECT_EQ(ReadText(file), "1 >\n");
  EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

// A line that does not solve its level (a file from an older set of levels, one written by hand)
// is no record: the next real solution takes its place, and the other lines stay as they were.
TEST(SolutionsFile, LinesThatSolveNothingAreNoRecord) {
  TempDir dir;
  const auto file = dir.path / "SPRNGZIB.SOL";
  WriteText(file, "1 ^v>>\n2 >\n3 vvR<<\n");
  const auto solves = [](int level, const std::string& keys) { return level != 1 || keys == ">>>>>"; };
  PlayerSolutions s(file, solves);
  EXPECT_EQ(s.Load(), "");
  EXPECT_EQ(s.Best(), (SolutionList{{2, ">"}, {3, "<<"}})) << "a line with a restart counts from it";
  EXPECT_TRUE(s.Offer(1, ">>>>>"));
  EXPECT_EQ(ReadText(file), "1 >>>>>\n2 >\n3 <<\n");
}

}  // namespace
}  // namespace zib::test
