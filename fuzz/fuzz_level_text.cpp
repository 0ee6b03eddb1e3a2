// Any text as a level file of zibtool build. The parser may refuse it (LevelTextError);
// a level it accepts must write out as text that parses to the same level and writes out
// the same again, and must go through a board file into the engine unchanged when it is
// well-formed, or be refused there when it is not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/level_text.h"
#include "level/board_file.h"
#include "level/board_writer.h"
#include "level/errors.h"
#include "require.h"

namespace {

using namespace zib;

bool SameLevel(const StoredLevel& a, const StoredLevel& b) {
  return std::memcmp(&a.record, &b.record, sizeof(LevelRecord)) == 0 && a.message == b.message;
}

void ThroughBoardFile(StoredLevel level) {
  level.record.LevelNumber = 1;
  const bool wellFormed = FindFaults(level.record).empty();
  const std::vector<std::uint8_t> file = WriteBoardFile({level});
  GameState g;
  CountLevels(g, file);
  REQUIRE(g.LevelCount == 1);
  g.LevelNumber = 1;
  try {
    LoadLevel(g, file);
  } catch (const BoardError&) {
    REQUIRE(!wellFormed);
    return;
  }
  REQUIRE(wellFormed);
  const LevelRecord& want = level.record;
  REQUIRE(std::memcmp(&g.Record(), &want, LevelHeaderSize) == 0);
  for (int r = 1; r <= want.RowCount; ++r)
    for (int c = 1; c <= want.ColCount; ++c) REQUIRE(g.Sq(r, c) == want.Board[SquareIndex(r, c)]);
  if (want.LevelKind == 1 || want.LevelKind == 3) {
    REQUIRE(g.LevelMessage[0] == level.message.size());
    REQUIRE(std::memcmp(g.LevelMessage.data() + 1, level.message.data(), level.message.size()) == 0);
  }
}

void Run(std::string_view text) {
  ParsedLevel parsed;
  try {
    parsed = ParseLevelText(text, "fuzz.lvl");
  } catch (const LevelTextError&) {
    return;
  }
  const std::string written = WriteLevelText(parsed.level, parsed.title);
  ParsedLevel again;
  try {
    again = ParseLevelText(written, "written.lvl");
  } catch (const LevelTextError& e) {
    std::fprintf(stderr, "the written text is refused: %s\n%s", e.what(), written.c_str());
    std::abort();
  }
  REQUIRE(SameLevel(again.level, parsed.level));
  REQUIRE(again.title == parsed.title);
  REQUIRE(WriteLevelText(again.level, again.title) == written);
  ThroughBoardFile(parsed.level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Run(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
