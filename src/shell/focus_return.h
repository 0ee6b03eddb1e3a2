// Gives the keyboard to a box or window the game opens, and back to the one it stood over when it
// closes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace zib {

// Without a window manager nobody moves the keyboard between windows: a box opened over another
// box never gets it, and when a window that held it closes X leaves it on the root window, where
// the game's keys reach nothing. This gives a window the program opens the keyboard while the
// program holds it, keeps the order in which its windows held it and, when the one holding it
// closes, gives it to the latest one still on the screen. A window manager does the same; asking
// it again is harmless. Nothing is ever taken from another program the player turned to.
class FocusReturn : public QObject {
 public:
  explicit FocusReturn(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed(QWindow* now);
  void GiveBack();

  QList<QPointer<QWindow>> held_;  // the latest first
};

}  // namespace zib
