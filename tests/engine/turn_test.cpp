// Whole turns and the scripts they return: the rules, their outcomes and their order.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level/destinations.h"
#include "rules/rules.h"
#include "rules/view.h"

namespace zib::test {
namespace {

using K = Event::Kind;
// Shorthands for the events a turn script holds; a Show names its sprite by text, which
// SpriteNamed turns into the enum.
Event Show(int cell, const char* sprite) { return {K::Show, cell, SpriteNamed(sprite)}; }
Event Cue(int n) { return {K::Cue, n}; }
Event Wait(int n) { return {K::Wait, n}; }

TEST(Turn, MoveOffTheLevelAndKeysWithoutUseOnlySoundCue5) {
  // Kind 2 advances moving walls on each turn, so an unchanged wall and WallTick 0 prove no turn
  // ran for any of these keys.
  Play p(MakeLevel({"Z....", "....."}, 15, 15, 2));
  p.g.Sq(2, 5) = 208;  // a moving wall that would move if a turn ran
  // From (1, 1), up and left leave the level; the other keys are ones that have no use here; each
  // gives exactly Cue 5.
  for (char k : {'^', '<', ' ', 'Q', '1', '\x1b', '\x10', '\x11'}) {
    p.Key(k);
    EXPECT_EQ(p.events, std::vector<Event>{Cue(5)}) << int(k);
  }
  EXPECT_EQ(p.g.Sq(2, 5), 208);
  EXPECT_EQ(p.g.WallTick, 0);
  // Enter produces no events at all, not even the cue.
  p.Key(key::Enter);
  EXPECT_TRUE(p.events.empty());
  // Key-ups of other keys are ignored; a key-down of an arrow is not a move either.
  p.Up(key::Space);
  p.Up(key::Pad6);
  EXPECT_TRUE(p.events.empty());
}

TEST(Turn, OrdinaryMoveRedrawsTheSquareLeftThenTheHero) {
  Play p(MakeLevel({"Z."}));
  p.Key('>');
  // The square left is drawn first, then the hero; on a view starting at (1, 1), row 1's squares
  // are view cells 1 to 15.
  EXPECT_EQ(p.events, (std::vector<Event>{Show(1, "BLANK"), Show(2, "ZIBPIC")}));
  EXPECT_EQ(p.Zib(), std::make_pair(1, 2));
  // PrevRow and PrevCol record the square the hero came from.
  EXPECT_EQ(std::make_pair(int(p.g.PrevRow), int(p.g.PrevCol)), std::make_pair(1, 1));
  p.Down(key::Pad2);  // keypad keys act on the press
  EXPECT_EQ(p.Zib(), std::make_pair(2, 2));
}

TEST(Turn, KeysAreDroppedWhileAWaitRuns) {
  Play p(MakeLevel({"Z."}));
  // While WaitTicks is nonzero, arrows, letters and keypad presses all produce no events and no
  // move.
  p.g.WaitTicks = 3;
  p.Keys(">R");
  p.Down(key::Pad6);
  EXPECT_TRUE(p.events.empty());
  EXPECT_EQ(p.Zib(), std::make_pair(1, 1));
}

// One arrow square, the key pressed against or along it, whether the switch tool is held, and
// SwitchMode, with the outcome the turn should have.
struct ArrowCase {
  char arrow;
  char key;
  bool carrying;
  std::uint8_t mode;
  TurnOutcome outcome;
};

TEST(Arrows, OneWayRuleAndSwitchTool) {
  const ArrowCase cases[] = {
      {'^', 'v', false, 0, TurnOutcome::Refused},    {'^', '^', false, 0, TurnOutcome::Moved},
      {'^', '<', false, 0, TurnOutcome::Moved},      {'^', '>', false, 0, TurnOutcome::Moved},
      {'v', '^', false, 0, TurnOutcome::Refused},    {'<', '>', false, 0, TurnOutcome::Refused},
      {'>', '<', false, 0, TurnOutcome::Refused},    {'>', '<', true, 0, TurnOutcome::Refused},
      {'>', '>', true, 0, TurnOutcome::Moved},       {'>', '>', true, 1, TurnOutcome::ArrowTurned},
      {'^', 'v', true, 1, TurnOutcome::ArrowTurned},
  };
  // The code each arrow square must hold after the switch tool turns it; the comparison runs only
  // for the arrow of the current case.
  const std::pair<char, CellCode> turned[] = {{'^', 2}, {'v', 1}, {'<', 4}, {'>', 3}};
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE((std::string{c.arrow, c.key}));
    // The hero in the middle of a plus of arrows.
    Play p(MakeLevel({".....", std::string("..") + c.arrow, std::string(".") + c.arrow + 'Z' + c.arrow,
                      std::string("..") + c.arrow}));
    p.g.CarryingSwitch = c.carrying;
    p.g.SwitchMode = c.mode;
    const auto start = p.Zib();
    p.Key(c.key);
    // The square the key leads to, where a move ends or an arrow is turned.
    const auto step = DirectionStep(c.key == '^' ? Up : c.key == 'v' ? Down : c.key == '<' ? Left : Right);
    const int tr = start.first + step.dr, tc = start.second + step.dc;
    switch (c.outcome) {
      case TurnOutcome::Refused:
        EXPECT_EQ(p.Cues(), std::vector<int>{5});
        EXPECT_EQ(p.Zib(), start);
        break;
      case TurnOutcome::Moved:
        EXPECT_EQ(p.Zib(), std::make_pair(tr, tc));
        EXPECT_EQ(p.g.CarryingSwitch, c.carrying);
        break;
      // Turning an arrow leaves the hero in place and uses up the switch tool: CarryingSwitch
      // falls to 0.
      default: {
        EXPECT_EQ(p.Zib(), start);
        EXPECT_EQ(p.g.CarryingSwitch, 0);
        for (auto [from, to] : turned) {
          if (from == c.arrow) {
            EXPECT_EQ(p.g.Sq(tr, tc), to);
          }
        }
        // Cue 6, the turned arrow, then the hero redrawn with empty hands.
        EXPECT_EQ(p.events.front(), Cue(6));
        EXPECT_EQ(p.events.back(), Show(ViewCellIndex(p.g, start.first, start.second), "ZIBPIC"));
      }
    }
  }
}

TEST(Items, PickUpOnlyWithEmptyHands) {
  // The hidden bomb is picked up by walking onto it: its square becomes floor and the hero is
  // drawn holding the bomb.
  Play p(MakeLevel({"ZbSBs"}));
  p.Key('>');
  EXPECT_EQ(p.g.CarryingBomb, 1);
  EXPECT_EQ(p.g.Sq(1, 2), cell::Floor);
  EXPECT_EQ(p.events.back(), Show(2, "ZIBBOMB"));
  p.Keys(">>>");  // full hands: the switch tool, bomb and hidden switch stay
  EXPECT_EQ(p.g.Sq(1, 3), cell::SwitchTool);
  EXPECT_EQ(p.g.Sq(1, 4), cell::Bomb);
  EXPECT_EQ(p.g.Sq(1, 5), cell::HiddenSwitch);
  EXPECT_EQ(p.g.CarryingSwitch, 0);
}

TEST(Walls, BombBlowsAWallAwayWithThreeFrames) {
  // The first push right is refused by the wall with empty hands; "v^" fetches the bomb from (2,
  // 1) and returns to (1, 1).
  Play p(MakeLevel({"Z#", "B#"}));
  p.Key('>');
  EXPECT_EQ(p.events, std::vector<Event>{Cue(5)});
  p.Keys("v^");
  p.Key('>');
  // The hero is first redrawn empty-handed, then cue 4 and three blast frames on the wall square,
  // each followed by Wait 3, and last the ordinary move onto the cleared square.
  EXPECT_EQ(p.events, (std::vector<Event>{Show(1, "ZIBPIC"), Cue(4), Show(2, "BLAST1"), Wait(3), Show(2, "BLAST2"),
                                          Wait(3), Show(2, "BLAST3"), Wait(3), Show(1, "BLANK"), Show(2, "ZIBPIC")}));
  EXPECT_EQ(p.g.Sq(1, 2), cell::Floor);
  EXPECT_EQ(p.g.CarryingBomb, 0);
}

TEST(Holes, HeroFallsAndTheLevelRestarts) {
  // Kind 3 with a message; the moving wall at (5, 5) lets the test see whether walls advanced
  // after the reload.
  StoredLevel lv = MakeLevel({"ZO"}, 15, 15, 3, "msg");
  lv.record.Board[SquareIndex(5, 5)] = 208;
  Play p(lv);
  p.Key('>');
  const std::vector<Event> start = {Show(1, "BLANK"),
                                    Cue(1),
                                    Show(2, "HOLEZIB"),
                                    Wait(11),
                                    {K::Load, 1, {}},
                                    {K::Caption, 0, {}, "1"},
                                    {K::Glyph, 0, Sprite::SWBUTTOFF}};
  // Only the head of the script is compared: the fall, Wait 11, then the reload of level 1 with
  // its caption and switch glyph.
  EXPECT_TRUE(std::equal(start.begin(), start.end(), p.events.begin()));
  // After the reload the walls of a kind 3 level advance at once.
  EXPECT_EQ(p.g.WallTick, 1);
  EXPECT_EQ(p.g.Sq(5, 6), 207);
  // No Info event: a restart does not show the level message again.
  EXPECT_TRUE(p.Only(K::Info).empty());
}

TEST(Bridges, CrossOnlyAlongThePlank) {
  // The hero at (2, 1), an EW bridge at (2, 2), an NS bridge above it at (1, 2), and walls at (1,
  // 1) and (3, 2).
  Play p(MakeLevel({"#I.", "Z=.", ".#."}));
  p.Key('>');  // onto the EW bridge from the side along it
  EXPECT_EQ(p.Zib(), std::make_pair(2, 2));
  p.Key('^');  // leaving an EW bridge upwards: he falls on the bridge even though a bridge is above
  EXPECT_EQ(p.Cues(), std::vector<int>{1});
  // View cell 17 is square (2, 2): one full row of 15 cells above, plus column 2.
  EXPECT_EQ(p.Only(K::Show)[0], Show(17, "HOLEZIB"));
  EXPECT_EQ(p.Zib(), std::make_pair(2, 1));

  Play q(MakeLevel({"=Z"}));
  q.Key('<');
  // The level-edge refusal comes first, so only Cue 5 results even though he stands on a bridge.
  q.Key('^');  // row 1: the move off the level is refused before the bridge test
  EXPECT_EQ(q.events, std::vector<Event>{Cue(5)});
  q.Key('v');
  EXPECT_EQ(q.Cues(), std::vector<int>{1});

  Play r(MakeLevel({"ZI"}));
  r.Key('>');  // into an NS bridge from the side
  EXPECT_EQ(r.Cues(), std::vector<int>{1});
  // Show 0 blanks the square left, so Show 1 is the fall drawn on the bridge square at view cell
  // 2.
  EXPECT_EQ(r.Only(K::Show)[1], Show(2, "HOLEZIB"));
}

// Leaving a bridge, by the arrow keys and by the keypad: along its axis the hero walks off and
// the bridge shows again; across it he falls through it where he stands, and the level restarts.
TEST(Bridges, LeavingInEachDirection) {
  struct Case {
    CellCode bridge;
    Direction d;
    bool falls;
  };
  const Case cases[] = {
      {cell::BridgeNS, Up, false},   {cell::BridgeNS, Down, false},  {cell::BridgeNS, Left, true},
      {cell::BridgeNS, Right, true}, {cell::BridgeEW, Up, true},     {cell::BridgeEW, Down, true},
      {cell::BridgeEW, Left, false}, {cell::BridgeEW, Right, false},
  };
  // Both tables are indexed by Direction, in the order Up, Down, Left, Right that the case labels
  // also assume.
  const int arrows[] = {key::Up, key::Down, key::Left, key::Right};
  const int pads[] = {key::Pad8, key::Pad2, key::Pad4, key::Pad6};
  for (const Case& c : cases) {
    for (const bool keypad : {false, true}) {
      SCOPED_TRACE(std::string(c.bridge == cell::BridgeNS ? "NS" : "EW") + " bridge left " +
                   "udlr"[static_cast<int>(c.d)] + (keypad ? " by the keypad" : ""));
      // The hero starts on the bridge, floor all round.
      StoredLevel lv = MakeLevel({".....", ".....", "..Z..", ".....", "....."});
      lv.record.Board[SquareIndex(3, 3)] = c.bridge;
      Play p(lv);
      if (keypad) {
        p.Down(pads[c.d]);
      } else {
        // Arrow keys act on release and keypad keys on press, matching how Play hands keys over.
        p.Up(arrows[c.d]);
      }
      const int bridgeCell = ViewCellIndex(p.g, 3, 3);
      EXPECT_EQ(p.g.Sq(3, 3), c.bridge);
      if (c.falls) {
        const std::vector<Event> head = {Cue(1), Show(bridgeCell, "HOLEZIB"), Wait(11), {K::Load, 1, {}}};
        const std::vector<Event> first(p.events.begin(),
                                       p.events.begin() + static_cast<long>(std::min(head.size(), p.events.size())));
        EXPECT_EQ(first, head);
        EXPECT_EQ(p.Zib(), std::make_pair(3, 3));
      } else {
        const Step s = DirectionStep(c.d);
        // Walking off along the axis: the bridge square is redrawn as its bridge sprite, then the
        // hero on the next square.
        EXPECT_EQ(p.events, (std::vector<Event>{Show(bridgeCell, c.bridge == cell::BridgeNS ? "BRIDGENS" : "BRIDGEEW"),
                                                Show(ViewCellIndex(p.g, 3 + s.dr, 3 + s.dc), "ZIBPIC")}));
        EXPECT_EQ(p.Zib(), std::make_pair(3 + s.dr, 3 + s.dc));
      }
    }
  }
}

TEST(Detonator, BlowsUpEveryVisibleBombAndClearsTheHand) {
  // 20 columns but a 15-column view: the bomb at (1, 18) lies outside what is shown.
  StoredLevel lv = MakeLevel({"ZD.B", "..b", ".S"}, 15, 20);
  lv.record.Board[SquareIndex(1, 18)] = cell::Bomb;  // outside the view
  Play p(lv);
  p.g.CarryingBomb = 1;
  // Holding a bomb, the hero steps onto the detonator at (1, 2).
  p.Key('>');
  const auto shows = p.Only(K::Show);
  EXPECT_EQ(shows[0], Show(1, "BLANK"));
  EXPECT_EQ(shows[1], Show(2, "ZIBBOMB"));
  EXPECT_EQ(shows[2], Show(4, "BBLAST"));
  EXPECT_EQ(shows[3], Show(2, "ZIBBBLAST"));
  EXPECT_EQ(p.events[2], Cue(4));
  EXPECT_EQ(p.events[5], Wait(4));
  // Both bombs become floor, including the one at (1, 18) outside the view, while the hidden bomb
  // at (2, 3) and the detonator stay.
  EXPECT_EQ(p.g.Sq(1, 4), cell::Floor);
  EXPECT_EQ(p.g.Sq(1, 18), cell::Floor);
  EXPECT_EQ(p.g.Sq(2, 3), cell::HiddenBomb);
  EXPECT_EQ(p.g.CarryingBomb, 0);
  EXPECT_EQ(p.g.Sq(1, 2), cell::Detonator);
  // No bombs left: still the explosion and the wait. The switch tool is kept.
  p.Keys("v<vv^>^");
  EXPECT_EQ(p.g.CarryingSwitch, 1);
  p.Key('^');
  EXPECT_EQ(p.Cues(), std::vector<int>{4});
  EXPECT_EQ(p.Only(K::Wait), std::vector<Event>{Wait(4)});
  EXPECT_EQ(p.g.CarryingSwitch, 1);
}

TEST(Completion, NextLevelPasswordThenItsMessage) {
  // The second level's message is passed through as raw bytes and must reach the Info event
  // unchanged.
  Play p({MakeLevel({"ZX"}), MakeLevel({".Z"}, 15, 15, 1, "Caf\xe9"), MakeLevel({"Z"})});
  p.Key('>');
  const std::vector<Event> expected_head = {Show(1, "BLANK"),
                                            Show(2, "EXITZIB"),
                                            Cue(2),
                                            Wait(3),
                                            {K::Load, 2, {}},
                                            {K::Caption, 0, {}, "2"},
                                            {K::Glyph, 0, Sprite::SWBUTTOFF}};
  // Head of the exit script: blank, exit sprite, Cue 2, Wait 3, then the next level is loaded with
  // its caption and glyph.
  EXPECT_TRUE(std::equal(expected_head.begin(), expected_head.end(), p.events.begin()));
  const std::vector<Event> expected_tail = {{K::Password, 2, {}}, {K::Info, 0, {}, "Caf\xe9"}};
  // Last two events: the password for level 2, then the new level's message.
  EXPECT_TRUE(std::equal(expected_tail.begin(), expected_tail.end(), p.events.end() - 2));
  EXPECT_EQ(p.g.LevelNumber, 2);
  EXPECT_EQ(p.g.HighestLevel, 2);
}

TEST(Completion, LastLevelShowsTheClosingMessageAndGoesBackToLevel1) {
  // Play starts at level 2, the last level, and HighestLevel is set to 2 to match.
  Play p({MakeLevel({"Z"}, 15, 15, 1, "first"), MakeLevel({"ZX"})}, 2);
  p.g.HighestLevel = 2;
  p.Key('>');
  const auto cues = p.Cues();
  // Cue 2 is the exit and Cue 7 the end of the game; the closing message comes before level 1's
  // own message.
  EXPECT_EQ(cues, (std::vector<int>{2, 7}));
  const auto infos = p.Only(K::Info);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].text, ClosingMessage());
  EXPECT_EQ(infos[1].text, "first");
  EXPECT_EQ(p.Only(K::Password), std::vector<Event>({{K::Password, 1, {}}}));
  EXPECT_EQ(p.g.LevelNumber, 1);
  // Returning to level 1 does not lower HighestLevel.
  EXPECT_EQ(p.g.HighestLevel, 2);
  EXPECT_EQ(ClosingMessage().size(), 240u);
}

TEST(Exit, WatchedExitRestartsTheLevelWithoutTheExitCue) {
  // The camera at (1, 4) looks past the floor at (1, 3) onto the exit square at (1, 2).
  Play p(MakeLevel({"ZX.C"}));
  p.Key('>');
  // Only the alarm cue 0 sounds: the exit cue 2 and the password are both absent.
  EXPECT_EQ(p.Cues(), std::vector<int>{0});
  const std::vector<Event> head = {Show(1, "BLANK"),       Show(2, "EXITZIB"), Cue(0),
                                   Show(4, "CAMERAALARM"), Wait(11),           {K::Load, 1, {}}};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), p.events.begin()));
  EXPECT_TRUE(p.Only(K::Password).empty());
}

TEST(Camera, EnteringACameraSquareIsFatal001) {
  Play p(MakeLevel({"ZC"}));
  p.Key('>');
  ASSERT_FALSE(p.events.empty());
  // A Fatal event with text "001" ends the script.
  EXPECT_EQ(p.events.back(), (Event{K::Fatal, 0, {}, "001"}));
}

TEST(Camera, SightAlongTheRow) {
  struct Case {
    char between;
    bool seen;
  };
  const Case cases[] = {{'.', true},  {'B', false}, {'S', false}, {'#', false}, {'O', true},  {'^', true},
                        {'b', true},  {'s', true},  {'X', false}, {'I', false}, {'=', false}, {'|', false},
                        {'K', false}, {'D', false}, {'W', true},  {'T', true},  {'M', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.between));
    // The camera at (1, 1), the hero at (1, 4); square (1, 2), set per case, decides whether sight
    // reaches him.
    Play p(MakeLevel({"C..Z"}));
    // 'T' and 'M' have no drawing character, so raw codes 150 and 205 are used.
    p.g.Sq(1, 2) = c.between == 'T' ? 150 : c.between == 'M' ? 205 : CodeOf(c.between);
    // Run returns CameraSees' result; a sighting also adds one cue.
    EXPECT_EQ(p.Run([&] { return CameraSees(p.g, 1, 4); }), c.seen);
    EXPECT_EQ(p.Cues().size(), c.seen ? 1u : 0u);
  }
}

TEST(Camera, AlarmOrder) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<int> alarmCells;
  };
  const Case cases[] = {
      {{"C.C.Z"}, {3}},                // only the nearer camera before the square
      {{"Z.C.C"}, {3, 5}},             // every camera after it, nearest first
      {{"Z.C#C"}, {3}},                // up to the first square that blocks
      {{"C.Z.C"}, {1}},                // one before: none after
      {{".C", ".", ".Z.C"}, {34, 2}},  // the row scan's alarm comes first
      {{"ZC"}, {2}},
  };
  for (const Case& c : cases) {
    Play p(MakeLevel(c.rows));
    EXPECT_TRUE(p.Run([&] { return CameraSees(p.g, p.g.ZibRow, p.g.ZibCol); }));
    std::vector<int> cells;
    for (const Event& e : p.Only(K::Show)) {
      EXPECT_EQ(e.sprite, Sprite::CAMERAALARM);
      cells.push_back(e.number);
    }
    EXPECT_EQ(cells, c.alarmCells);
    // Every alarm is one CAMERAALARM show with its own Cue 0, in the same order as the cells.
    EXPECT_EQ(p.Cues(), std::vector<int>(c.alarmCells.size(), 0));
  }
}

TEST(Camera, SeesOnlyWithinTheView) {
  StoredLevel lv = MakeLevel({"..............ZC"}, 15, 16);
  Play p(lv);
  // 16 columns with the hero at column 15 scroll the view one column, so the camera at 16 falls
  // inside view columns 2 to 16.
  ASSERT_EQ(p.g.ViewCol, 2);  // the start refresh scrolled to keep the hero off the edge
  EXPECT_TRUE(CameraSees(p.g, 1, 15));
  // With the view at columns 1 to 15, column 16 is outside, so the camera no longer sees.
  p.g.ViewCol = 1;
  EXPECT_FALSE(CameraSees(p.g, 1, 15));
}

TEST(Camera, CaughtAtTheEndOfATurn) {
  Play p(MakeLevel({"Z..", "..C"}));
  p.Key('v');
  // After the two move shows, the camera at (2, 3), which is view cell 18, raises the alarm and
  // the level restarts with the hero at (1, 1).
  const std::vector<Event> tail = {Cue(0), Show(18, "CAMERAALARM"), Wait(11), {K::Load, 1, {}}};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), p.events.begin() + 2));
  EXPECT_EQ(p.Zib(), std::make_pair(1, 1));
}

// The pushed object and the square beyond it, the key, the outcome, and the codes both squares
// must hold afterwards.
struct PushCase {
  const char* name;
  CellCode object;
  CellCode beyond;
  char key;
  TurnOutcome outcome;
  CellCode beyondAfter;
  CellCode leftAfter;
};

TEST(Push, Table) {
  using O = TurnOutcome;
  const PushCase cases[] = {
      {"bare block onto floor", 13, 0, '>', O::Moved, 20, 0},
      {"block onto arrow along", 20, 4, '>', O::Moved, 24, 0},
      {"block against arrow", 20, 3, '>', O::Refused, 3, 20},
      {"block leaving arrow against it", 21, 0, 'v', O::Refused, 0, 21},
      {"block leaving arrow sideways", 21, 0, '>', O::Moved, 20, 1},
      {"block off hidden bomb", 26, 0, '>', O::Moved, 20, 6},
      {"block onto hidden switch", 20, 7, '>', O::Moved, 27, 0},
      {"block into hole", 20, 5, '>', O::Moved, 5, 0},
      {"NS plank into hole sideways", 40, 5, '>', O::Moved, 17, 0},
      {"EW plank into hole", 16, 5, 'v', O::Moved, 18, 0},
      {"block along NS bridge", 20, 17, 'v', O::Moved, 37, 0},
      {"block across NS bridge", 20, 17, '>', O::Moved, 17, 0},
      {"plank across bridge", 60, 18, 'v', O::Refused, 18, 60},
      {"EW plank along NS bridge", 60, 17, 'v', O::Moved, 77, 0},
      {"block onto block", 20, 13, '>', O::Refused, 13, 20},
      {"block onto wall", 20, 11, '>', O::Refused, 11, 20},
      {"block onto exit", 20, 14, '>', O::Refused, 14, 20},
      {"block onto moving wall", 20, 212, '>', O::Refused, 212, 20},
      {"block onto bomb", 20, 9, '>', O::Refused, 9, 20},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The hero at (2, 2), the object next to him, the square beyond after it.
    Play p(MakeLevel({"....", ".Z..", "....", "...."}));
    const Step s = DirectionStep(c.key == 'v' ? Down : Right);
    p.g.Sq(2 + s.dr, 2 + s.dc) = c.object;
    p.g.Sq(2 + 2 * s.dr, 2 + 2 * s.dc) = c.beyond;
    p.Key(c.key);
    EXPECT_EQ(p.g.Sq(2 + 2 * s.dr, 2 + 2 * s.dc), c.beyondAfter);
    EXPECT_EQ(p.g.Sq(2 + s.dr, 2 + s.dc), c.leftAfter);
    if (c.outcome == O::Refused) {
      // A refused push leaves both squares as they were and yields only Cue 5.
      EXPECT_EQ(p.events, std::vector<Event>{Cue(5)});
      EXPECT_EQ(p.Zib(), std::make_pair(2, 2));
    } else {
      EXPECT_EQ(p.Zib(), std::make_pair(2 + s.dr, 2 + s.dc));
    }
  }
}

TEST(Push, BlockFallsWithItsAnimationAndAPlankBridgesWithCue9) {
  Play p(MakeLevel({"ZKO"}));
  p.Key('>');
  // The block's fall is drawn, the hero moves, Wait 11 runs, and then the hole and the hero are
  // drawn again.
  EXPECT_EQ(p.events, (std::vector<Event>{Cue(3), Show(3, "HOLEBLOCK"), Show(1, "BLANK"), Show(2, "ZIBPIC"), Wait(11),
                                          Show(3, "HOLE"), Show(1, "BLANK"), Show(2, "ZIBPIC")}));
  Play q(MakeLevel({"Z-O"}));
  q.Key('>');
  // A plank filling a hole gives Cue 9 and a bridge sprite, with no wait.
  EXPECT_EQ(q.events, (std::vector<Event>{Cue(9), Show(3, "BRIDGEEW"), Show(1, "BLANK"), Show(2, "ZIBPIC")}));
}

TEST(Push, EdgesAndTeleporters) {
  Play p(MakeLevel({"ZK"}));
  p.Key('^');
  // From (2, 2), pushing the block at (1, 2) upward would leave the level, so the push is refused.
  p.Keys("v>^");  // the block on row 1 pushed up
  EXPECT_EQ(p.g.Sq(1, 2), cell::Block);
  EXPECT_EQ(p.Cues(), std::vector<int>{5});

  // Teleporter 84 leads to (5, 6): a hole there takes the object without a fall.
  Play q(MakeLevel({"ZK"}));
  q.g.Sq(1, 3) = 84;
  q.g.Sq(5, 6) = cell::Hole;
  q.Key('>');
  // The block pushed through teleporter 84 fills the hole at (5, 6) with code 25, and the
  // teleporter square keeps its code.
  EXPECT_EQ(q.g.Sq(5, 6), 25);
  EXPECT_EQ(q.g.Sq(1, 3), 84);
  EXPECT_EQ(q.g.Sq(1, 2), cell::Floor);
  q.Key('<');
  q.g.Sq(1, 2) = cell::BoardNS;
  // (5, 6) now holds code 25, so the plank's teleport has no room and the push is refused.
  q.Key('>');  // a destination holding an object refuses
  EXPECT_EQ(q.Cues(), std::vector<int>{5});
}

TEST(Push, PlankIntoCameraSightCatchesTheHero) {
  // Kind 2, and a moving wall at (10, 10), to show that the end-of-turn wall step runs on the
  // reloaded level.
  Play p(MakeLevel({"Z|.", "...", "..C"}, 15, 15, 2));
  p.g.Sq(10, 10) = 208;
  p.Key('>');
  const auto cues = p.Cues();
  EXPECT_EQ(cues, std::vector<int>{0});
  const auto waits = p.Only(K::Wait);
  // The only wait is Wait 20.
  EXPECT_EQ(waits, std::vector<Event>{Wait(20)});
  EXPECT_EQ(p.Zib(), std::make_pair(1, 1));
  EXPECT_EQ(p.g.WallTick, 1);  // the closing steps ran on the reloaded level
  // A block on the same square is not seen.
  Play q(MakeLevel({"ZK.", "...", "..C"}));
  q.Key('>');
  EXPECT_EQ(q.Zib(), std::make_pair(1, 2));
  EXPECT_TRUE(q.Cues().empty());
}

TEST(Teleport, DestinationTable) {
  // All three codes map to (1, 1).
  for (CellCode c : {111, 199, 200}) EXPECT_EQ(std::make_pair(TeleportRow(c), TeleportCol(c)), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(TeleportRow(143), TeleportCol(143)), std::make_pair(1, 30));
  EXPECT_EQ(std::make_pair(TeleportRow(144), TeleportCol(144)), std::make_pair(30, 1));
  EXPECT_EQ(std::make_pair(TeleportRow(80), TeleportCol(80)), std::make_pair(13, 15));
  EXPECT_EQ(std::make_pair(TeleportRow(175), TeleportCol(175)), std::make_pair(14, 19));
  // Row lookup for 79 and column lookup for 201 give 1 and 1.
  EXPECT_EQ(std::make_pair(TeleportRow(79), TeleportCol(201)), std::make_pair(1, 1));
}

TEST(Teleport, ViewJumpsOnlyOnTheAxisThatLeftTheView) {
  Play p(MakeLevel({"Z"}, 30, 30));
  // Teleporter 153 leads to (25, 1), which is below the view's rows 1 to 15 but inside its
  // columns.
  p.g.Sq(1, 2) = 153;  // (25, 1)
  p.Key('>');
  EXPECT_EQ(p.Zib(), std::make_pair(25, 1));
  // Only the row jumps: with 30 rows, ViewRow 16 shows rows 16 to 30, which contain row 25.
  EXPECT_EQ(p.g.ViewRow, 16);
  EXPECT_EQ(p.g.ViewCol, 1);
  // 226 shows, the count every full redraw gives in these tests.
  EXPECT_EQ(p.Only(K::Show).size(), 226u);

  // An empty drawing: all floor, and the hero placed through the record fields.
  StoredLevel lv = MakeLevel({}, 30, 30);
  lv.record.ViewRow = 10;
  lv.record.ZibRow = 12;
  lv.record.ZibCol = 3;
  lv.record.Board[SquareIndex(12, 4)] = 84;  // (5, 6)
  lv.record.Board[SquareIndex(5, 6)] = cell::Wall;
  Play q(lv);
  q.Key('>');
  EXPECT_EQ(q.Zib(), std::make_pair(5, 6));
  EXPECT_EQ(q.g.ViewRow, 4);  // 5, then one more by the redraw's edge rule
  q.Key('v');                 // he walks off the wall he was put on
  EXPECT_EQ(q.Zib(), std::make_pair(6, 6));
}

TEST(Teleport, Kind4SealsRowsOnlyForTeleportsWithinTheView) {
  // 15 rows with the exit at (15, 3) in row 15, which is not sealed.
  Play p(MakeLevel({"Z", "", "", "", "", "", "", "", "", "", "", "", "", "", "..X"}, 15, 20, 4));
  p.g.Sq(1, 2) = 84;  // (5, 6), in the view
  p.Key('>');
  for (int r : {2, 4, 6, 8, 10})
    for (int c = 1; c <= 20; ++c) EXPECT_EQ(p.g.Sq(r, c), cell::Wall);
  EXPECT_EQ(p.g.Sq(3, 1), cell::Floor);
  EXPECT_EQ(p.g.Sq(15, 3), cell::Exit);

  Play q(MakeLevel({"Z"}, 30, 30, 4));
  // (25, 1) is outside the view, so row 2 stays floor.
  q.g.Sq(1, 2) = 153;  // out of view: no seal
  q.Key('>');
  EXPECT_EQ(q.g.Sq(2, 1), cell::Floor);
}

TEST(MovingWalls, OneWallShuttles) {
  GameState g;
  g.RowCount = g.ColCount = 15;
  g.Sq(5, 5) = 208;
  AdvanceMovingWalls(g);
  EXPECT_EQ(g.Sq(5, 5), cell::Floor);
  EXPECT_EQ(g.Sq(5, 6), 207);
  AdvanceMovingWalls(g);
  // The second tick moves the wall back, so a lone wall shuttles between two squares.
  EXPECT_EQ(g.Sq(5, 5), 208);
  EXPECT_EQ(g.Sq(5, 6), cell::Floor);
}

TEST(MovingWalls, GroupsFollowTheTwelveTickCycle) {
  GameState g;
  g.RowCount = g.ColCount = 15;
  // One wall per group, in columns 1, 3, 5 and 7, so the groups cannot collide.
  const CellCode starts[4] = {206, 210, 214, 218};  // one wall of each group, moving down
  for (int grp = 0; grp < 4; ++grp) g.Sq(1, 2 * grp + 1) = starts[grp];
  int moves[4] = {};
  int row[4] = {1, 1, 1, 1};
  for (int tick = 1; tick <= 12; ++tick) {
    AdvanceMovingWalls(g);
    for (int grp = 0; grp < 4; ++grp) {
      // Each wall is taken to shuttle between rows 1 and 2; a change of row counts as one move.
      const int now = g.Sq(1, 2 * grp + 1) != cell::Floor ? 1 : 2;
      if (now != row[grp]) {
        ++moves[grp];
        // Group n may move only on ticks that are multiples of n.
        EXPECT_EQ(tick % (grp + 1), 0) << "group " << grp + 1 << " moved on tick " << tick;
        row[grp] = now;
      }
    }
  }
  EXPECT_EQ(g.WallTick, 0);
  // After 12 ticks the tick counter has wrapped to 0, and the groups moved 12, 6, 4 and 3 times.
  EXPECT_EQ(std::vector<int>(moves, moves + 4), (std::vector<int>{12, 6, 4, 3}));
}

TEST(MovingWalls, ScanOrderDecidesWhichWallsSurvive) {
  GameState g;
  g.RowCount = g.ColCount = 15;
  g.Sq(3, 3) = 206;  // two walls moving down: the upper one overwrites the lower
  g.Sq(4, 3) = 206;
  g.Sq(8, 3) = 205;  // two walls moving up move as a column
  g.Sq(9, 3) = 205;
  g.Sq(12, 3) = 209;  // a group 2 wall stays on tick 1
  g.Sq(2, 9) = cell::Bomb;
  g.Sq(3, 9) = 205;  // a wall that moves onto a bomb destroys it
  AdvanceMovingWalls(g);
  // (3, 3) and (4, 3) move in scan order, so the upper wall lands on the lower one's new square
  // and only one of the two remains.
  EXPECT_EQ(g.Sq(3, 3), cell::Floor);
  EXPECT_EQ(g.Sq(4, 3), 205);
  EXPECT_EQ(g.Sq(5, 3), cell::Floor);
  EXPECT_EQ(g.Sq(7, 3), 206);
  EXPECT_EQ(g.Sq(8, 3), 206);
  EXPECT_EQ(g.Sq(9, 3), cell::Floor);
  EXPECT_EQ(g.Sq(12, 3), 209);
  // The bomb at (2, 9) is overwritten by the wall, which the next tick moves off, leaving floor.
  EXPECT_EQ(g.Sq(2, 9), 206);
  AdvanceMovingWalls(g);
  EXPECT_EQ(g.Sq(2, 9), cell::Floor);
}

TEST(MovingWalls, TurnsAdvanceThemOnKinds2And3AndWallShiftersEverywhere) {
  Play p(MakeLevel({"Z#.", "..."}, 15, 15, 2));
  // The wall at (1, 3) moves onto the plain wall at (1, 2), which is replaced.
  p.g.Sq(1, 3) = 207;  // moves left onto... (1, 2) is a wall: it is overwritten
  p.Key('>');          // refused by the wall, but the walls still advance
  EXPECT_EQ(p.Cues(), std::vector<int>{5});
  EXPECT_EQ(p.g.WallTick, 1);
  EXPECT_EQ(p.g.Sq(1, 2), 208);
  // A refused move on a kind 2 level still advances the walls and redraws the whole view.
  EXPECT_EQ(p.Only(K::Show).size(), 226u);
  p.Key('>');  // against a moving wall: refused, and it moves back
  EXPECT_EQ(p.g.Sq(1, 3), 207);

  Play q(MakeLevel({"ZW"}, 15, 15, 3));
  q.g.Sq(5, 5) = 208;
  q.Key('>');
  // On kind 3 the wall shifter adds a second advance, so the wall at (5, 5) moves out and back in
  // one turn.
  EXPECT_EQ(q.g.WallTick, 2);
  EXPECT_EQ(q.g.Sq(5, 5), 208);  // moved twice in one turn

  Play r(MakeLevel({"ZW"}));
  r.g.Sq(5, 5) = 208;
  r.Key('>');
  // On kind 0 only the wall shifter advances the walls, once.
  EXPECT_EQ(r.g.WallTick, 1);
  EXPECT_EQ(r.g.Sq(5, 6), 207);
}

TEST(MovingWalls, AWallOnTheHerosSquareDoesNotHarmOrHideHim) {
  StoredLevel lv = MakeLevel({".#.", ".Z.", "..."}, 15, 15, 2);
  lv.record.Board[SquareIndex(2, 3)] = 207;
  Play p(lv);
  p.Key('^');  // refused by the wall; then the moving wall steps onto the hero's square
  // The wall from (2, 3) now shares the hero's square, but the hero is still drawn there as
  // ZIBPIC.
  EXPECT_EQ(p.g.Sq(2, 2), 208);
  EXPECT_EQ(p.Zib(), std::make_pair(2, 2));
  EXPECT_EQ(p.events.back(), Show(17, "ZIBPIC"));
  p.g.Sq(4, 2) = cell::Camera;
  // The camera at (4, 2) still sees him through the wall on his square.
  EXPECT_TRUE(CameraSees(p.g, 2, 2));
  p.g.Sq(4, 2) = cell::Floor;
  p.Key('<');  // he walks off it as from any square
  EXPECT_EQ(p.Zib(), std::make_pair(2, 1));
}

TEST(View, ScrollsOneSquareAtTheEdge) {
  Play p(MakeLevel({".............Z"}, 30, 30));
  p.Key('>');
  // Stepping onto view column 15 with room to the right scrolls one column and redraws all 225
  // cells plus one.
  EXPECT_EQ(p.g.ViewCol, 2);
  EXPECT_EQ(p.Only(K::Show).size(), 226u);
  // With ViewCol 2, column 15 is view cell 14.
  EXPECT_EQ(p.events.back(), Show(14, "ZIBPIC"));  // view column 13
  p.Key('<');
  EXPECT_EQ(p.Only(K::Show).size(), 2u);
  p.Keys("<<<<<<<<<<<");
  // Eleven more steps reach column 3 without scrolling.
  EXPECT_EQ(p.g.ViewCol, 2);
  p.Key('<');  // onto view column 0 with room to the left: scroll back
  EXPECT_EQ(p.g.ViewCol, 1);
  p.Key('<');  // column 1 is the edge of the level
  EXPECT_EQ(p.g.ViewCol, 1);
  EXPECT_EQ(p.Only(K::Show).size(), 2u);

  StoredLevel lv = MakeLevel({}, 15, 30);
  lv.record.ViewCol = 16;
  lv.record.ZibCol = 29;
  Play q(lv);
  q.Key('>');
  EXPECT_EQ(q.g.ViewCol, 16);
  // Column 30 is the level's last, so the view stays at 16 and the hero is drawn at view cell 15.
  EXPECT_EQ(q.events.back(), Show(15, "ZIBPIC"));
}

TEST(Sprites, CodesDarkVariantsAndFatal003) {
  struct Case {
    CellCode code;
    const char* light;
    const char* dark;
  };
  const Case cases[] = {
      {0, "BLANK", "DARK"},         {4, "ARROWRIGHT", "DARK"},    {5, "HOLE", "DARK"},
      {6, "BLANK", "DARK"},         {7, "BLANK", "DARK"},         {8, "MOVEWALLS", "MOVEWALLS"},
      {9, "BOMB", "BOMB"},          {11, "WALL", "DARK"},         {12, "CAMERA", "CAMERA"},
      {13, "BLOCK", "BLOCK"},       {39, "BLOCK", "BLOCK"},       {14, "EXIT", "EXIT"},
      {45, "BOARDNS", "BOARDNS"},   {16, "BOARDEW", "BOARDEW"},   {17, "BRIDGENS", "BRIDGENS"},
      {18, "BRIDGEEW", "BRIDGEEW"}, {19, "BOMBGONE", "BOMBGONE"}, {80, "BLANK", "DARK"},
      {200, "BLANK", "DARK"},       {205, "BLOCK", "BLOCK"},      {220, "BLOCK", "BLOCK"},
  };
  for (const Case& c : cases) {
    // The third argument picks the dark sprite, which turns floor-like squares and walls to DARK
    // and leaves objects unchanged.
    EXPECT_EQ(SpriteName(*SpriteFor(c.code, false, false)), c.light) << int(c.code);
    EXPECT_EQ(SpriteName(*SpriteFor(c.code, false, true)), c.dark) << int(c.code);
  }
  // For code 10 the two flags choose between SWITCHON and SWITCHOFF.
  EXPECT_EQ(*SpriteFor(10, true, true), Sprite::SWITCHON);
  EXPECT_EQ(*SpriteFor(10, false, false), Sprite::SWITCHOFF);
  // These codes have no sprite.
  for (int code : {201, 204, 221, 225, 240, 255}) EXPECT_FALSE(SpriteFor(static_cast<CellCode>(code), false, false));

  Play p(MakeLevel({"Z"}));
  p.g.Sq(3, 3) = 201;
  p.Run([&] { DrawSquare(p.g, 3, 3); });
  // Drawing a square with code 201 inside the view gives only a Fatal event with text "003".
  EXPECT_EQ(p.events, (std::vector<Event>{{K::Fatal, 0, {}, "003"}}));
  p.Run([&] { DrawSquare(p.g, 16, 1); });  // outside the view: nothing, not even for a bad code
  EXPECT_TRUE(p.events.empty());
}

TEST(Commands, SwitchModeRedrawsToolsAndRestartReloads) {
  Play p(MakeLevel({"ZS.s"}));
  p.g.CarryingSwitch = 1;
  p.Key('O');
  // Switch mode on: Cue 11 and the button glyph, then the switch tool at (1, 2) and the hero, but
  // not the hidden switch at (1, 4).
  EXPECT_EQ(p.events,
            (std::vector<Event>{Cue(11), {K::Glyph, 0, Sprite::SWBUTTON}, Show(2, "SWITCHON"), Show(1, "ZIBSWON")}));
  EXPECT_EQ(p.g.SwitchMode, 1);
  p.Key('R');
  EXPECT_EQ(p.events[0], Cue(8));
  EXPECT_EQ(p.events[1], (Event{K::Load, 1, {}}));
  // The restart reloads the level and clears switch mode and the held switch tool, followed by a
  // full redraw.
  EXPECT_EQ(p.g.SwitchMode, 0);
  EXPECT_EQ(p.g.CarryingSwitch, 0);
  EXPECT_EQ(p.Only(K::Show).size(), 226u);
}

}  // namespace
}  // namespace zib::test
