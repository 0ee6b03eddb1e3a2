// The sound module: the Qt Multimedia player, built as a library of its own that the game loads
// after its first frame, so that the audio libraries never delay the first picture.
#pragma once

#include <QString>
#include <functional>

#include "sound/cues.h"

namespace zib {

struct SoundModuleSetup {
  QString fallbackDirectory;  // where bare file names are looked for after the working directory
  std::function<void(const QString& fileName, const QString& reason)> onFailure;
};

// The module's one entry point; the player belongs to the caller.
using MakeSoundPlayerFunction = SoundPlayer* (*)(const SoundModuleSetup&);
inline constexpr const char* MakeSoundPlayerSymbol = "zib_make_sound_player";
inline constexpr const char* SoundModuleFileName = "libzibsound.so";
// The reason a file cannot sound when the machine has no way to play it at all: the window says
// it quietly, once, instead of a box per file.
inline constexpr const char* NoAudioDeviceReason = "there is no audio output device.";

}  // namespace zib
