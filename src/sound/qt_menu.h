// The three sound items of the Options menu as Qt actions, kept in step with SoundCues.
#pragma once

#include "sound/cues.h"

class QAction;

namespace zib {

// Makes the actions checkable and runs the item's command when one is triggered; the check marks
// then show the cues' option again (a click on the checked item clears all three).
void BindSoundMenu(SoundCues& cues, QAction* beeps, QAction* soundEffects, QAction* comedicSounds);

// Shows the cues' option as the check marks, for example after the settings file has set it.
void ShowSoundOption(const SoundCues& cues, QAction* beeps, QAction* soundEffects, QAction* comedicSounds);

}  // namespace zib
