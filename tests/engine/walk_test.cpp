// The walk to a clicked square: plain steps only, tried with the rules themselves.
#include "rules/walk.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"

namespace zib::test {
namespace {

struct WalkCase {
  const char* name;
  std::vector<std::string> rows;
  int row, col;
  std::optional<std::size_t> steps;  // nothing: no plain walk leads there
  std::uint8_t kind = 0;
};

TEST(Walk, OnlyPlainStepsLeadToTheSquare) {
  const WalkCase cases[] = {
      {"open floor", {"Z....", "....."}, 2, 5, 5},
      {"round a wall", {"Z#...", ".#.#.", "...#."}, 1, 3, 6},
      {"where he stands", {"..Z"}, 1, 3, 0},
      {"off the level", {"Z"}, 16, 1, std::nullopt},
      {"onto a bomb is a pick-up", {"ZB."}, 1, 2, std::nullopt},
      {"behind a block is a push", {"ZK.", "#.#", "###"}, 1, 3, std::nullopt},
      {"a block walked round", {"ZK.", "...", "###"}, 1, 3, 4},
      {"into a hole is a fall", {"ZO."}, 1, 2, std::nullopt},
      {"past a hole", {"ZO.", "..."}, 1, 3, 4},
      {"an arrow against him is turned", {"Z<.", "###"}, 1, 3, std::nullopt},
      {"an arrow his way is walked over", {"Z>.", "###"}, 1, 3, 2},
      {"into a camera's sight", {"Z..", "###", "..C"}, 1, 3, 2},
      {"a camera that sees the square", {"Z.#", "..#", "#C#"}, 1, 2, std::nullopt},
      {"moving walls tick every turn", {"Z.."}, 1, 3, std::nullopt, 2},
  };
  for (const WalkCase& c : cases) {
    Play p(MakeLevel(c.rows, 15, 15, c.kind));
    const GameState before = p.g;
    const std::optional<std::string> walk = PlainWalk(p.g, c.row, c.col);
    ASSERT_EQ(walk.has_value(), c.steps.has_value()) << c.name;
    EXPECT_EQ(std::memcmp(&before, &static_cast<const GameState&>(p.g), sizeof before), 0) << c.name;
    if (!walk) continue;
    EXPECT_EQ(walk->size(), *c.steps) << c.name;
    // Played as keys, the walk ends on the square with nothing else changed.
    const std::uint32_t loads = p.g.levelLoads;
    p.Keys(*walk);
    EXPECT_EQ(p.Zib(), std::make_pair(c.row, c.col)) << c.name;
    EXPECT_EQ(p.g.levelLoads, loads) << c.name;
    EXPECT_EQ(p.g.Board, before.Board) << c.name;
  }
}

// The view scrolls with him: a long walk across a large level is still plain.
TEST(Walk, TheViewFollowsTheHero) {
  Play p(MakeLevel({"Z"}, 30, 30));
  const std::optional<std::string> walk = PlainWalk(p.g, 30, 30);
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->size(), 58u);
  p.Keys(*walk);
  EXPECT_EQ(p.Zib(), std::make_pair(30, 30));
  EXPECT_EQ(p.g.ViewRow, 16);
}

}  // namespace
}  // namespace zib::test
