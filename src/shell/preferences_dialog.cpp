/*
 * PreferencesDialog builds its widgets once, and each Open refills them from the current Choice
 * and the largest zoom allowed. OK assembles a new Choice from the widgets and hands it to the
 * callback. Each widget's value maps straight onto a Choice field: radio id 1 means arrows on
 * press, the sounds index is the sound option's number, each zoom item carries k as its data and
 * each language item its code.
 */
#include "shell/preferences_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace zib {

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Preferences"));
  setWindowTitle(tr("Preferences"));
  arrows_ = new QButtonGroup(this);
  auto* onRelease = new QRadioButton(tr("Move when an arrow key is &released (the game's own way)"), this);
  onRelease->setObjectName(QStringLiteral("ArrowsOnRelease"));
  auto* onPress = new QRadioButton(tr("Move when an arrow key is &pressed, again and again while it is held"), this);
  onPress->setObjectName(QStringLiteral("ArrowsOnPress"));
  // Ids read back by checkedId(): 1 is on press, 0 on release.
  arrows_->addButton(onRelease, 0);
  arrows_->addButton(onPress, 1);
  sounds_ = new QComboBox(this);
  sounds_->setObjectName(QStringLiteral("Sounds"));
  // Listed in the order of the option numbers, so the index is the number.
  sounds_->addItems({tr("None"), tr("Beeps"), tr("Sound Effects"), tr("Comedic Sounds")});
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("Zoom"));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("Language"));
  // Each language by its own name, as a player who cannot read the others looks for it.
  language_->addItem(tr("Automatic (the desktop's)"), QString());
  language_->addItem(QStringLiteral("English"), QStringLiteral("en"));
  language_->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
  language_->addItem(QStringLiteral("Fran\u00e7ais"), QStringLiteral("fr"));
  auto* form = new QFormLayout;
  form->addRow(tr("&Sounds:"), sounds_);
  form->addRow(tr("&Zoom:"), zoom_);
  form->addRow(tr("&Language:"), language_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Only OK calls it; Cancel rejects without a call.
    if (chosen_)
      chosen_({arrows_->checkedId() == 1, sounds_->currentIndex(), zoom_->currentData().toInt(),
               language_->currentData().toString().toStdString()});
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(onRelease);
  layout->addWidget(onPress);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void PreferencesDialog::Open(const Choice& now, int largestZoom, std::function<void(const Choice&)> chosen) {
  chosen_ = std::move(chosen);
  arrows_->button(now.arrowsOnPress ? 1 : 0)->setChecked(true);
  // A number outside 0 to 3 shows None.
  sounds_->setCurrentIndex(now.sounds >= 0 && now.sounds <= 3 ? now.sounds : 0);
  zoom_->clear();
  // Rebuilt on each open: largestZoom 3 gives 1×, 2×, 3× with data 1 to 3; anything below 1 still
  // gives 1×.
  for (int k = 1; k <= std::max(1, largestZoom); ++k) zoom_->addItem(QStringLiteral("%1\u00d7").arg(k), k);
  // A zoom beyond the list picks its last item: zoom 4 with three items selects index 2.
  zoom_->setCurrentIndex(std::clamp(now.zoom, 1, zoom_->count()) - 1);
  // An unknown code is not found (-1) and falls back to Automatic.
  language_->setCurrentIndex(std::max(0, language_->findData(QString::fromStdString(now.language))));
  adjustSize();
  open();
}

}  // namespace zib
