// Options > Preferences: how the arrow keys act, the sounds and the window's zoom, in one box.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;

namespace zib {

class PreferencesDialog : public QDialog {
  Q_OBJECT
 public:
  struct Choice {
    bool arrowsOnPress = false;
    int sounds = 1;  // the sound option's number: 0 none, 1 beeps, 2 effects, 3 comedic
    int zoom = 1;
    std::string language;  // "" follows the desktop; "en", "de" or "fr"
  };
  explicit PreferencesDialog(QWidget* parent);
  // Opens the box, modal to the window, with the choices as they are; `chosen` gets them when
  // the player presses OK.
  void Open(const Choice& now, int largestZoom, std::function<void(const Choice&)> chosen);

 private:
  QButtonGroup* arrows_;
  QComboBox* sounds_;
  QComboBox* zoom_;
  QComboBox* language_;
  std::function<void(const Choice&)> chosen_;
};

}  // namespace zib
