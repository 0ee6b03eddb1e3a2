// Any board file, any level of it, then up to 2000 keys. The engine may refuse the board
// or stop with a fatal error of the rules; anything else that goes wrong,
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
#include <optional>
#include <string>
#include <vector>

#include "level/errors.h"
#include "progress/goto_level.h"
#include "progress/password.h"
#include "require.h"
#include "rules/key_alphabet.h"
#include "rules/view.h"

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

// The events of one command as the window would play them. A script that ends in a fatal error
// or a refused board ends the run, as it ends the game.
struct Ending : std::exception {
  std::string what_;
  explicit Ending(std::string w) : what_(std::move(w)) {}
};

// Checks a command's script; `loaded` becomes the level as a load in it left it.
void CheckScript(const Game& g, const Script& script, MemoryBoard& board, LevelRecord& loaded) {
  int load = 0;  // the position the last load asked for
  const std::string* caption = nullptr;
  for (const Event& e : script) {
    switch (e.kind) {
      case Event::Kind::Show:
        REQUIRE(e.number >= 1 && e.number <= ViewCellCount, g);
        REQUIRE(static_cast<int>(e.sprite) < SpriteCount, g);
        break;
      case Event::Kind::Cue: REQUIRE(e.number >= 0 && e.number <= static_cast<int>(Cue::SwitchMode), g); break;
      case Event::Kind::Wait: REQUIRE(e.number > 0, g); break;
      // A load asks for a level by its place in the file; the level then shows its stored number.
      case Event::Kind::Load: load = e.number; break;
      case Event::Kind::Caption: caption = &e.text; break;
      case Event::Kind::Glyph: REQUIRE(e.sprite == Sprite::SWBUTTON || e.sprite == Sprite::SWBUTTOFF, g); break;
      // A stored level number need not match the level's place in the file, and the game shows the stored one.
      case Event::Kind::Password: REQUIRE(e.number == g.LevelNumber, g); break;
      case Event::Kind::Info:
        REQUIRE(e.text.size() < LevelMessageSize || e.text == ClosingMessage() || e.text == TooFewLevelsText, g);
        break;
      case Event::Kind::Fatal: REQUIRE(&e == &script.back(), g); throw Ending("fatal error " + e.text);
      case Event::Kind::BoardRefused: REQUIRE(&e == &script.back(), g); throw Ending("board refused");
    }
  }
  // The panel ends up showing the level the command ends on.
  if (caption) REQUIRE(*caption == std::to_string(g.LevelNumber), g);
  if (load != 0) {
    GameState fresh;
    fresh.LevelNumber = static_cast<std::uint8_t>(load);
    LoadLevel(fresh, board.Read());
    REQUIRE(FindFaults(fresh.Record()).empty(), g);  // LoadLevel lets only well-formed levels in
    loaded = fresh.Record();
  }
}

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
  Game g(board);
  LevelRecord loaded{};

  CountLevels(g);
  REQUIRE(g.LevelCount >= 1 && g.LevelCount <= 98, g);
  const int first = 1 + levelChoice % g.LevelCount;
  CheckScript(g, StartLevel(g, first, first), board, loaded);
  CheckBetweenTurns(g, loaded);

  for (std::size_t i = 0; i < keyCount; ++i) {
    const std::uint8_t k = keys[i];
    Script script;
    if (k == 'G') {
      if (++i == keyCount) break;
      const std::uint8_t level = keys[i];
      const GoToOutcome out = JudgeGoTo(std::to_string(level), LevelPassword(level), g.HighestLevel, g.LevelCount);
      script = ApplyGoTo(g, out);
      if (out.verdict == GoToVerdict::Go) REQUIRE(g.LevelNumber == level, g);
    } else if (std::optional<Script> played = PlayKey(g, static_cast<char>(k))) {
      script = std::move(*played);
    } else {
      script = k < 128 ? PressKey(g, k) : ReleaseKey(g, k - 128);
    }
    CheckScript(g, script, board, loaded);
    CheckBetweenTurns(g, loaded);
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
  } catch (const Ending& e) {
    ++endings[e.what_];
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
