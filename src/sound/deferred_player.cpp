#include "sound/deferred_player.h"

#include <QApplication>
#include <algorithm>

#include "sound/system_beep.h"

namespace zib {

DeferredSoundPlayer::DeferredSoundPlayer(QString modulePath, SoundModuleSetup setup)
    : modulePath_(std::move(modulePath)), setup_(std::move(setup)) {}

// The player goes before the library that holds its code.
DeferredSoundPlayer::~DeferredSoundPlayer() { player_.reset(); }

void DeferredSoundPlayer::Beep() { SystemBeep(); }

bool DeferredSoundPlayer::Load() {
  if (tried_) return player_ != nullptr;
  tried_ = true;
  library_.setFileName(modulePath_);
  const auto make = reinterpret_cast<MakeSoundPlayerFunction>(library_.resolve(MakeSoundPlayerSymbol));
  if (!make) {
    whyNot_ = QStringLiteral("the sound module %1 cannot be loaded (%2).").arg(modulePath_, library_.errorString());
    return false;
  }
  player_.reset(make(setup_));
  if (!prepared_.empty()) player_->Prepare(std::exchange(prepared_, {}));
  return true;
}

void DeferredSoundPlayer::Prepare(const std::vector<std::string>& fileNames) {
  if (player_)
    player_->Prepare(fileNames);
  else
    prepared_ = fileNames;
}

void DeferredSoundPlayer::PlayWav(const std::string& fileName) {
  if (Load()) {
    player_->PlayWav(fileName);
    return;
  }
  // Without the module no file can sound: said once per file, as a missing file would be.
  if (std::find(reported_.begin(), reported_.end(), fileName) != reported_.end()) return;
  reported_.push_back(fileName);
  if (setup_.onFailure) setup_.onFailure(QString::fromStdString(fileName), whyNot_);
}

}  // namespace zib
