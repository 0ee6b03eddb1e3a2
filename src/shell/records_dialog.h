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
  // Modal; the level and the solution the player chose to watch, or nothing.
  std::optional<Choice> Ask(int highestLevel, const SolutionList& mine, const SolutionList& known);

 private:
  QTableWidget* table_;
  QPushButton* watch_;
  QPushButton* shortest_;
  bool wantShortest_ = false;
  const SolutionList* mine_ = nullptr;
};

}  // namespace zib
