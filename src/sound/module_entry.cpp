// The entry point of the sound module.
#include <QtGlobal>

#include "sound/module.h"
#include "sound/qt_player.h"

// Returns a player the caller must delete. An empty fallback directory keeps the player's own
// default.
extern "C" Q_DECL_EXPORT zib::SoundPlayer* zib_make_sound_player(const zib::SoundModuleSetup& setup) {
  auto* player = new zib::QtSoundPlayer;
  if (!setup.fallbackDirectory.isEmpty()) player->SetFallbackDirectory(setup.fallbackDirectory);
  player->SetFailureHandler(setup.onFailure);
  return player;
}
