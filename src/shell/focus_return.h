// Gives the keyboard back to the window a closed box or window stood over.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace zib {

// Without a window manager nobody hands the keyboard back when a window that held it closes: X
// leaves it on the root window, and the game's keys then reach nothing. This keeps the order in
// which the program's windows held the keyboard and, when the one holding it closes, gives it to
// the latest one still on the screen. A window manager does the same; asking it again is
// harmless. Only a window of this program that closed while it held the keyboard hands it on:
// nothing is taken from another program the player turned to.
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
