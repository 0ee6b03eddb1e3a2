// The shipped levels keep the house rules of levels/README.md, as zibtool critique checks them:
// first the cheap rules on every level, replaying its stored solution (no search at all), then
// the whole critique of the set, every level solved and every piece of it tried neutralised, on
// every core. The second takes about a minute of processor time; it prints its time, and any
// warnings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>

#include "critique.h"
#include "level/file_io.h"
#include "level_text.h"
#include "progress/solutions.h"

namespace zib::test {
namespace {

struct ShippedSet {
  ShippedSet() {
    const CompiledLevels compiled = CompileLevelDir(ZIB_LEVELS_DIR);
    errors = compiled.errors;
    levels = compiled.levels;
    for (const auto& path : LevelFiles(ZIB_LEVELS_DIR))
      decls.push_back(ReadDeclarations(ReadRegularFile(path, MaxLevelTextBytes)));
    solutions = ParseSolutions(ReadRegularFile(std::string(ZIB_LEVELS_DIR) + "/solutions.txt", 1 << 20))
                    .value_or(SolutionList{});
  }
  std::vector<std::string> errors;
  std::vector<StoredLevel> levels;
  std::vector<Declarations> decls;
  SolutionList solutions;
};

// Every break, one line each: "level 12: walls are 70 % of the board ...".
std::string Breaks(const std::vector<LevelFacts>& facts, bool setRules) {
  std::ostringstream out;
  for (const LevelFacts& f : facts)
    for (const std::string& b : LevelRuleBreaks(f, static_cast<int>(facts.size())))
      out << "level " << f.number << " (" << f.decl.title << "): " << b << "\n";
  if (setRules)
    for (const auto& [n, b] : SetRuleBreaks(facts)) out << "level " << n << ": " << b << "\n";
  return out.str();
}

// The rules the set does not keep yet, printed for the author, not failed.
void PrintWarnings(const std::vector<LevelFacts>& facts) {
  std::ostringstream out;
  for (const LevelFacts& f : facts)
    for (const std::string& w : LevelRuleWarnings(f, static_cast<int>(facts.size())))
      out << "level " << f.number << " (" << f.decl.title << "): " << w << "\n";
  for (const auto& [n, w] : SetRuleWarnings(facts)) out << "level " << n << ": " << w << "\n";
  if (!out.str().empty()) std::printf("[ warnings ] rules the set does not keep yet:\n%s", out.str().c_str());
}

TEST(ShippedCritique, TheStoredSolutionsKeepTheCheapRules) {
  const ShippedSet set;
  ASSERT_TRUE(set.errors.empty()) << set.errors.front();
  ASSERT_GE(set.levels.size(), 50u) << "the set holds fifty levels at least";
  ASSERT_EQ(set.decls.size(), set.levels.size());
  ASSERT_EQ(set.solutions.size(), set.levels.size());
  std::vector<LevelFacts> facts;
  for (std::size_t i = 0; i < set.levels.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    facts.push_back(CheapFacts(set.levels[i], n, set.decls[i], set.solutions.at(n)));
    EXPECT_TRUE(facts.back().replay.completed) << "level " << n;
    EXPECT_FALSE(set.decls[i].idea.empty()) << "level " << n << " has no idea line";
  }
  // Without a search: one idea each, the pairs of mechanics, the first levels, the rule corners
  // taught before they are needed, the length, acts, cycles, walls, shape and the dark's hazards.
  EXPECT_EQ(Breaks(facts, true), "");
}

TEST(ShippedCritique, EveryLevelKeepsEveryHouseRule) {
  const ShippedSet set;
  ASSERT_TRUE(set.errors.empty()) << set.errors.front();
  ASSERT_EQ(set.decls.size(), set.levels.size());
  std::vector<int> all;
  for (std::size_t n = 1; n <= set.levels.size(); ++n) all.push_back(static_cast<int>(n));

  const auto start = std::chrono::steady_clock::now();
  const std::vector<LevelFacts> facts = Critique(set.levels, set.decls, all, CritiqueOptions{});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::size_t states = 0;
  for (const LevelFacts& f : facts) states += f.solve ? f.solve->states : 0;
  std::printf("[ critique ] %zu levels, %zu search states of their own, %.1f s\n", facts.size(), states, seconds);

  EXPECT_EQ(Breaks(facts, true), "");
  PrintWarnings(facts);
  // The stored solutions are shortest ones: as long as the critique's own.
  for (const LevelFacts& f : facts) {
    ASSERT_TRUE(f.solve) << "level " << f.number;
    const auto stored = set.solutions.find(f.number);
    ASSERT_NE(stored, set.solutions.end()) << "level " << f.number;
    EXPECT_EQ(stored->second.size(), f.keys.size()) << "level " << f.number << " (" << f.decl.title << ")";
  }
}

}  // namespace
}  // namespace zib::test
