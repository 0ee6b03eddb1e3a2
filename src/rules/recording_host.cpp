/*
 * Implements each Host call by appending an Event when recording is on. ShowCell also updates
 * cells, so the view stays current even when recording is off.
 */
#include "rules/recording_host.h"

namespace zib {

void RecordingHost::ShowCell(int cell, Sprite sprite) {
  // cells is written before the recording check, so a run with recording false still tracks each
  // view cell; cell must lie in 0..225.
  cells[cell] = sprite;
  if (recording) events.push_back({Event::Kind::Show, cell, std::string(SpriteName(sprite))});
}
void RecordingHost::ShowSwitchModeGlyph(Sprite glyph) {
  if (recording) events.push_back({Event::Kind::Glyph, 0, std::string(SpriteName(glyph))});
}
void RecordingHost::ShowLevelNumber(std::string_view caption) {
  if (recording) events.push_back({Event::Kind::Caption, 0, std::string(caption)});
}
void RecordingHost::PlayCue(int cue) {
  // Cue, wait, password and load events carry only their number and an empty text.
  if (recording) events.push_back({Event::Kind::Cue, cue, {}});
}
void RecordingHost::PacedWait(int ticks) {
  if (recording) events.push_back({Event::Kind::Wait, ticks, {}});
}
void RecordingHost::ShowPasswordDialog(int level) {
  if (recording) events.push_back({Event::Kind::Password, level, {}});
}
void RecordingHost::ShowInformation(std::string_view text) {
  if (recording) events.push_back({Event::Kind::Info, 0, std::string(text)});
}
void RecordingHost::LevelLoading(int level) {
  if (recording) events.push_back({Event::Kind::Load, level, {}});
}

}  // namespace zib
