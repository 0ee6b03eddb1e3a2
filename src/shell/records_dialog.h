// Move > Records: for every level reached, the player's best number of moves and the shortest
// known, with buttons to watch the player's own solution or a shortest one. Move > Levels: the
// same for every level of the board, titled, reached or not, and a reached one can be played.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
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
    bool play = false;      // the level itself, to play from its start
  };
  // Opens the dialog, modal to the window; `chosen` gets the level and the solution the player
  // chose to watch (never called when nothing is chosen).
  void Open(int highestLevel, const SolutionList& mine, const SolutionList& known,
            std::function<void(const Choice&)> chosen);
  // The list of levels: every level up to `levelCount`, titled ("Level N" without a title);
  // those above `highestLevel` are greyed and cannot be chosen. The level played is selected.
  void OpenLevels(int levelCount, int highestLevel, int current, const std::map<int, std::string>& titles,
                  const SolutionList& mine, const SolutionList& known, std::function<void(const Choice&)> chosen);

 protected:
  void done(int result) override;

 private:
  void OpenCentred();
  QTableWidget* table_;
  void Fill(int rows, bool titled, const std::map<int, std::string>& titles, const SolutionList& mine,
            const SolutionList& known);
  void Chose(int row);
  QPushButton* play_;
  QPushButton* watch_;
  QPushButton* shortest_;
  bool wantShortest_ = false;
  bool wantPlay_ = false;
  int highest_ = 0;
  SolutionList mine_;
  std::function<void(const Choice&)> chosen_;
};

}  // namespace zib
