// Proving a level from the editor: the critique of its copy runs as the shared background search
// with a box that shows how far it has got and cancels it, and the verdict shows in a box of its
// own, from which a shortest solution can be watched.
#pragma once

#include <QObject>
#include <QString>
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
  // The boxes open over `window`, which owns the prover.
  LevelProver(QWidget* window, TellFn tell);

  // Proves a copy of the level, number `number` of a set of `count`; false while a proof runs.
  bool Start(const EditedLevel& level, int number, int count);
  // Returns at once: the search ends on its own thread and nothing is told of it.
  void Cancel();
  bool running() const { return job_.Running(); }
  // The last proof's words (empty before one), and its solution.
  QString proofText() const { return proofText_; }
  const std::string& proofKeys() const { return proofKeys_; }

 signals:
  void runningChanged();
  void watchRequested(const std::string& keys);

 private:
  void CloseProgress();
  void Finished(const std::vector<LevelFacts>& facts, const std::string& failure, int number, int count);
  void ShowProof();

  QWidget* window_;
  TellFn tell_;
  BackgroundJob job_;
  QProgressDialog* progress_ = nullptr;
  QString proofText_;
  std::string proofKeys_;
  std::string anyKeys_;  // a solution not known to be the shortest, where the shortest was out of reach
};

}  // namespace zib
