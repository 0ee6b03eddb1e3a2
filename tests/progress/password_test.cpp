// Level passwords: their form, their repeatability, and the values saved games rely on.
#include "progress/password.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace zib {
namespace {

TEST(LevelPassword, EveryLevelHasTheFormAndGivesItAgain) {
  const std::regex form("[A-Z]{2}[1-9][0-9]{2}[0-8]");
  std::vector<std::string> first;
  for (int level = 0; level <= 255; ++level) {
    const std::string pw = LevelPassword(static_cast<std::uint8_t>(level));
    EXPECT_TRUE(std::regex_match(pw, form)) << "level " << level << ": " << pw;
    EXPECT_LE(std::stoi(pw.substr(2, 3)), 998) << "level " << level << ": " << pw;
    first.push_back(pw);
  }
  // Again in the opposite order, so that no call leans on the one before it.
  std::map<std::string, int> uses;
  for (int level = 255; level >= 0; --level) {
    EXPECT_EQ(LevelPassword(static_cast<std::uint8_t>(level)), first[static_cast<std::size_t>(level)]) << level;
    ++uses[first[static_cast<std::size_t>(level)]];
  }
  // Distinct passwords are not promised; the count is kept for whoever changes the constants.
  int shared = 0;
  for (const auto& [pw, n] : uses)
    if (n > 1) shared += n;
  RecordProperty("levels_sharing_a_password", shared);
  std::printf("levels sharing a password with another level: %d\n", shared);
}

// Saved games and players' notes hold these; they were worked out apart from this code.
// Levels 198 and up take the negative seed of the number half.
TEST(LevelPassword, KeepsTheValuesSavedGamesHold) {
  const std::vector<std::pair<int, std::string>> known = {
      {0, "AM8682"}, {1, "SR5744"},  {2, "JX2806"},   {5, "KN2982"},   {6, "BS9034"},
      {7, "TY6096"}, {21, "EW9915"}, {197, "RN5252"}, {198, "IT8675"}, {255, "SP3024"},
  };
  for (const auto& [level, pw] : known) EXPECT_EQ(LevelPassword(static_cast<std::uint8_t>(level)), pw) << level;
}

}  // namespace
}  // namespace zib
