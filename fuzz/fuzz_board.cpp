// Any board file, any level of it, then up to 2000 keys. The engine may refuse the board
// (BoardError) or stop with a fatal error of the rules; anything else that goes wrong,
// including a broken invariant checked below, is a fault.
//
// Input: BOARD FILE | KEYS | key count (16 bits, little-endian) | level choice.
// Keys: ^ v < > are arrows released, 8 2 4 6 O R E S keys pressed, as zibtool trace has them;
// G plus one byte jumps to that level as the Go To dialog would, with its password. Any other
// byte b is a raw key code: pressed when below 128, else b - 128 released.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "display/view.h"
#include "level/errors.h"
#include "progress/goto_level.h"
#include "progress/password.h"
#include "require.h"
#include "rules/key_alphabet.h"
#include "rules/recording_host.h"

namespace {

using namespace zib;

constexpr std::size_t kTrailer = 3;
constexpr std::size_t kMaxKeys = 2000;

std::string Describe(const GameState& g) {
  char text[120];
  std::snprintf(text, sizeof text, " (level %d, hero %d,%d, view %d,%d, size %dx%d)", g.LevelNumber, g.ZibRow, g.ZibCol,
                g.ViewRow, g.ViewCol, g.RowCount, g.ColCount);
  return text;
}

// Checks every outward call as the window would receive it.
class CheckingHost : public RecordingHost {
 public:
  const Game* game = nullptr;
  LevelRecord loaded{};  // the level as its last load left it
  int requested = 0;     // the level the last load asked for

  void LevelLoading(int level) override {
    REQUIRE(level == game->LevelNumber, *game);
    requested = level;
    loading_ = true;
  }
  // Every load is followed by a full redraw, which starts with the level number.
  void ShowLevelNumber(std::string_view caption) override {
    REQUIRE(caption == std::to_string(game->LevelNumber), *game);
    if (!loading_) return;
    loading_ = false;
    REQUIRE(FindFaults(game->Record()).empty(), *game);  // LoadLevel lets only well-formed levels in
    loaded = game->Record();
  }

  void ShowCell(int cell, Sprite sprite) override {
    REQUIRE(cell >= 1 && cell <= ViewSide * ViewSide, *game);
    REQUIRE(static_cast<int>(sprite) < SpriteCount, *game);
    RecordingHost::ShowCell(cell, sprite);
  }
  void PlayCue(int cue) override { REQUIRE(cue >= 0 && cue <= 11, *game); }
  void PacedWait(int ticks) override { REQUIRE(ticks > 0 && game->WaitTicks == ticks, *game); }
  // A stored level number need not match the level's place in the file, and the game
  // shows the stored one.
  void ShowPasswordDialog(int level) override { REQUIRE(level == game->LevelNumber, *game); }
  void ShowInformation(std::string_view text) override {
    REQUIRE(text.size() < LevelMessageSize || text == ClosingMessage() || text == TooFewLevelsText, *game);
  }

 private:
  bool loading_ = false;
};

// What holds between turns of a loaded level. Called after every key, so it stays out of
// the coverage feedback and reads the board directly.
__attribute__((no_sanitize("coverage"))) void CheckBetweenTurns(const Game& g, const LevelRecord& loaded) {
  REQUIRE(g.RowCount == loaded.RowCount && g.ColCount == loaded.ColCount, g);
  REQUIRE(g.InUsedArea(g.ZibRow, g.ZibCol), g);
  REQUIRE(g.ViewRow >= 1 && g.ViewRow + ViewSide - 1 <= g.RowCount, g);
  REQUIRE(g.ViewCol >= 1 && g.ViewCol + ViewSide - 1 <= g.ColCount, g);
  REQUIRE(g.InView(g.ZibRow, g.ZibCol), g);
  REQUIRE(g.CarryingBomb <= 1 && g.CarryingSwitch <= 1 && g.SwitchMode <= 1, g);
  REQUIRE(g.WaitTicks == 0, g);
  const CellCode* now = g.Board.data();
  const CellCode* then = loaded.Board.data();
  for (int r = 0; r < BoardSide; ++r, now += BoardSide, then += BoardSide) {
    const int used = r < g.RowCount ? g.ColCount : 0;
    for (int c = 0; c < used; ++c)  // moving walls settle before the turn ends
      REQUIRE(now[c] < cell::TransitWallFirst || now[c] > cell::TransitWallLast, g);
    // No rule reaches beyond the used area.
    REQUIRE(std::memcmp(now + used, then + used, static_cast<std::size_t>(BoardSide - used)) == 0, g);
  }
}

// Counts of the expected endings, printed at exit when ZIB_FUZZ_STATS is set.
std::map<std::string, long> endings;
void PrintEndings() {
  for (const auto& [what, n] : endings) std::fprintf(stderr, "%8ld %s\n", n, what.c_str());
}

void Run(const std::uint8_t* data, std::size_t size) {
  if (size < kTrailer) return;
  const std::size_t body = size - kTrailer;
  const std::size_t count = data[body] | std::size_t{data[body + 1]} << 8;
  const std::size_t keyCount = std::min({count, body, kMaxKeys});
  const std::uint8_t* keys = data + body - keyCount;
  const std::uint8_t levelChoice = data[body + 2];

  MemoryBoard board(std::vector<std::uint8_t>(data, keys));
  CheckingHost host;
  host.recording = false;
  Game g(host, board);
  host.game = &g;

  CountLevels(g);
  REQUIRE(g.LevelCount >= 1 && g.LevelCount <= 98, g);
  g.LevelNumber = static_cast<std::uint8_t>(1 + levelChoice % g.LevelCount);
  g.HighestLevel = g.LevelNumber;
  LoadLevel(g);
  RefreshView(g);
  CheckBetweenTurns(g, host.loaded);

  for (std::size_t i = 0; i < keyCount; ++i) {
    const std::uint8_t k = keys[i];
    if (k == 'G') {
      if (++i == keyCount) break;
      const std::uint8_t level = keys[i];
      const GoToOutcome out = JudgeGoTo(std::to_string(level), LevelPassword(level), g.HighestLevel, g.LevelCount);
      ApplyGoTo(g, out);
      if (out.verdict == GoToVerdict::Go) REQUIRE(host.requested == level, g);
    } else if (!PlayKey(g, static_cast<char>(k))) {
      if (k < 128)
        FormKeyDown(g, k);
      else
        FormKeyUp(g, k - 128);
    }
    CheckBetweenTurns(g, host.loaded);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("ZIB_FUZZ_STATS")) std::atexit(PrintEndings);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Run(data, size);
    ++endings["played"];
  } catch (const BoardError&) {
    ++endings["board refused"];
  } catch (const FatalError& e) {
    ++endings["fatal error " + e.code()];
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
