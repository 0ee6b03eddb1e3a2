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
  setWindowTitle(QStringLiteral("Preferences"));
  arrows_ = new QButtonGroup(this);
  auto* onRelease = new QRadioButton(QStringLiteral("Move when an arrow key is &released (the game's own way)"), this);
  onRelease->setObjectName(QStringLiteral("ArrowsOnRelease"));
  auto* onPress =
      new QRadioButton(QStringLiteral("Move when an arrow key is &pressed, again and again while it is held"), this);
  onPress->setObjectName(QStringLiteral("ArrowsOnPress"));
  arrows_->addButton(onRelease, 0);
  arrows_->addButton(onPress, 1);
  sounds_ = new QComboBox(this);
  sounds_->setObjectName(QStringLiteral("Sounds"));
  sounds_->addItems({QStringLiteral("None"), QStringLiteral("Beeps"), QStringLiteral("Sound Effects"),
                     QStringLiteral("Comedic Sounds")});
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("Zoom"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Sounds:"), sounds_);
  form->addRow(QStringLiteral("&Zoom:"), zoom_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (chosen_) chosen_({arrows_->checkedId() == 1, sounds_->currentIndex(), zoom_->currentData().toInt()});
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
  sounds_->setCurrentIndex(now.sounds >= 0 && now.sounds <= 3 ? now.sounds : 0);
  zoom_->clear();
  for (int k = 1; k <= std::max(1, largestZoom); ++k) zoom_->addItem(QStringLiteral("%1\u00d7").arg(k), k);
  zoom_->setCurrentIndex(std::clamp(now.zoom, 1, zoom_->count()) - 1);
  adjustSize();
  open();
}

}  // namespace zib
