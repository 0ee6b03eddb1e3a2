// Sound cues and the sound option's menu items.
#include "sound/cues.h"

#include <algorithm>

namespace zib {

SoundOption SoundOptionFromNumber(int sounds) {
  switch (sounds) {
    case 1: return SoundOption::Beeps;
    case 2: return SoundOption::SoundEffects;
    case 3: return SoundOption::ComedicSounds;
    default: return SoundOption::None;
  }
}

// A cue outside 0..11 returns an empty view before the table is indexed. Beeps and None fall
// through to the same empty result, which callers take as "no file".
std::string_view CueFile(SoundOption option, int cue) {
  if (cue < 0 || cue >= kCueCount) return {};
  switch (option) {
    case SoundOption::SoundEffects: return kCueFiles[cue].soundEffect;
    case SoundOption::ComedicSounds: return kCueFiles[cue].comedic;
    case SoundOption::None:
    case SoundOption::Beeps: break;
  }
  return {};
}

std::vector<std::string> SetFiles(SoundOption option) {
  std::vector<std::string> files;
  for (int cue = 0; cue < kCueCount; ++cue) {
    std::string_view file = CueFile(option, cue);
    // The linear search drops names already taken, because cues share files: SoundEffects yields 9
    // distinct names from its 12 cues, and ComedicSounds yields 11.
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.emplace_back(file);
  }
  return files;
}

bool SoundCues::Checked(SoundOption item) const { return item != SoundOption::None && item == option_; }

SoundOption SoundCues::Option() const { return option_; }

void SoundCues::SetOption(SoundOption option) {
  option_ = option;
  // Beeps and None have no files, so choosing them never asks the player to load anything.
  if (std::vector<std::string> files = SetFiles(option); !files.empty()) player_->Prepare(files);
}

void SoundCues::Click(SoundOption item) {
  if (item == SoundOption::None) return;
  if (Checked(item)) {
    // Clicking the checked item returns before PlayCue, so the game goes silent without a sound.
    SetOption(SoundOption::None);
    return;
  }
  SetOption(item);
  // SetOption runs first, so cue 10 sounds under the newly chosen set.
  PlayCue(static_cast<int>(Cue::SoundChosen));
}

void SoundCues::PlayCue(int cue) {
  SoundOption option = Option();
  // Beeps beeps for any cue number, even one past 11, without consulting the table.
  if (option == SoundOption::Beeps) {
    player_->Beep();
    return;
  }
  std::string_view file = CueFile(option, cue);
  if (!file.empty()) player_->PlayWav(std::string(file));
}

}  // namespace zib
