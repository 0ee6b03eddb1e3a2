// Move > Records: for every level reached, the player's best number of moves and the shortest
// known, with buttons to watch the player's own solution or a shortest one.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "progress/solutions.h"

class QTableWidget;
class QPushButton;

namespace zib {

class RecordsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RecordsDialog(QWidget* parent);
  struct Choice {
    int level = 0;
    bool shortest = false;  // a shortest solution, found by the solver; else the player's own
  };
  // Opens the dialog, modal to the window; `chosen` gets the level and the solution the player
  // chose to watch (never called when nothing is chosen).
  void Open(int highestLevel, const SolutionList& mine, const SolutionList& known,
            std::function<void(const Choice&)> chosen);

 protected:
  void done(int result) override;

 private:
  QTableWidget* table_;
  QPushButton* watch_;
  QPushButton* shortest_;
  bool wantShortest_ = false;
  SolutionList mine_;
  std::function<void(const Choice&)> chosen_;
};

}  // namespace zib
