// What a turn shows and does, as a value: the rules return it, the window plays it, and
// zibtool trace, the tests and the fuzzers read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/sprites.h"
#include "level/level.h"

namespace zib {

// The sound cues, by what happens. The numbers index the cue table of the sound files.
enum class Cue : std::uint8_t {
  CameraAlarm = 0,
  HeroFalls = 1,
  ExitReached = 2,
  BlockFalls = 3,
  Explosion = 4,
  CannotDoThat = 5,  // a move refused or a key without a use
  ArrowTurned = 6,
  LastLevelDone = 7,
  Restart = 8,
  PlankBridgesHole = 9,
  SoundChosen = 10,  // the Options menu's own cue; never made by the rules
  SwitchMode = 11,
};

struct Event {
  enum class Kind : std::uint8_t {
    Show,          // view cell `number` (1..ViewCellCount) takes `sprite`
    Cue,           // sound cue `number`
    Wait,          // `number` ticks of 100 ms pass before the next event
    Glyph,         // the switch-mode button shows `sprite`
    Caption,       // the level number panel shows `text`
    Load,          // a load of level `number` begins
    Password,      // the password dialog for level `number`; the script goes on when it closes
    Info,          // an information box with `text` (Latin-1, CR for a new line)
    Fatal,         // a fatal error of the rules, code text `text`; always the last event
    BoardRefused,  // the board file refused a load, reason `text`; always the last event
  };
  explicit(false) Event(Kind k, int n = 0, Sprite s = Sprite::BLANK, std::string t = {})
      : kind(k), number(n), sprite(s), text(std::move(t)) {}

  Kind kind;
  int number;
  Sprite sprite;
  std::string text;

  bool operator==(const Event&) const = default;
};

using Script = std::vector<Event>;

inline constexpr int ViewCellCount = ViewSide * ViewSide;

// What each view cell shows after the Show events so far: the picture a window keeps.
struct ViewCells {
  Sprite cell[ViewCellCount + 1]{};  // index 1..ViewCellCount; 0 unused
  void Apply(const Script& script) {
    for (const Event& e : script)
      if (e.kind == Event::Kind::Show) cell[e.number] = e.sprite;
  }
};

// The event's name as zibtool trace spells it.
std::string_view EventName(Event::Kind kind);

}  // namespace zib
