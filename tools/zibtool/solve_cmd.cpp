// zibtool solve: a key string for one level, with the search's size and speed and whether it is
// known to be the shortest. A long search shows how far it has got on a terminal, and Ctrl-C ends
// it with a summary.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "level/board_read.h"
#include "level/errors.h"
#include "solver.h"
#include "zibtool.h"

namespace zib {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Ctrl-C asks the search to stop, for as long as this lives.
class InterruptCatcher {
 public:
  InterruptCatcher() {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &old_);
  }
  ~InterruptCatcher() { sigaction(SIGINT, &old_, nullptr); }
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

 private:
  struct sigaction old_ {};
};

double Rate(std::size_t states, double secs) { return secs > 0 ? static_cast<double>(states) / secs : 0.0; }

}  // namespace

int RunSolve(const std::vector<std::string>& args) {
  const char* synopsis = "solve FILE LEVEL [--max-states N] [--max-memory MIB] [--shortest | --any]";
  if (args.size() < 2) return Usage(synopsis);
  const int level = LevelArgument(args[1]);
  SolveLimits limits;
  limits.mode = SolveMode::Auto;
  bool modeGiven = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& option = args[i];
    if ((option == "--shortest" || option == "--any") && !modeGiven) {
      limits.mode = option == "--any" ? SolveMode::Any : SolveMode::Shortest;
      modeGiven = true;
    } else if (option == "--max-states" && i + 1 < args.size()) {
      limits.maxStates = NumberArgument(args[++i], option, 1, MaxSearchStates);
    } else if (option == "--max-memory" && i + 1 < args.size()) {
      limits.maxBytes = NumberArgument(args[++i], option, 1, MaxMemoryMiB) << 20;
    } else {
      return Usage(synopsis);
    }
  }
  const std::size_t maxStates = limits.maxStates;
  try {
    const auto bytes = ReadWholeFile(args[0]);
    const auto t0 = std::chrono::steady_clock::now();
    const auto seconds = [&t0] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    // A progress line about every second, rewritten in place; only for a person watching.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    bool shown = false;
    double nextLine = 1.0;
    const InterruptCatcher catcher;
    const SolveResult r = Solve(bytes, level, limits, [&](const SolveProgress& p) {
      if (interrupted) return false;
      if (terminal && seconds() >= nextLine) {
        const double secs = seconds();
        std::fprintf(stderr, "\r\033[Klevel %d: %zu states, depth %d, %.0f states/s, %.0f s", level, p.states, p.depth,
                     Rate(p.states, secs), secs);
        std::fflush(stderr);
        shown = true;
        nextLine = secs + 1.0;
      }
      return true;
    });
    if (shown) std::fputs("\r\033[K", stderr);  // the summary below takes the progress line's place
    const double secs = seconds();
    char stats[200];
    std::snprintf(stats, sizeof stats, "%zu states, %zu expanded, depth %d, %.2f s, %.0f states/s%s", r.states,
                  r.expanded, r.depth, secs, Rate(r.states, secs), r.usesSwitchMode ? ", with O" : "");
    switch (r.status) {
      case SolveResult::Status::Solved:
        std::cout << r.keys << "\n";
        std::cerr << "level " << level << ": " << r.keys.size()
                  << (r.shortest ? " keys, shortest; " : " keys, a solution, maybe not the shortest; ") << stats
                  << "\n";
        return 0;
      case SolveResult::Status::NoSolution:
        std::cout << "no solution\n";
        std::cerr << "level " << level << ": no key string completes it; " << stats << "\n";
        return 1;
      case SolveResult::Status::LimitReached:
        if (r.limit == SolveResult::Limit::Memory) {
          std::cout << "no solution within " << (limits.maxBytes >> 20) << " MiB\n";
          std::cerr << "level " << level << ": gave up at the memory limit; " << stats << "\n";
        } else {
          std::cout << "no solution within " << maxStates << " states\n";
          std::cerr << "level " << level << ": gave up; " << stats << "\n";
        }
        return 1;
      case SolveResult::Status::Stopped:
        std::fprintf(stderr, "level %d: interrupted after %.1f s; %s\n", level, secs, stats);
        return 128 + SIGINT;  // as the shell reports a command ended by Ctrl-C
    }
  } catch (const BoardError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
    return 2;
  }
  return 2;
}

}  // namespace zib
