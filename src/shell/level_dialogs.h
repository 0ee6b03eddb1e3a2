// The password dialog shown after a completed level, and the Go To Level dialog.
#pragma once

#include <QDialog>
#include <functional>

#include "progress/goto_level.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zib {

// Re-centres itself over the main window each time it becomes the active window.
class CentredDialog : public QDialog {
  Q_OBJECT
 public:
  CentredDialog(QWidget* mainWindow, const char* name, const QString& caption, QSize client);

  // The game's zoom, for the boxes it opens.
  void SetBoxZoom(int k) { zoom_ = k; }

 protected:
  bool event(QEvent* e) override;
  QWidget* main_;
  int zoom_ = 1;
};

class PasswordDialog : public CentredDialog {  // PSWDSHOW
  Q_OBJECT
 public:
  explicit PasswordDialog(QWidget* mainWindow);
  void OpenFor(int level);  // modal to the window; finished() says when it closes

 private:
  QLineEdit* level_;
  QLineEdit* password_;
};

class GoToDialog : public CentredDialog {  // PSWDGET
  Q_OBJECT
 public:
  // levels() gives HighestLevel and LevelCount at the moment they are needed.
  GoToDialog(QWidget* mainWindow, std::function<std::pair<int, int>()> levels);
  // Opens the dialog, modal to the window; `chosen` gets the outcome of OK (never called after Cancel).
  void Open(std::function<void(const GoToOutcome&)> chosen);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OkClicked();
  std::function<std::pair<int, int>()> levels_;
  QLabel* reached_;
  QLineEdit* level_;
  QLineEdit* password_;
  std::function<void(const GoToOutcome&)> chosen_;
};

}  // namespace zib
