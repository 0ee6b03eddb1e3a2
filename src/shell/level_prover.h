// Proving a level from the editor: the critique of its copy runs as the shared background search
// with a box that shows how far it has got and cancels it, and the verdict shows in a box of its
// own, in plain words first (the critique by the house rules behind Details), from which a
// shortest solution can be watched.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <string>

#include "authoring/level_edit.h"
#include "session/background_job.h"
#include "shell/editor_boxes.h"

class QProgressDialog;
class QWidget;

namespace zib {

struct LevelFacts;

class LevelProver : public QObject {
  Q_OBJECT
 public:
  // The boxes open over `window`, which owns the prover. `maxStates` bounds the search of the level
  // itself; 0: the solver's own limit.
  LevelProver(QWidget* window, TellFn tell, std::size_t maxStates = 0);

  // Proves a copy of the level, number `number` of a set of `count`; false while a proof runs.
  bool Start(const EditedLevel& level, int number, int count);
  // Returns at once: the search ends on its own thread and nothing is told of it.
  void Cancel();
  bool running() const { return job_.Running(); }
  // The last proof's words (empty before one), and its solution.
  QString proofText() const { return proofText_; }
  QString proofDetails() const { return proofDetails_; }
  const std::string& proofKeys() const { return proofKeys_; }

 signals:
  void runningChanged();
  void watchRequested(const std::string& keys, bool shortest);

 private:
  void CloseProgress();
  void Finished(const std::vector<LevelFacts>& facts, const std::string& failure, int number, int count);
  void ShowProof();

  QWidget* window_;
  TellFn tell_;
  std::size_t maxStates_;
  BackgroundJob job_;
  QProgressDialog* progress_ = nullptr;
  QString proofText_;
  QString proofDetails_;
  std::string proofKeys_;
  bool proofShortest_ = true;  // the keys are a shortest solution, not only a solution
  std::string anyKeys_;        // a solution not known to be the shortest, where the shortest was out of reach
};

}  // namespace zib
