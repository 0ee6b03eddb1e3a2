// Move > Records: for every level reached, the player's best number of moves and the shortest
// known, with a button to watch the player's own solution.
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
  // Modal; the level whose solution the player chose to watch, or nothing.
  std::optional<int> Ask(int highestLevel, const SolutionList& mine, const SolutionList& known);

 private:
  QTableWidget* table_;
  QPushButton* watch_;
  const SolutionList* mine_ = nullptr;
};

}  // namespace zib
