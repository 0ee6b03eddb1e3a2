// zibtool trace end to end: the JSON lines, the exit statuses and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/fixture.h"
#include "progress/password.h"
#include "trace_run.h"

namespace zib::test {
namespace {

TEST(Trace, StartLineThenOneLinePerKey) {
  const TraceRun run = Trace({MakeLevel({"Z."})}, "1 '>E' --highest 4");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_TRUE(run.lines[0].starts_with(
      R"({"key": "", "events": [["load", 1], ["caption", "1"], ["glyph", "SWBUTTOFF"], ["show", 1, "BLANK"], )"));
  EXPECT_TRUE(Has(run.lines[0],
                  R"(["show", 225, "BLANK"], ["show", 1, "ZIBPIC"]], "state": {"level": 1, "highest": 4, )"
                  R"("zib": [1, 1], "view": [1, 1], "bomb": 0, "switch": 0, "mode": 0, "walltick": 0, "board": ")"));
  EXPECT_EQ(run.lines[1].substr(0, 80),
            R"({"key": ">", "events": [["show", 1, "BLANK"], ["show", 2, "ZIBPIC"]], "state": {)");
  EXPECT_TRUE(Has(run.lines[1], R"("zib": [1, 2])"));
  EXPECT_TRUE(run.lines[2].starts_with(R"({"key": "E", "events": [], "state": )"));
  // 1800 hex digits of board: all floor.
  const auto at = run.lines[2].find(R"("board": ")");
  EXPECT_EQ(run.lines[2].substr(at + 10), std::string(1800, '0') + "\"}}");
}

TEST(Trace, MessagesAreLatin1WithEscapedCarriageReturns) {
  const TraceRun run = Trace({MakeLevel({"ZX"}), MakeLevel({"Z"}, 15, 15, 3, "Caf\xe9\rbar \"q\"")}, "1 '>'");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Has(run.lines[1], R"(["password", 2], ["info", "Caf\u00e9\rbar \"q\""]])")) << run.lines[1];
}

TEST(Trace, FatalErrorEndsTheRunWithStatus3) {
  const TraceRun run = Trace({MakeLevel({"ZC"})}, "1 '>>'");
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_TRUE(run.lines[1].starts_with(R"({"key": ">", "events": [["fatal", "001"]], "state": {)"));
}

TEST(Trace, RefusalsExitWith2) {
  // An unknown key character: nothing on stdout.
  TraceRun run = Trace({MakeLevel({"Z"})}, "1 '>x'");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.lines.empty());
  // A level the file does not hold.
  run = Trace({MakeLevel({"Z"})}, "2 ''");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.lines.empty());
  // A stored number that leads a restart to a level the file does not hold: earlier lines stay.
  StoredLevel odd = MakeLevel({"Z."});
  odd.record.LevelNumber = 9;
  run = Trace({odd}, "1 '>R>'");
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_TRUE(Has(run.lines[1], R"("level": 9)"));
  // A damaged level is refused at the start.
  StoredLevel damaged = MakeLevel({"Z"});
  damaged.record.ViewRow = 3;
  run = Trace({damaged}, "1 ''");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.lines.empty());
}

TEST(PasswordCommand, PrintsTheGamesPasswordAndRefusesOtherNumbers) {
  for (int level : {0, 1, 5, 255}) {
    FILE* p = popen((std::string(ZIBTOOL) + " password " + std::to_string(level)).c_str(), "r");
    char buf[64] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, p), nullptr);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(std::string(buf), LevelPassword(static_cast<std::uint8_t>(level)) + "\n");
  }
  for (const char* bad : {"256", "-1", "x", ""}) {
    const int raw = std::system((std::string(ZIBTOOL) + " password '" + bad + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2) << bad;
  }
}

}  // namespace
}  // namespace zib::test
