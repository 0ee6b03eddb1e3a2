// Undo and redo through zibtool trace: U and Y restore the states the keys left behind, redraw
// the whole view where it stands, and play goes on from a restored state as from the original.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "level/board_file.h"
#include "level/board_read.h"
#include "trace_run.h"

namespace zib::test {
namespace {

std::string StateOf(const std::string& line) { return line.substr(line.find(R"("state": )")); }
std::string EventsOf(const std::string& line) {
  const auto from = line.find(R"("events": )");
  return line.substr(from, line.find(R"(, "state": )") - from);
}

// The picture a window holds after applying the show events of these lines.
std::map<int, std::string> Picture(const std::vector<std::string>& lines) {
  static const std::regex show(R"re(\["show", (\d+), "(\w+)"\])re");
  std::map<int, std::string> cells;
  for (const std::string& line : lines)
    for (std::sregex_iterator it(line.begin(), line.end(), show), end; it != end; ++it)
      cells[std::stoi((*it)[1])] = (*it)[2];
  return cells;
}

// A restored state is drawn whole: caption, glyph, every cell of the view in order, the hero last.
void ExpectFullRedraw(const std::string& line) {
  const std::string events = EventsOf(line);
  EXPECT_TRUE(events.starts_with(R"("events": [["caption", ")")) << events.substr(0, 80);
  EXPECT_FALSE(Has(events, R"(["load")")) << "a redraw loads nothing";
  EXPECT_FALSE(Has(events, R"(["cue")"));
  static const std::regex show(R"re(\["show", (\d+), )re");
  std::vector<int> cells;
  for (std::sregex_iterator it(events.begin(), events.end(), show), end; it != end; ++it)
    cells.push_back(std::stoi((*it)[1]));
  ASSERT_EQ(cells.size(), 226u);
  for (int i = 0; i < 225; ++i) ASSERT_EQ(cells[static_cast<std::size_t>(i)], i + 1);
}

struct UndoCase {
  const char* name;
  std::vector<std::string> rows;
  std::string keys;        // with U and Y
  std::string equivalent;  // the same play without them
};

TEST(UndoTrace, UndoAndRedoLeadWhereThePlayWithoutThemLeads) {
  const std::vector<std::string> push = {"ZK."}, blast = {"ZB#."}, walk = {"Z..."}, camera = {"Z", ".", "..C"},
                                 arrows = {"ZS>."}, turnable = {"ZS<."};
  const std::vector<UndoCase> cases = {
      {"undo a push", push, ">U", ""},
      {"push again after undo", push, ">U>", ">"},
      {"redo a push", push, ">UY", ">"},
      {"undo a blast", blast, ">>U", ">"},
      {"redo a blast, then walk on", blast, ">>UUYY>", ">>>"},
      {"undo a restart", walk, ">>RU", ">>"},
      {"undo a restart and the moves before it", walk, ">>RUUU", ""},
      {"move on after undoing a restart", walk, ">>RU>", ">>>"},
      {"undo a camera catch", camera, "vvU", "v"},
      {"caught again after undo", camera, "vvUv", "vv"},
      {"undo a switch-mode toggle", arrows, ">OU", ">"},
      {"undo a switch mode that turned an arrow", arrows, ">>O>U", ">>O"},
      {"undo an arrow turned with the switch tool", turnable, ">O>U", ">O"},
      {"redo an arrow turned with the switch tool", turnable, ">O>UY", ">O>"},
      {"redo after two undos", walk, ">>>UUY", ">>"},
      {"a new step after undo", walk, ">>U<", "><"},
      {"keypad keys are steps too", walk, "66U", "6"},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TraceRun with = Trace({MakeLevel(c.rows)}, "1 '" + c.keys + "'");
    const TraceRun without = Trace({MakeLevel(c.rows)}, "1 '" + c.equivalent + "'");
    ASSERT_EQ(with.status, 0);
    ASSERT_EQ(without.status, 0);
    ASSERT_EQ(with.lines.size(), c.keys.size() + 1);
    EXPECT_EQ(StateOf(with.lines.back()), StateOf(without.lines.back()));
    const char last = c.keys.back();
    if (last == 'U' || last == 'Y') {
      ExpectFullRedraw(with.lines.back());
      EXPECT_EQ(Picture({with.lines.back()}), Picture(without.lines));
    } else {
      EXPECT_EQ(EventsOf(with.lines.back()), EventsOf(without.lines.back()));
    }
  }
  // The cases with the switch tool turn the arrow indeed (cue 6): that turn is the step undone.
  const TraceRun turned = Trace({MakeLevel(turnable)}, "1 '>O>'");
  ASSERT_EQ(turned.lines.size(), 4u);
  EXPECT_TRUE(Has(turned.lines[3], R"(["cue", 6])")) << turned.lines[3];
}

TEST(UndoTrace, NothingToUndoOrRedoOnlyCues5) {
  struct Case {
    const char* name;
    std::vector<StoredLevel> levels;
    std::string keys;  // the last one finds nothing to do
    std::string equivalent;
  };
  const std::vector<Case> cases = {
      {"undo at the start", {MakeLevel({"Z."})}, "U", ""},
      {"redo at the start", {MakeLevel({"Z."})}, "Y", ""},
      {"redo at the end", {MakeLevel({"Z.."})}, ">>UYY", ">>"},
      {"a new step drops the redo", {MakeLevel({"Z.."})}, ">>U<Y", "><"},
      {"a refused move is no step", {MakeLevel({"Z#"})}, ">U", ">"},
      {"Enter, Space and a restart of an untouched level are no steps", {MakeLevel({"Z."})}, "ESRU", "ESR"},
      {"a completed level cannot be undone into", {MakeLevel({"ZX"}), MakeLevel({"Z."})}, ">U", ">"},
      {"a first move that is caught leaves the start state", {MakeLevel({"Z", "..C"})}, "vU", "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TraceRun with = Trace(c.levels, "1 '" + c.keys + "'");
    const TraceRun without = Trace(c.levels, "1 '" + c.equivalent + "'");
    ASSERT_EQ(with.status, 0);
    ASSERT_EQ(with.lines.size(), c.keys.size() + 1);
    EXPECT_EQ(EventsOf(with.lines.back()), R"("events": [["cue", 5]])");
    EXPECT_EQ(StateOf(with.lines.back()), StateOf(without.lines.back()));
  }
}

TEST(UndoTrace, RefusesOtherLettersAndPrintsUAndYLikeEveryOtherKey) {
  const TraceRun run = Trace({MakeLevel({"Z."})}, "1 '>U'");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.lines[2].starts_with(R"({"key": "U", "events": [["caption", "1"], ["glyph", "SWBUTTOFF"], )"));
  EXPECT_TRUE(Has(run.lines[2], R"("state": {"level": 1, "highest": 1, "zib": [1, 1], )"));
  EXPECT_EQ(Trace({MakeLevel({"Z."})}, "1 '>u'").status, 2);
}

// Every shipped level, each step taken back and put back before the next key: the rules must go
// on from every restored state (teleporters, moving walls, dark levels) exactly as before.
TEST(UndoTrace, ShippedSolutionsCompleteWithEveryStepUndoneAndRedone) {
  std::ifstream in(std::string(ZIB_LEVELS_DIR) + "/solutions.txt");
  std::string text;
  int levels = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    int level = 0;
    std::string keys;
    if (!(fields >> level >> keys)) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    std::string interleaved;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) interleaved += keys.substr(i, 1) + "UY";
    interleaved += keys.back();
    const std::string args = std::to_string(level) + " '";
    const TraceRun plain = TraceFile(ZIB_BOARD_FILE, args + keys + "'");
    const TraceRun undone = TraceFile(ZIB_BOARD_FILE, args + interleaved + "'");
    ASSERT_EQ(undone.status, 0);
    ASSERT_EQ(undone.lines.size(), interleaved.size() + 1);
    EXPECT_EQ(undone.lines.back(), plain.lines.back());
    EXPECT_TRUE(Has(undone.lines.back(), R"(["password", )"));
    ++levels;
  }
  GameState counted;
  CountLevels(counted, ReadWholeFile(ZIB_BOARD_FILE));
  EXPECT_EQ(levels, counted.LevelCount) << "every shipped level, each with its solution";
  EXPECT_GE(levels, 50);
}

}  // namespace
}  // namespace zib::test
