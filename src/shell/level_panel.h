// The editor's side panel for the level being edited: its header (title, size, kind, darkness,
// what the hero carries, switch mode, the view, the message, the notes), its faults, and the
// buttons that play and prove it. An edit here goes straight to the level's editor.
#pragma once

#include <QWidget>
#include <vector>

#include "authoring/level_edit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zib {

class LevelSet;

class LevelPanel : public QWidget {
  Q_OBJECT
 public:
  LevelPanel(LevelSet& set, QWidget* parent);

  // Shows the level as it now is; a field being typed in keeps what the author typed.
  void Show(const EditedLevel& level, const std::vector<EditFault>& faults, bool proving);

 signals:
  void edited();                       // the current level changed
  void faultChosen(int row, int col);  // a fault on a square was picked from the list
  void playRequested();
  void proveRequested();

 private:
  LevelEditor& editor();

  LevelSet& set_;
  std::vector<EditFault> faults_;
  QLineEdit* title_ = nullptr;
  QSpinBox* rows_ = nullptr;
  QSpinBox* cols_ = nullptr;
  QComboBox* kind_ = nullptr;
  QCheckBox* dark_ = nullptr;
  QCheckBox* carryBomb_ = nullptr;
  QCheckBox* carrySwitch_ = nullptr;
  QCheckBox* switchOn_ = nullptr;
  QCheckBox* viewFollows_ = nullptr;
  QSpinBox* viewRow_ = nullptr;
  QSpinBox* viewCol_ = nullptr;
  QLineEdit* message_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QListWidget* faultList_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QPushButton* proveButton_ = nullptr;
};

}  // namespace zib
