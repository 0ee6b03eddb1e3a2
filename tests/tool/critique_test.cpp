// zibtool critique's analysis: pieces and their neutral forms, what a replay counts, the rule
// corners it notices, the board's shape, and the house rules for one level and for a set.
#include "critique.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../engine/fixture.h"

namespace zib::test {
namespace {

bool Has(const std::vector<std::string>& breaks, const std::string& part) {
  return std::any_of(breaks.begin(), breaks.end(), [&](const std::string& b) { return b.find(part) != b.npos; });
}

TEST(Critique, EachPieceHasANameAndANeutralForm) {
  struct Case {
    const char* row;  // the piece at column 3 of row 1
    CellCode code;    // or this code there, if not 0
    const char* name;
    CellCode neutral;
  };
  const Case cases[] = {
      {"Z.C", 0, "camera 1 3", cell::Wall},
      {"Z.K", 0, "block 1 3", cell::Floor},
      {"Z.|", 0, "plank 1 3", cell::Floor},
      {"Z.=", 0, "bridge 1 3", cell::Hole},
      {"Z.<", 0, "arrow 1 3", cell::Floor},
      {"Z.B", 0, "bomb 1 3", cell::Floor},
      {"Z.b", 0, "hidden bomb 1 3", cell::Floor},
      {"Z.S", 0, "switch tool 1 3", cell::Floor},
      {"Z.s", 0, "hidden switch 1 3", cell::Floor},
      {"Z.W", 0, "shifter 1 3", cell::Floor},
      {"Z.D", 0, "detonator 1 3", cell::Floor},
      {"Z..", 90, "teleporter 1 3", cell::Floor},
      {"Z..", 20 + cell::ArrowUp, "block 1 3", cell::ArrowUp},  // the arrow under it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredLevel lv = MakeLevel({c.row});
    if (c.code) lv.record.Board[SquareIndex(1, 3)] = c.code;
    const std::vector<Piece> pieces = FindPieces(lv.record);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].Name(), c.name);
    EXPECT_EQ(Neutralise(lv, {pieces[0]}).record.Board[SquareIndex(1, 3)], c.neutral);
  }
  // A block on an arrow is two pieces; the level-wide ones come last.
  StoredLevel lv = MakeLevel({"Z.."}, 15, 15, 3, "m");
  lv.record.Board[SquareIndex(1, 3)] = 20 + cell::ArrowUp;
  lv.record.Board[SquareIndex(5, 5)] = 213;  // group 3
  lv.record.Board[SquareIndex(5, 7)] = 214;
  lv.record.DarkLevel = 1;
  lv.record.CarryingBomb = 1;
  std::vector<std::string> names;
  for (const Piece& p : FindPieces(lv.record)) names.push_back(p.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"block 1 3", "arrow 1 3", "walls 3", "dark", "kind", "carried bomb"}));
  const StoredLevel plain = Neutralise(lv, PiecesNamed(lv.record, "walls 3"));
  EXPECT_EQ(plain.record.Board[SquareIndex(5, 5)], cell::Floor);
  EXPECT_EQ(plain.record.Board[SquareIndex(5, 7)], cell::Floor);
  const StoredLevel still = Neutralise(lv, {{PieceKind::Kind}, {PieceKind::Dark}, {PieceKind::CarriedBomb}});
  EXPECT_EQ(still.record.LevelKind, 1);  // the message stays
  EXPECT_EQ(still.record.DarkLevel, 0);
  EXPECT_EQ(still.record.CarryingBomb, 0);
  EXPECT_EQ(PiecesNamed(lv.record, "arrows").size(), 1u);
  EXPECT_TRUE(PiecesNamed(lv.record, "camera 1 3").empty());
  EXPECT_EQ(MechanicsOf(lv.record), (std::set<std::string>{"arrows", "blocks", "bombs", "darkness", "moving walls"}));
}

TEST(Critique, AReplayCountsWhatChangesTheBoardOrTheHands) {
  // Walk, pick up the bomb, walk, blast the wall, walk in: two acts in six keys.
  Replay r = ReplayKeys(MakeLevel({"Z.B.#.X"}), ">>>>>>");
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.keys, 6);
  EXPECT_EQ(r.acts, 2);
  EXPECT_EQ(r.visited, 6);
  EXPECT_EQ(ReplayKeys(MakeLevel({"ZK."}), ">").acts, 1);
  // Where the walls move by themselves a step is no act, but waiting against a wall is.
  StoredLevel moving = MakeLevel({"Z.", "##"}, 15, 15, 2);
  moving.record.Board[SquareIndex(1, 5)] = 206;  // group 1, moving down
  r = ReplayKeys(moving, ">v");
  EXPECT_EQ(r.acts, 1);
  EXPECT_FALSE(r.completed);
  // Alternating keys are a cycle; a straight run is not.
  EXPECT_EQ(ReplayKeys(MakeLevel({"Z"}), "<><><>>>>^v^v").longestCycle, 3);
  EXPECT_EQ(ReplayKeys(MakeLevel({"Z"}), "vvvv>>>>").longestCycle, 1);
}

TEST(Critique, AReplayNoticesTheRuleCornersItLeansOn) {
  // t a teleporter, k a block on a hidden bomb, j a block on a north-south bridge, m a wall
  // of group 1 about to move right.
  struct Case {
    const char* what;
    std::string row;
    Corner corner;
    std::uint8_t kind = 0;
    int side = 15;
  };
  const Case cases[] = {
      {"set down on a hole", "Zt", Corner::TeleportOnto},
      {"left standing on a hidden bomb", "Zk.", Corner::PushOnto},
      {"across a bridge after a push", "Zj.", Corner::BridgeSide},
      {"in line with a camera beyond the view", "Z" + std::string(28, '.') + "C", Corner::ViewSight, 0, 30},
      {"a moving wall lands on a bomb", "Z.....mB", Corner::Crush, 2},
      {"a teleport that moves the view", "Zt", Corner::SealInView, 4, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoredLevel lv = MakeLevel({c.row}, c.side, c.side, c.kind);
    for (std::size_t i = 0; i < c.row.size(); ++i) {
      CellCode& sq = lv.record.Board[SquareIndex(1, static_cast<int>(i) + 1)];
      if (c.row[i] == 't') sq = c.side == 30 ? 116 : 100;  // to (16, 16), beyond the view; to (10, 5)
      if (c.row[i] == 'k') sq = BlockOffset + cell::HiddenBomb;
      if (c.row[i] == 'j') sq = BlockOffset + cell::BridgeNS;
      if (c.row[i] == 'm') sq = 208;
    }
    lv.record.Board[SquareIndex(10, 5)] = cell::Hole;
    EXPECT_EQ(ReplayKeys(lv, ">").corners, std::set<Corner>{c.corner});
  }
  // Being caught leans on nothing: the level starts again.
  EXPECT_TRUE(ReplayKeys(MakeLevel({"Z...C"}), ">").corners.empty());
}

TEST(Critique, TheShapeLeavesOutThePaddingTheMinimumSizeForces) {
  // Open squares in rows 1 to 3 and columns 1 to 5 of a 15 by 20 board: the frame is 4 by 6.
  StoredLevel lv = MakeLevel({"Z...#", ".....", "....."}, 15, 20);
  for (int r = 1; r <= 15; ++r)
    for (int c = 1; c <= 20; ++c)
      if (r > 3 || c > 5) lv.record.Board[SquareIndex(r, c)] = cell::Wall;
  const Shape s = MeasureShape(lv.record);
  EXPECT_EQ(s.area, 4 * 6);
  EXPECT_EQ(s.walls, 4 * 6 - 14);
  EXPECT_EQ(s.neededRows, 15);
  EXPECT_EQ(s.neededCols, 15);  // so the board's 20 columns are 5 too many
}

TEST(Critique, ASolvedLevelShowsItsInertPiecesAndItsFeaturedOne) {
  // The bomb opens the only way; the camera behind the wall sees nothing that matters.
  const StoredLevel lv = MakeLevel({"ZB.#X", "#####", "", "", ".........C"});
  Declarations d;
  d.idea = "A bomb opens a wall.";
  d.needs = "bomb 1 2";
  const std::vector<LevelFacts> facts = Critique({lv}, {d}, {1}, {});
  ASSERT_EQ(facts.size(), 1u);
  const LevelFacts& f = facts[0];
  ASSERT_TRUE(f.solve);
  EXPECT_EQ(f.solve->keys, ">>>>");
  ASSERT_EQ(f.pieces.size(), 2u);
  EXPECT_EQ(f.pieces[0].name, "bomb 1 2");
  EXPECT_EQ(f.pieces[0].neutral.status, SolveResult::Status::NoSolution);
  EXPECT_FALSE(f.pieces[0].inert);
  EXPECT_EQ(f.pieces[1].name, "camera 5 10");
  EXPECT_TRUE(f.pieces[1].inert);
  ASSERT_TRUE(f.featured);
  EXPECT_EQ(f.featured->neutral.status, SolveResult::Status::NoSolution);
  std::vector<std::string> breaks = LevelRuleBreaks(f, 1);
  EXPECT_TRUE(Has(breaks, "camera 5 10 is inert"));
  // Declared a decoy, the camera is excused; a decoy that is needed is not.
  LevelFacts decoyed = f;
  decoyed.decl.decoys = {"camera 5 10"};
  EXPECT_FALSE(Has(LevelRuleBreaks(decoyed, 1), "inert"));
  decoyed.decl.decoys = {"bomb 1 2"};
  EXPECT_TRUE(Has(LevelRuleBreaks(decoyed, 1), "the decoy bomb 1 2 is needed after all"));
}

TEST(Critique, TheFeaturedPieceMustChangeTheWayByAQuarterEitherWay) {
  LevelFacts f;
  f.number = 20;
  f.decl.idea = "x";
  f.decl.needs = "camera 1 1";
  f.keys = std::string(20, '>');
  f.replay.completed = true;
  f.replay.keys = 20;
  f.replay.acts = 5;
  f.solve = SolveSummary{SolveResult::Status::Solved, f.keys, 100'000};
  auto with = [&](std::size_t keys, bool naiveFails) {
    LevelFacts g = f;
    g.featured = PieceResult{"camera 1 1", PieceKind::Camera,
                             SolveSummary{SolveResult::Status::Solved, std::string(keys, '>'), 10}, false, naiveFails};
    return LevelRuleBreaks(g, 30);
  };
  EXPECT_FALSE(Has(with(25, true), "a quarter"));  // a helper: a quarter longer without it
  EXPECT_FALSE(Has(with(16, true), "a quarter"));  // a hindrance: a quarter longer with it
  EXPECT_TRUE(Has(with(24, true), "a quarter"));
  EXPECT_TRUE(Has(with(17, true), "a quarter"));
  EXPECT_TRUE(Has(with(16, false), "also completes the level"));
}

TEST(Critique, OneLevelsRulesOfLengthActsCyclesWallsAndSearch) {
  LevelFacts f;
  f.decl.idea = "x";
  f.decl.needs = "blocks";
  f.replay.completed = true;
  f.keys = std::string(45, '>');
  f.replay.acts = 2;
  f.replay.longestCycle = 9;
  f.shape = Shape{15, 20, 15, 15, 70, 100};
  f.number = 5;
  std::vector<std::string> b = LevelRuleBreaks(f, 50);
  EXPECT_TRUE(Has(b, "45 keys; levels 1 to 8 need at most 40"));
  EXPECT_TRUE(Has(b, "only 2 of 45 keys"));
  EXPECT_TRUE(Has(b, "repeats 9 times"));
  EXPECT_TRUE(Has(b, "but uses only 15 by 15"));
  EXPECT_FALSE(Has(b, "walls are"));  // not before level 6
  f.number = 40;
  f.solve = SolveSummary{SolveResult::Status::Solved, f.keys, 49'999};
  b = LevelRuleBreaks(f, 50);
  EXPECT_TRUE(Has(b, "walls are 70 %"));
  EXPECT_TRUE(Has(b, "49999 search states"));
  EXPECT_FALSE(Has(b, "levels 1 to 8"));
  f.number = 33;  // the last third of fifty begins at 34
  EXPECT_FALSE(Has(LevelRuleBreaks(f, 50), "search states"));
}

TEST(Critique, TheSetsRulesOfPairsFirstLevelsCornersAndTheFinale) {
  auto level = [](int n, std::set<std::string> mechanics, std::size_t states = 1000) {
    LevelFacts f;
    f.number = n;
    f.decl.idea = "idea " + std::to_string(n);
    f.mechanics = std::move(mechanics);
    f.solve = SolveSummary{SolveResult::Status::Solved, ">", states};
    return f;
  };
  std::vector<LevelFacts> set = {level(1, {"blocks"}), level(2, {"cameras", "blocks"})};
  for (int n = 3; n <= 5; ++n) set.push_back(level(n, {"cameras", "blocks"}));
  set.push_back(level(6, {"teleporters", "planks"}));  // two new at once
  set.push_back(level(7, {"switch tool", "arrows", "planks"}));
  set.push_back(level(8, {"switch tool", "arrows", "blocks", "planks"}));
  set[2].decl.idea = "IDEA 2";
  auto breaks = SetRuleBreaks(set);
  auto at = [&](int n, const std::string& part) {
    return std::any_of(breaks.begin(), breaks.end(),
                       [&](const auto& b) { return b.first == n && b.second.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(at(3, "level 2's"));
  EXPECT_TRUE(at(5, "the fourth level with both blocks and cameras"));
  EXPECT_FALSE(at(4, "fourth"));
  EXPECT_TRUE(at(6, "brings both planks and teleporters first"));
  EXPECT_FALSE(at(7, "first"));  // the switch tool brings its arrows, and planks are known

  // A corner is taught by the first level that leans on it, and by no other.
  std::vector<LevelFacts> corners = {level(1, {}), level(2, {}), level(3, {})};
  corners[0].replay.corners = {Corner::Crush};
  corners[1].replay.corners = {Corner::Crush};
  corners[1].decl.teaches = {"crush"};
  corners[2].decl.teaches = {"bridge-side"};
  breaks = SetRuleBreaks(corners);
  EXPECT_TRUE(at(1, "needs crush before a level teaches it"));
  EXPECT_TRUE(at(2, "teaches crush, already taught by level 1"));
  EXPECT_TRUE(at(3, "teaches bridge-side but its solution does not use it"));

  // The finale searches at least the median of the ten levels before it.
  std::vector<LevelFacts> run;
  for (int n = 1; n <= 11; ++n) run.push_back(level(n, {}, n == 11 ? 5'000 : 1'000 * static_cast<std::size_t>(n)));
  breaks = SetRuleBreaks(run);
  EXPECT_TRUE(at(11, "below the median 5500"));
  run.back().solve->states = 5'500;
  breaks = SetRuleBreaks(run);
  EXPECT_FALSE(at(11, "median"));
}

}  // namespace
}  // namespace zib::test
