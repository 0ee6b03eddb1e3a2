#include "shell/level_prover.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "authoring/critique.h"
#include "authoring/critique_report.h"
#include "authoring/level_text.h"

namespace zib {
namespace {

// What the search works on and finds: shared with its thread, which may outlive a cancelled
// proof.
struct Proof {
  StoredLevel level;
  Declarations decl;
  SolveResult any;  // where the shortest solution was out of the search's reach: any solution
  std::vector<LevelFacts> facts;
};

}  // namespace

LevelProver::LevelProver(QWidget* window, TellFn tell, std::size_t maxStates)
    : QObject(window), window_(window), tell_(std::move(tell)), maxStates_(maxStates) {
  connect(&job_, &BackgroundJob::progress, this, [this](std::size_t positions, qint64) {
    if (progress_)
      progress_->setLabelText(tr("Searching: %L1 positions; then each piece taken out of play...").arg(positions));
  });
}

bool LevelProver::Start(const EditedLevel& level, int number, int count) {
  if (running()) return false;
  auto proof = std::make_shared<Proof>();
  proof->level = level.level;
  proof->decl = ReadDeclarations(LevelText(level));
  job_.Start(
      [proof, maxStates = maxStates_](const BackgroundJob::KeepGoing& keepGoing) {
        CritiqueOptions options;
        if (maxStates > 0) options.maxStates = maxStates;
        options.threads = 1;  // one search at a time keeps the memory of the game's own hint search
        // Each piece taken out of play is a search of its own from nothing: the box shows the most.
        std::size_t most = 0;
        options.watch = [&most, &keepGoing](const SolveProgress& p) {
          most = std::max(most, p.states);
          return keepGoing(most);
        };
        proof->facts = Critique({proof->level}, {proof->decl}, {1}, options);
        if (!proof->facts.empty() && proof->facts.front().solve &&
            proof->facts.front().solve->status == SolveResult::Status::LimitReached) {
          StoredLevel one = proof->level;
          one.record.LevelNumber = 1;
          SolveLimits limits;
          limits.mode = SolveMode::Any;
          proof->any = Solve(WriteBoardFile({one}), 1, limits, options.watch);
        }
      },
      [this, proof, number, count](const std::string& failure) {
        anyKeys_ = proof->any.status == SolveResult::Status::Solved ? proof->any.keys : std::string();
        Finished(proof->facts, failure, number, count);
      });
  progress_ = new QProgressDialog(window_);
  progress_->setObjectName(QStringLiteral("ProveProgress"));
  progress_->setWindowTitle(tr("Prove"));
  progress_->setRange(0, 0);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setAttribute(Qt::WA_DeleteOnClose);
  progress_->setLabelText(tr("Searching for the shortest solution..."));
  connect(progress_, &QProgressDialog::canceled, this, &LevelProver::Cancel);
  progress_->open();
  emit runningChanged();
  return true;
}

void LevelProver::Cancel() {
  if (!running()) return;
  job_.Cancel();
  CloseProgress();
  emit runningChanged();
}

void LevelProver::CloseProgress() {
  if (!progress_) return;
  QProgressDialog* progress = progress_;
  progress_ = nullptr;
  progress->disconnect(this);  // closing it is no cancel
  progress->close();
}

void LevelProver::Finished(const std::vector<LevelFacts>& facts, const std::string& failure, int number, int count) {
  CloseProgress();
  emit runningChanged();
  if (!failure.empty() || facts.empty()) {
    tell_(tr("The search failed: %1").arg(QString::fromStdString(failure)));
    return;
  }
  LevelFacts f = facts.front();
  f.number = number;
  const std::vector<std::string> breaks = LevelRuleBreaks(f, count);
  const SolveSummary& own = *f.solve;
  QString summary;
  proofKeys_.clear();
  proofShortest_ = true;
  // The verdict in plain words; how the level fares by the house rules of the shipped set is for
  // those who ask for the details.
  QString searched;
  switch (own.status) {
    case SolveResult::Status::Solved:
      proofKeys_ = own.keys;
      summary = own.keys.size() == 1 ? tr("Solvable in 1 move.") : tr("Solvable in %1 moves.").arg(own.keys.size());
      searched = own.keys.size() == 1
                     ? tr("The shortest solution takes 1 key, found among %L1 positions.").arg(own.states)
                     : tr("The shortest solution takes %1 keys, found among %L2 positions.")
                           .arg(own.keys.size())
                           .arg(own.states);
      break;
    case SolveResult::Status::NoSolution:
      summary = tr("Not solvable: no way leads to the exit.");
      searched = tr("Every one of the %L1 positions was tried.").arg(own.states);
      break;
    case SolveResult::Status::LimitReached:
      summary = tr("Too big to prove: no solution found within the limits.");
      searched = tr("The search gave up after %L1 positions: not proved either way.").arg(own.states);
      if (!anyKeys_.empty()) {
        // A way found by heading for the exit: it proves the level, not the length.
        proofKeys_ = anyKeys_;
        proofShortest_ = false;
        summary = tr("Solvable: a solution takes %1 keys, not known to be the shortest.").arg(anyKeys_.size());
        searched = tr("The search for the shortest gave up after %L1 positions.").arg(own.states);
      }
      break;
    case SolveResult::Status::Stopped: return;
  }
  proofText_ = summary;
  proofDetails_ = searched + QStringLiteral("\n\n") + tr("Critique by the house rules of the game's own levels:") +
                  QStringLiteral("\n") +
                  QString::fromStdString(CritiqueLevelText(f, breaks) + "\n" + CritiqueTableHeading() +
                                         CritiqueTableRow(f, breaks.empty()));
  ShowProof();
}

void LevelProver::ShowProof() {
  auto* box = new QMessageBox(proofKeys_.empty() ? QMessageBox::Warning : QMessageBox::Information, proofText_,
                              proofText_, QMessageBox::Close, window_);
  box->setObjectName(QStringLiteral("ProveResult"));
  box->setFont(window_->font());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(proofKeys_.empty() ? QString()
                          : proofShortest_   ? tr("Watch plays a shortest solution.")
                                             : tr("Watch plays that solution."));
  box->setDetailedText(proofDetails_);  // behind Show Details...
  if (!proofKeys_.empty()) {
    QPushButton* watch = box->addButton(tr("&Watch"), QMessageBox::ActionRole);
    watch->setObjectName(QStringLiteral("WatchButton"));
    // Any button closes the box; the watch begins once it has gone.
    connect(box, &QDialog::finished, this, [this, box, watch] {
      if (box->clickedButton() == watch) emit watchRequested(proofKeys_, proofShortest_);
    });
  }
  box->open();
}

}  // namespace zib
