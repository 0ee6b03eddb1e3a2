// A search beside the game: one function run on a thread of its own, with its progress, its
// cancelling and its failure reported to the GUI thread the same way for every view. The only
// place a thread is started for a search.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zib {

class BackgroundJob : public QObject {
  Q_OBJECT
 public:
  // Called by the work as it goes with the positions tried so far; false: stop at once.
  using KeepGoing = std::function<bool(std::size_t positions)>;
  // Runs on the thread; it keeps what it finds in data of its own (captured by the caller) and
  // throws for a failure of the search itself (memory the system would not give, say).
  using Work = std::function<void(const KeepGoing& keepGoing)>;
  // On the GUI thread once the work has ended uncancelled; `failure` is empty when it succeeded.
  using Done = std::function<void(const std::string& failure)>;

  explicit BackgroundJob(QObject* parent = nullptr);
  ~BackgroundJob() override;  // cancels and waits: the work may use data the owner is about to free

  // False while another job runs.
  bool Start(Work work, Done done);
  bool Running() const { return current_ != nullptr; }
  std::size_t Positions() const;
  qint64 ElapsedMs() const;
  // The owner is free at once; the thread ends at its next look at the flag and is joined later.
  // `done` is never called for a cancelled job.
  void Cancel();

  // How often the job is looked at; tests may hurry it.
  static constexpr int PollMs = 50;

 signals:
  // While running, about every PollMs.
  void progress(std::size_t positions, qint64 elapsedMs);

 private:
  struct Job;
  void Poll();

  std::unique_ptr<Job> current_;
  std::vector<std::unique_ptr<Job>> stopping_;  // cancelled, until their threads have ended
  QTimer poll_{this};
};

}  // namespace zib
