// The game's side of the sound module: beeps at once, and loads the module (and through it the
// audio libraries) when told to or when the first sound file is wanted.
#pragma once

#include <QLibrary>
#include <memory>

#include "sound/module.h"

namespace zib {

class DeferredSoundPlayer : public SoundPlayer {
 public:
  DeferredSoundPlayer(QString modulePath, SoundModuleSetup setup);
  ~DeferredSoundPlayer() override;

  void Beep() override;
  void PlayWav(const std::string& fileName) override;
  // Before Load, the files are remembered and handed on when the module is there.
  void Prepare(const std::vector<std::string>& fileNames) override;

  // Loads the module now; false when it cannot be loaded (sound files will then be reported).
  bool Load();
  // Must be set before Load: told each sound file that cannot be played, once per file.
  void SetFailureHandler(std::function<void(const QString&, const QString&)> handler) {
    setup_.onFailure = std::move(handler);
  }

 private:
  QString modulePath_;
  SoundModuleSetup setup_;
  QLibrary library_;
  std::unique_ptr<SoundPlayer> player_;
  bool tried_ = false;
  QString whyNot_;
  std::vector<std::string> prepared_;
  std::vector<std::string> reported_;
};

}  // namespace zib
