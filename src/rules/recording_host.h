// A host that keeps every outward call as an event: the trace tool and the tests use it.
#pragma once

#include <string>
#include <vector>

#include "rules/game.h"

namespace zib {

struct Event {
  enum class Kind { Show, Cue, Wait, Glyph, Caption, Load, Password, Info };
  Kind kind;
  int number = 0;    // cell, cue, ticks, level
  std::string text;  // sprite name, caption, information text

  bool operator==(const Event&) const = default;
};

class RecordingHost : public Host {
 public:
  void ShowCell(int cell, Sprite sprite) override;
  void ShowSwitchModeGlyph(Sprite glyph) override;
  void ShowLevelNumber(std::string_view caption) override;
  void PlayCue(int cue) override;
  void PacedWait(int ticks) override;
  void ShowPasswordDialog(int level) override;
  void ShowInformation(std::string_view text) override;
  void LevelLoading(int level) override;

  std::vector<Event> events;
  // What each view cell shows now, as the window would (index 1..225; 0 unused).
  Sprite cells[226]{};
  bool recording = true;  // false keeps only the cells, for speed
};

}  // namespace zib
