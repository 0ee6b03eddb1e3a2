// Sound cues: the file each numbered cue plays in each set, the player's sound option as the check
// marks of the Options menu, and PlayCue. No toolkit here; the sound itself comes from a SoundPlayer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/script.h"

namespace zib {

// The numbers are the settings file's `Sounds` values.
enum class SoundOption : std::uint8_t {
  None = 0,
  Beeps = 1,
  SoundEffects = 2,
  ComedicSounds = 3,
};

// 1, 2 and 3 choose an item; any other number (0 included) leaves the game silent.
SoundOption SoundOptionFromNumber(int sounds);

// Cues 0..11 have files; a higher cue number only ever beeps.
inline constexpr int kCueCount = 12;

struct CueFiles {
  std::string_view soundEffect;
  std::string_view comedic;
};

// Bare file names: they are looked for in the working directory. Several cues share a file.
inline constexpr std::array<CueFiles, kCueCount> kCueFiles = {{
    {"ZREDAL.WAV", "ZIDIOT.WAV"},     // 0  a camera raises the alarm
    {"ZFALLIN.WAV", "ZHOLE.WAV"},     // 1  the hero falls into a hole
    {"ZDOOR.WAV", "ZHAPJOY.WAV"},     // 2  the hero reaches the exit
    {"ZFALLIN.WAV", "ZHOLE.WAV"},     // 3  a block falls into a hole
    {"ZEXPL.WAV", "ZVIOL.WAV"},       // 4  an explosion
    {"ZBELL.WAV", "Z3DOHS.WAV"},      // 5  a move refused or a key without a use
    {"ZSTDR.WAV", "ZOKLY.WAV"},       // 6  an arrow turned round with the switch tool
    {"ZSPRTCTR.WAV", "ZWOOHOO.WAV"},  // 7  the last level completed
    {"ZFLING.WAV", "ZBBLAF.WAV"},     // 8  the restart command
    {"ZEXIT.WAV", "ZNYUK.WAV"},       // 9  a plank bridges a hole
    {"ZDOOR.WAV", "ZSHALL.WAV"},      // 10 a sound option chosen on the menu
    {"ZFLING.WAV", "ZFASC.WAV"},      // 11 the switch-mode command
}};

// The file a cue plays under an option; empty when it plays none (beeps, silence, cue above 11).
std::string_view CueFile(SoundOption option, int cue);

// The distinct files of one set, in cue order; empty for Beeps and None.
std::vector<std::string> SetFiles(SoundOption option);

// Makes the actual noise. Calls return at once; a player never throws and never waits for a sound.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Beep() = 0;
  // Cuts off the file still playing, then plays this one (a bare name from the cue table).
  virtual void PlayWav(const std::string& fileName) = 0;
  // A hint that these files are about to be used: a player may load them now.
  virtual void Prepare(const std::vector<std::string>& /*fileNames*/) {}
};

// The player's choice, shown as the check marks of the Options menu's three items (at most one
// checked; none means silence), and the cues sounded by it.
class SoundCues {
 public:
  explicit SoundCues(SoundPlayer& player) : player_(&player) {}

  // Check mark of one item; SoundOption::None is never "checked".
  bool Checked(SoundOption item) const;
  // The checked item, or None: the settings file's `Sounds` number.
  SoundOption Option() const;
  // From the settings file: checks this item (unchecks all for None) and sounds nothing.
  void SetOption(SoundOption option);

  // The menu command of one item: clicking the checked item silences the game without a sound;
  // any other item becomes the only one checked and plays cue 10 so the player hears the choice.
  void Click(SoundOption item);

  // Sounds cue n by the option and returns at once. Cue numbers are 8-bit in the rules: every
  // number beeps under Beeps, and only 0..11 have files.
  void PlayCue(int cue);

 private:
  SoundPlayer* player_;
  // A fresh window starts with Beeps checked.
  SoundOption option_ = SoundOption::Beeps;
};

}  // namespace zib
