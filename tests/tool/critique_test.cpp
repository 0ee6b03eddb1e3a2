// zibtool critique's analysis: pieces and their neutral forms, what a replay counts, the rule
// corners it notices, the board's shape, and the house rules for one level and for a set.
#include "critique.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../engine/fixture.h"
#include "authoring/critique_report.h"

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
      {"a wait: walking into a wall while the walls move", "Z#", Corner::Wait, 2},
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
  // Walking into a wall where nothing moves by itself is no wait: it does nothing at all.
  EXPECT_TRUE(ReplayKeys(MakeLevel({"Z#"}), ">").corners.empty());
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
    PieceResult p;
    p.name = "camera 1 1";
    p.kind = PieceKind::Camera;
    p.neutral = SolveSummary{SolveResult::Status::Solved, std::string(keys, '>'), 10};
    p.naiveFails = naiveFails;
    g.featured = p;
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

// The arrow at (2, 4) stops the way along row 2; as floor it opens a shortcut, as a wall it
// leaves the way round as long as with it: it matters only as something in the way.
const std::vector<std::string> kArrowInTheWay = {"#######", "Z.<.X.#", "#.....#", "#######"};

TEST(Critique, APieceThatMattersOnlyAsAWallIsNamedAndItsIdeaIsNotForced) {
  const StoredLevel lv = MakeLevel(kArrowInTheWay);
  Declarations d;
  d.idea = "An arrow you cannot pass.";
  d.needs = "arrow 2 3";
  const std::vector<LevelFacts> facts = Critique({lv}, {d}, {1}, {});
  ASSERT_EQ(facts.size(), 1u);
  const LevelFacts& f = facts[0];
  ASSERT_TRUE(f.solve);
  ASSERT_EQ(f.pieces.size(), 1u);
  const PieceResult& arrow = f.pieces[0];
  EXPECT_FALSE(arrow.inert);  // as floor it is a shortcut
  EXPECT_LT(arrow.neutral.keys.size(), f.keys.size());
  ASSERT_TRUE(arrow.other);
  EXPECT_EQ(arrow.other->keys.size(), f.keys.size());
  EXPECT_TRUE(arrow.OnlyAWall(f.keys.size()));
  EXPECT_TRUE(Has(LevelRuleBreaks(f, 1), "arrow 2 3 is only a wall"));
  EXPECT_TRUE(Has(LevelRuleBreaks(f, 1), "not forced: with arrow 2 3 as a wall"));
  EXPECT_TRUE(CritiqueLevelText(f, LevelRuleBreaks(f, 1), {}).find("ONLY A WALL") != std::string::npos);
  // Declared a decoy, it is excused; the featured piece's form out of play is not.
  LevelFacts decoyed = f;
  decoyed.decl.decoys = {"arrow 2 3"};
  EXPECT_FALSE(Has(LevelRuleBreaks(decoyed, 1), "is only a wall"));
  EXPECT_TRUE(Has(LevelRuleBreaks(decoyed, 1), "not forced"));

  // A bomb that opens the only wall matters as itself: as a wall the level has no way.
  const StoredLevel bomb = MakeLevel({"ZB#X", "####"});
  const LevelFacts g = Critique({bomb}, {}, {1}, {})[0];
  ASSERT_EQ(g.pieces.size(), 1u);
  ASSERT_TRUE(g.pieces[0].other);
  EXPECT_EQ(g.pieces[0].other->status, SolveResult::Status::NoSolution);
  EXPECT_FALSE(g.pieces[0].OnlyAWall(g.keys.size()));
}

TEST(Critique, OtherFormsOutOfPlay) {
  StoredLevel lv = MakeLevel({"ZCK", "..."});
  lv.record.Board[SquareIndex(2, 2)] = 206;  // a moving wall of group 1
  lv.record.DarkLevel = 1;
  std::vector<Piece> pieces = FindPieces(lv.record);
  const StoredLevel other = NeutraliseOther(lv, pieces);
  EXPECT_EQ(other.record.Board[SquareIndex(1, 2)], cell::Floor);  // the camera
  EXPECT_EQ(other.record.Board[SquareIndex(1, 3)], cell::Wall);   // the block and what it stood on
  EXPECT_EQ(other.record.Board[SquareIndex(2, 2)], cell::Wall);   // a standing wall
  EXPECT_EQ(other.record.DarkLevel, 1);                           // the darkness has no other form
  EXPECT_FALSE(HasOtherForm(PieceKind::Dark));
}

TEST(Critique, TrapsAndChoicesAlongTheWay) {
  // Carrying a bomb between two walls: the wall to the left leads to the exit; the one to the
  // right or below takes the bomb for nothing (a trap). With an exit on either side, the other
  // wall is a choice.
  struct Case {
    std::vector<std::string> rows;
    int traps, choices;
  };
  const std::string sealed = "###############";
  const Case cases[] = {
      {{"X#Z#.#", "######", sealed}, 1, 0},
      {{"X#Z#X#", "######", sealed}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    std::vector<std::string> rows = c.rows;
    rows[1] += std::string(15 - rows[1].size(), '#');
    StoredLevel lv = MakeLevel(rows);
    lv.record.CarryingBomb = 1;
    const Decisions d = CountDecisions(lv, "<<<", 1'000'000);
    EXPECT_EQ(d.traps, c.traps);
    EXPECT_EQ(d.choices, c.choices);
    EXPECT_EQ(d.undecided, 0);
  }
  // Walking about an open room decides nothing.
  const Decisions open = CountDecisions(MakeLevel({"Z....X"}), ">>>>>", 1'000'000);
  EXPECT_EQ(open.traps, 0);
  EXPECT_EQ(open.choices, 0);
}

TEST(Critique, TheNewerRulesOfTheSet) {
  auto level = [](int n) {
    LevelFacts f;
    f.number = n;
    f.decl.idea = "idea " + std::to_string(n);
    f.keys = std::string(30, '>');
    f.replay.completed = true;
    f.replay.acts = 10;
    f.solve = SolveSummary{SolveResult::Status::Solved, f.keys, 100'000};
    f.decisions = Decisions{3, 3, 0};
    return f;
  };
  // The last third's states are counted without the decoys, and its decisions counted.
  LevelFacts f = level(40);
  const auto curveBreaks = [](const LevelFacts& l) {
    std::vector<std::string> out;
    for (const std::string& b : LevelRuleBreaks(l, 50))
      if (b.find("the last third need") != std::string::npos) out.push_back(b);
    return out;
  };
  EXPECT_TRUE(curveBreaks(f).empty());
  f.decl.decoys = {"block 5 5"};
  f.withoutDecoys = SolveSummary{SolveResult::Status::Solved, f.keys, 1'098};
  f.decisions = Decisions{0, 2, 0};
  std::vector<std::string> w = curveBreaks(f);
  EXPECT_TRUE(Has(w, "1098 search states without its decoys"));
  EXPECT_TRUE(Has(w, "0 traps and 2 choices"));
  f.number = 20;
  EXPECT_TRUE(curveBreaks(f).empty());

  // A dark level whose lit twin plays alike must say in its idea what the dark hides.
  LevelFacts dark = level(20);
  dark.mechanics = {"darkness"};
  dark.lit = dark.solve;
  EXPECT_TRUE(Has(LevelRuleBreaks(dark, 50), "lit, the level has the same solution"));
  dark.decl.idea = "In the dark the holes look like floor.";
  EXPECT_FALSE(Has(LevelRuleBreaks(dark, 50), "lit"));
  dark.decl.idea = "idea";
  dark.lit->keys = std::string(31, '>');
  EXPECT_FALSE(Has(LevelRuleBreaks(dark, 50), "lit"));

  // Boards of one size that share most of their inner walls are one skeleton.
  std::vector<LevelFacts> set = {level(1), level(2), level(3)};
  for (LevelFacts& l : set) {
    l.shape = Shape{15, 15, 15, 15, 0, 0};
    l.walls.assign(15 * 15, false);
  }
  for (int k = 16; k < 16 + 40; ++k) set[0].walls[k] = set[1].walls[k] = true;  // rows 2 and 3
  set[1].walls[100] = true;
  for (int k = 150; k < 190; ++k) set[2].walls[k] = true;
  EXPECT_EQ(NearestBoard(set, 1), (std::pair<int, int>{1, 97}));
  EXPECT_EQ(NearestBoard(set, 2).second, 0);
  std::vector<std::pair<int, std::string>> skeletons;
  for (const auto& [n, what] : SetRuleBreaks(set))
    if (what.find("of its walls with level") != std::string::npos) skeletons.emplace_back(n, what);
  ASSERT_EQ(skeletons.size(), 1u);
  EXPECT_EQ(skeletons[0].first, 2);
  EXPECT_NE(skeletons[0].second.find("shares 97 % of its walls with level 1"), std::string::npos);
}

}  // namespace
}  // namespace zib::test
