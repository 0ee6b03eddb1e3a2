// The sound items of the Options menu.
#include "sound/qt_menu.h"

#include <QAction>
#include <utility>

namespace zib {

void ShowSoundOption(const SoundCues& cues, QAction* beeps, QAction* soundEffects, QAction* comedicSounds) {
  beeps->setChecked(cues.Checked(SoundOption::Beeps));
  soundEffects->setChecked(cues.Checked(SoundOption::SoundEffects));
  comedicSounds->setChecked(cues.Checked(SoundOption::ComedicSounds));
}

void BindSoundMenu(SoundCues& cues, QAction* beeps, QAction* soundEffects, QAction* comedicSounds) {
  const std::pair<QAction*, SoundOption> items[] = {{beeps, SoundOption::Beeps},
                                                    {soundEffects, SoundOption::SoundEffects},
                                                    {comedicSounds, SoundOption::ComedicSounds}};
  for (const auto& item : items) {
    QAction* action = item.first;
    const SoundOption option = item.second;
    action->setCheckable(true);
    // Qt has already flipped the triggered action's mark by itself; the cues decide what it shows.
    QObject::connect(action, &QAction::triggered, action, [&cues, beeps, soundEffects, comedicSounds, option] {
      cues.Click(option);
      ShowSoundOption(cues, beeps, soundEffects, comedicSounds);
    });
  }
  ShowSoundOption(cues, beeps, soundEffects, comedicSounds);
}

}  // namespace zib
