/*
 * Runs one Work function on a thread of its own while a Qt timer on the GUI thread polls it every
 * PollMs. It emits progress while the work runs, joins the thread once the work has finished, and
 * then calls Done. Cancelling only raises the job's flag and moves the job to a list whose threads
 * are joined as they finish, or in the destructor.
 */
#include "session/background_job.h"

#include <thread>
#include <utility>

namespace zib {

struct BackgroundJob::Job {
  Work work;
  Done done;
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::atomic<std::size_t> positions{0};
  std::string failure;
  QElapsedTimer clock;
  std::thread thread;
};

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {
  poll_.setObjectName(QStringLiteral("SearchTimer"));
  poll_.setInterval(PollMs);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
}

BackgroundJob::~BackgroundJob() {
  Cancel();
  for (const std::unique_ptr<Job>& job : stopping_) job->thread.join();
}

bool BackgroundJob::Start(Work work, Done done) {
  if (current_) return false;
  current_ = std::make_unique<Job>();
  Job& job = *current_;
  job.work = std::move(work);
  job.done = std::move(done);
  job.clock.start();
  // The thread holds a reference to the Job, which stays on the heap, in current_ or stopping_,
  // until its thread is joined.
  job.thread = std::thread([&job] {
    try {
      job.work([&job](std::size_t positions) {
        job.positions = positions;
        // The work's next progress report returns false once Cancel has set the flag.
        return !job.cancel;
      });
    } catch (const std::exception& e) {
      job.failure = e.what();
      if (job.failure.empty()) job.failure = "an unknown fault";
    } catch (...) {
      job.failure = "an unknown fault";
    }
    job.finished = true;
  });
  poll_.start();
  return true;
}

std::size_t BackgroundJob::Positions() const { return current_ ? current_->positions.load() : 0; }

qint64 BackgroundJob::ElapsedMs() const { return current_ ? current_->clock.elapsed() : 0; }

void BackgroundJob::Cancel() {
  if (!current_) return;
  current_->cancel = true;
  stopping_.push_back(std::move(current_));
}

void BackgroundJob::Poll() {
  for (auto job = stopping_.begin(); job != stopping_.end();) {
    if ((*job)->finished) {
      (*job)->thread.join();
      job = stopping_.erase(job);
    } else {
      ++job;
    }
  }
  if (!current_) {
    if (stopping_.empty()) poll_.stop();
    return;
  }
  if (!current_->finished) {
    emit progress(current_->positions.load(), current_->clock.elapsed());
    return;
  }
  current_->thread.join();
  // Moved into a local so the job object outlives its own callback while current_ is already free.
  const std::unique_ptr<Job> ended = std::move(current_);
  if (stopping_.empty()) poll_.stop();
  // The callback may start the next job at once.
  if (ended->done) ended->done(ended->failure);
}

}  // namespace zib
