// The Go To Level entries: which texts take the player where, and what the refusals say.
#include "progress/goto_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/fixture.h"
#include "progress/password.h"

namespace zib {
namespace {

// Casts to std::uint8_t, so a number above 255 would wrap; every call here passes 0 to 255.
std::string Pw(int level) { return LevelPassword(static_cast<std::uint8_t>(level)); }

// Lowers ASCII letters byte by byte and leaves digits alone, so Lower(Pw(6)) shows that JudgeGoTo
// ignores the case of a password.
std::string Lower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// One row of the table. goesTo is compared with the outcome's level, and the refusals report it
// too: 0 for InvalidLevel and LevelZero, the asked level for the others.
struct Entry {
  std::string level, password;
  GoToVerdict verdict;
  int goesTo;  // the level asked for
};

// Highest level reached 5, and a board file of 20 levels.
TEST(JudgeGoTo, EntriesAndTheirResults) {
  // 10^39 is a multiple of 2^39 and so of 256. This number therefore wraps to 3 and its negation
  // to 253, as "257" gives 1 and "-1" gives 255.
  const std::string beyond64Bits = "1000000000000000000000000000000000000003";  // 10^39 + 3, 40 digits
  // With highest 5, any level up to 5 goes whatever the password. Above it, only that level's own
  // password counts, in either case and with no spaces around it. A right password beyond the 20
  // levels gives TooFewLevels, not Go. Leading spaces and a plus sign are accepted, but anything
  // after the digits is refused.
  const std::vector<Entry> entries = {
      {"3", "", GoToVerdict::Go, 3},
      {"5", "whatever", GoToVerdict::Go, 5},
      {"   3", "", GoToVerdict::Go, 3},
      {"+3", "", GoToVerdict::Go, 3},
      {"003", "", GoToVerdict::Go, 3},
      {"3 ", "", GoToVerdict::InvalidLevel, 0},
      {"3\t", "", GoToVerdict::InvalidLevel, 0},
      {"\t3", "", GoToVerdict::InvalidLevel, 0},
      {"abc", "", GoToVerdict::InvalidLevel, 0},
      {"3a", "", GoToVerdict::InvalidLevel, 0},
      {"0x3", "", GoToVerdict::InvalidLevel, 0},
      {"", "", GoToVerdict::InvalidLevel, 0},
      {"   ", "", GoToVerdict::InvalidLevel, 0},
      {"-", "", GoToVerdict::InvalidLevel, 0},
      {"- 1", "", GoToVerdict::InvalidLevel, 0},
      {"257", "", GoToVerdict::Go, 1},
      {"-1", "", GoToVerdict::InvalidPassword, 255},
      {"-1", Pw(255), GoToVerdict::TooFewLevels, 255},
      {"0", "", GoToVerdict::LevelZero, 0},
      {"256", Pw(0), GoToVerdict::LevelZero, 0},
      {"-256", "", GoToVerdict::LevelZero, 0},
      {"6", Pw(6), GoToVerdict::Go, 6},
      {"6", Lower(Pw(6)), GoToVerdict::Go, 6},
      {"6", Pw(7), GoToVerdict::InvalidPassword, 6},
      {"6", "", GoToVerdict::InvalidPassword, 6},
      {"6", " " + Pw(6), GoToVerdict::InvalidPassword, 6},
      {"6", Pw(6) + " ", GoToVerdict::InvalidPassword, 6},
      {"20", Pw(20), GoToVerdict::Go, 20},
      {"21", Pw(21), GoToVerdict::TooFewLevels, 21},
      {"21", "", GoToVerdict::InvalidPassword, 21},
      {beyond64Bits, "", GoToVerdict::Go, 3},
      {"-" + beyond64Bits, Pw(253), GoToVerdict::TooFewLevels, 253},
      {"  " + beyond64Bits + "x", "", GoToVerdict::InvalidLevel, 0},
  };
  for (const Entry& e : entries) {
    const GoToOutcome out = JudgeGoTo(e.level, e.password, 5, 20);
    // Names the failing row, since every row runs through the same two expectations.
    SCOPED_TRACE("level \"" + e.level + "\" password \"" + e.password + "\"");
    EXPECT_EQ(out.verdict, e.verdict);
    EXPECT_EQ(out.level, e.goesTo);
  }
}

TEST(JudgeGoTo, SaysWhatWentWrongAndWhetherTheDialogStaysOpen) {
  struct Case {
    std::string level, password;
    std::string message;
    bool staysOpen;
  };
  // A refusal that lets the player retry keeps the dialog open. TooFewLevels closes it with its
  // information, and Go closes it with no message.
  const std::vector<Case> cases = {
      {"x", "", "Invalid Level.  Try Again.", true},
      {"9", "AA1000", "Invalid Password.  Try Again.", true},
      {"0", "", "There is no level 0.  Try Again.", true},
      {"30", Pw(30), "OK, you got lucky guessing that password.  I don't have that many levels!", false},
      {"2", "", "", false},
  };
  for (const Case& c : cases) {
    const GoToOutcome out = JudgeGoTo(c.level, c.password, 5, 20);
    EXPECT_EQ(out.message, c.message) << c.level;
    EXPECT_EQ(out.KeepsDialogOpen(), c.staysOpen) << c.level;
  }
}

// A highest level that the board file no longer holds gets no password question, only the
// information that the level is missing.
TEST(JudgeGoTo, ALevelReachedButMissingFromTheBoardFile) {
  // Level 25 is at or below the highest of 30, so the password is not checked. The board file's 20
  // levels still refuse it.
  EXPECT_EQ(JudgeGoTo("25", "", 30, 20).verdict, GoToVerdict::TooFewLevels);
}

TEST(ApplyGoTo, LoadsTheLevelOrOnlyShowsTheInformation) {
  using test::MakeLevel;
  // Three one-row boards whose Z stands in a different cell each, so Zib() tells which board was
  // loaded.
  test::Play play({MakeLevel({"Z.."}), MakeLevel({".Z."}), MakeLevel({"..Z"})}, 1);
  play.g.HighestLevel = 1;

  // Highest is 1, so level 3 needs its password. Going there changes neither HighestLevel nor
  // raises any event.
  play.Take(ApplyGoTo(play.g, JudgeGoTo("3", Pw(3), play.g.HighestLevel, play.g.LevelCount)));
  EXPECT_EQ(play.g.LevelNumber, 3);
  EXPECT_EQ(play.Zib(), std::make_pair(1, 3));
  EXPECT_EQ(play.g.HighestLevel, 1);
  EXPECT_TRUE(play.Only(Event::Kind::Info).empty());
  EXPECT_TRUE(play.Only(Event::Kind::Cue).empty());
  EXPECT_TRUE(play.Only(Event::Kind::Password).empty());

  // A right password for a fourth level of a three-level file loads nothing and raises exactly one
  // Info event.
  play.Take(ApplyGoTo(play.g, JudgeGoTo("4", Pw(4), play.g.HighestLevel, play.g.LevelCount)));
  EXPECT_EQ(play.g.LevelNumber, 3);
  EXPECT_EQ(play.Zib(), std::make_pair(1, 3));
  ASSERT_EQ(play.events.size(), 1u);
  EXPECT_EQ(play.events[0].kind, Event::Kind::Info);
  EXPECT_EQ(play.events[0].text, TooFewLevelsText);
}

}  // namespace
}  // namespace zib
