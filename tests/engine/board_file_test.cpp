// Counting and loading levels, and refusing damaged board files.
#include "level/board_file.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "level/board_writer.h"

namespace zib::test {
namespace {

// Packs each value as a little-endian 16-bit word and keeps only its low 16 bits, so 0x8000
// becomes the bytes 0x00, 0x80 and 0xFFFF becomes 0xFF, 0xFF, as the board file's table stores
// them.
std::vector<std::uint8_t> Words(std::initializer_list<int> words) {
  std::vector<std::uint8_t> out;
  for (int w : words) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
  }
  return out;
}

// The titles file beside a board: written and read back; a garbled line costs only its title.
TEST(Titles, WrittenBesideTheBoardAndReadBackLeavingOutWhatDoesNotFit) {
  // The titles path keeps the board's folder and stem: an extension is swapped for TTL in the same
  // letter case (BRD gives TTL, brd gives ttl), and a name without one gets TTL in capitals.
  EXPECT_EQ(TitlesFileFor("/a/SPRNGZIB.BRD"), std::filesystem::path("/a/SPRNGZIB.TTL"));
  EXPECT_EQ(TitlesFileFor("/a/mine.brd"), std::filesystem::path("/a/mine.ttl"));
  EXPECT_EQ(TitlesFileFor("/a/mine"), std::filesystem::path("/a/mine.TTL"));
  // Titles are numbered from 1 by their place, an empty title writes no line but still uses its
  // number, and a line break inside a title becomes a space.
  const std::string text = WriteTitles({"Blast", "", "Two\nlines"});
  EXPECT_EQ(text, "1 Blast\n3 Two lines\n");
  EXPECT_EQ(ReadTitles(text), (std::map<int, std::string>{{1, "Blast"}, {3, "Two lines"}}));
  // Kept: the CR of a CRLF ending is dropped, and only the first space after the number is a
  // separator, so "7  Spaced" keeps " Spaced". Dropped: lines whose number is not a number, or is
  // 0, 99 or 1234; lines with no text or only a space; the trailing binary bytes.
  EXPECT_EQ(ReadTitles("2 Bridge\r\nx Bad\n0 Zero\n99 Too far\n1234 Long\n5\n6 \n7  Spaced\n\x01\xff"),
            (std::map<int, std::string>{{2, "Bridge"}, {7, " Spaced"}}));
  EXPECT_EQ(ReadTitles(""), (std::map<int, std::string>{}));
}

// The expected count is one less than the number of positive words before the first zero or
// negative word, e.g. 10, 20, 30, 40, 0 gives 4 - 1 = 3.
TEST(CountLevels, TableEndsAtFirstWordThatIsNotPositive) {
  struct Case {
    std::vector<std::uint8_t> file;
    int count;
  };
  // 99 words of 16 with no terminating word: the count is 98, because the table ends at the end of
  // the file.
  std::vector<std::uint8_t> ninetyNine;
  for (int i = 0; i < 99; ++i) ninetyNine.insert(ninetyNine.end(), {0x10, 0x00});
  const Case cases[] = {
      {Words({10, 20, 30, 40, 0}), 3},       // three levels, one further word, zero
      {Words({10, 20, 30, 40, 0x8000}), 3},  // 0x8000 is negative
      {Words({10, 20, 30, 40, 0xFFFF}), 3},
      {Words({10, 20, 0}), 1},
      {ninetyNine, 98},  // the scan stops at the 100th word
  };
  for (const Case& c : cases) {
    // A fresh state for each case, so no count is left over from the one before.
    GameState g;
    CountLevels(g, c.file);
    EXPECT_EQ(g.LevelCount, c.count);
  }
}

TEST(CountLevels, RefusesFilesWithoutAPlayableLevel) {
  // An empty file and files whose table yields no level, or only a single level start, must each
  // throw BoardError rather than leave a count of zero.
  for (const auto& file : {Words({0, 10}), Words({0x9000}), Words({10, 0}), Words({10, 20}), Words({})}) {
    GameState g;
    EXPECT_THROW(CountLevels(g, file), BoardError);
  }
}

TEST(LoadLevel, ReadsTheRecordOfItsNumberAndResetsTheWallTick) {
  std::vector<StoredLevel> levels;
  for (int i = 0; i < 3; ++i) {
    // The column counts are 16, 17 and 18, so ColCount 18 proves the third record was read; "..Z"
    // puts the hero at (2, 3).
    StoredLevel lv = MakeLevel({"...", "..Z"}, 15, 16 + i);
    lv.record.CarryingBomb = i == 2;
    lv.record.SwitchMode = 1;
    levels.push_back(lv);
  }
  Play p(levels, 1);
  // Nonzero values that LoadLevel must replace (the level number) or reset (the wall tick).
  p.g.WallTick = 7;
  p.g.LevelNumber = 3;
  LoadLevel(p.g);
  EXPECT_EQ(p.g.LevelNumber, 3);
  EXPECT_EQ(p.g.ColCount, 18);
  EXPECT_EQ(p.Zib(), std::make_pair(2, 3));
  EXPECT_EQ(p.g.CarryingBomb, 1);
  EXPECT_EQ(p.g.SwitchMode, 1);
  EXPECT_EQ(p.g.WallTick, 0);
}

TEST(LoadLevel, StraightReadFillsSquaresOutsideTheUsedAreaWithTheFollowingBytes) {
  StoredLevel lv = MakeLevel({"Z"});
  for (int c = 1; c <= 15; ++c) lv.record.Board[SquareIndex(2, c)] = static_cast<CellCode>(c);
  auto file = WriteBoardFile({lv});
  GameState g;
  CountLevels(g, file);
  g.LevelNumber = 1;
  // 0xEE marks every square that the load does not write, so the last check can tell written
  // squares from old ones.
  g.Board.fill(0xEE);
  LoadLevel(g, file);
  // Square (1, 16) holds record byte 27, the 16th square byte: the first of row 2.
  EXPECT_EQ(g.Sq(1, 16), 1);
  // Besides the spill into (1, 16), row 2 also reads back its own bytes 1 to 15.
  EXPECT_EQ(g.Sq(2, 1), 1);
  EXPECT_EQ(g.Sq(2, 15), 15);
  // The file ends after 12 + 225 bytes: the rest of the record keeps its old bytes.
  EXPECT_EQ(g.Sq(30, 30), 0xEE);
}

TEST(LoadLevel, KeepsTheStoredNumberAndTheLastMessage) {
  StoredLevel withMessage = MakeLevel({"Z"}, 15, 15, 1, "Hello");
  StoredLevel plain = MakeLevel({"Z"}, 15, 15, 4);
  // Play numbers the records 1 and 2, so loading level 1 at start copies the five-byte message
  // "Hello" with its length in byte 0.
  Play p({withMessage, plain});
  EXPECT_EQ(p.g.LevelMessage[0], 5);
  p.g.LevelNumber = 2;
  // Level 2 has no message, so the one from level 1 stays in LevelMessage.
  LoadLevel(p.g);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p.g.LevelMessage[1]), 5), "Hello");

  // A record whose stored number differs from its place is loaded with the stored number.
  plain.record.LevelNumber = 9;
  // Written without Play, so the stored number 9 survives and differs from the record's place 2.
  auto file = WriteBoardFile({withMessage, plain});
  GameState g;
  CountLevels(g, file);
  g.LevelNumber = 2;
  LoadLevel(g, file);
  EXPECT_EQ(g.LevelNumber, 9);
}

TEST(LoadLevel, RefusesDamagedLevelsAndKeepsTheStateAsItWas) {
  struct Case {
    const char* name;
    void (*damage)(StoredLevel&);
    const char* says;
  };
  const Case cases[] = {
      {"rows", [](StoredLevel& l) { l.record.RowCount = 14; }, "RowCount 14"},
      {"cols", [](StoredLevel& l) { l.record.ColCount = 31; }, "ColCount 31"},
      {"view row", [](StoredLevel& l) { l.record.ViewRow = 2; }, "ViewRow 2"},
      {"view col", [](StoredLevel& l) { l.record.ViewCol = 0; }, "ViewCol 0"},
      {"hero outside", [](StoredLevel& l) { l.record.ZibRow = 16; }, "outside the used area"},
      {"hero off view",
       [](StoredLevel& l) {
         // With 20 rows, row 17 is inside the used area but below the 15-row view that starts at
         // ViewRow 1.
         l.record.RowCount = 20;
         l.record.ZibRow = 17;
       },
       "outside the view"},
      {"bomb flag", [](StoredLevel& l) { l.record.CarryingBomb = 2; }, "CarryingBomb is 2"},
      {"switch flag", [](StoredLevel& l) { l.record.CarryingSwitch = 7; }, "CarryingSwitch"},
      {"mode flag", [](StoredLevel& l) { l.record.SwitchMode = 255; }, "SwitchMode"},
      {"no meaning", [](StoredLevel& l) { l.record.Board[SquareIndex(3, 4)] = 201; }, "(3, 4): cell code 201"},
      {"transit", [](StoredLevel& l) { l.record.Board[SquareIndex(15, 15)] = 230; }, "cell code 230"},
      {"wall leaves", [](StoredLevel& l) { l.record.Board[SquareIndex(15, 2)] = 206; }, "moving wall 206"},
      {"teleporter", [](StoredLevel& l) { l.record.Board[SquareIndex(2, 2)] = 143; }, "teleporter 143"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoredLevel good = MakeLevel({"Z"});
    StoredLevel bad = good;
    c.damage(bad);
    Play p({good, bad});
    // Taken after level 1 was loaded; after the failed load of level 2, the board and row count
    // must still equal this copy.
    const GameState before = p.g;
    p.g.LevelNumber = 2;
    try {
      LoadLevel(p.g);
      ADD_FAILURE() << "loaded";
    } catch (const BoardError& e) {
      // Each message must name both the level being loaded and the damaged field or square.
      EXPECT_NE(std::string(e.what()).find("Level 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    EXPECT_EQ(p.g.Board, before.Board);
    EXPECT_EQ(p.g.RowCount, before.RowCount);
  }
}

TEST(LoadLevel, RefusesTruncatedFilesAndBadNumbers) {
  const StoredLevel lv = MakeLevel({"Z"}, 15, 15, 1, "message");
  const auto whole = WriteBoardFile({lv});
  // The first level's record starts at byte 6.
  const std::size_t record = 6;  // after the three words of the table
  struct Case {
    std::size_t keep;
    const char* says;
  };
  for (const Case& c :
       {Case{record + 11, "header"}, Case{record + 12 + 224, "squares"}, Case{record + 12 + 225 + 49, "message"}}) {
    std::vector<std::uint8_t> file(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
    GameState g;
    CountLevels(g, file);
    g.LevelNumber = 1;
    try {
      LoadLevel(g, file);
      ADD_FAILURE() << c.says;
    } catch (const BoardError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // An offset past the end of the file.
  auto pastEnd = whole;
  // The first table word becomes 0x7F00 = 32512, far past the end of this small file, while the
  // table still counts one level.
  pastEnd[0] = 0x00;
  pastEnd[1] = 0x7F;
  GameState g;
  CountLevels(g, pastEnd);
  g.LevelNumber = 1;
  EXPECT_THROW(LoadLevel(g, pastEnd), BoardError);
  // Levels 0 and LevelCount + 1 do not exist.
  for (int n : {0, 2, 255}) {
    g.LevelNumber = static_cast<std::uint8_t>(n);
    EXPECT_THROW(LoadLevel(g, whole), BoardError);
  }
}

}  // namespace
}  // namespace zib::test
