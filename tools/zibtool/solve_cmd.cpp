// zibtool solve: a shortest key string for one level, with the search's size and speed.
#include <chrono>
#include <cstdio>
#include <iostream>

#include "board_read.h"
#include "level/errors.h"
#include "solver.h"
#include "zibtool.h"

namespace zib {

int RunSolve(const std::vector<std::string>& args) {
  const char* synopsis = "solve FILE LEVEL [--max-states N]";
  if (args.size() != 2 && args.size() != 4) return Usage(synopsis);
  const auto level = ParseByte(args[1]);
  std::size_t maxStates = 30'000'000;
  if (args.size() == 4) {
    if (args[2] != "--max-states") return Usage(synopsis);
    try {
      std::size_t used = 0;
      maxStates = std::stoull(args[3], &used);
      if (used != args[3].size() || maxStates == 0 || maxStates > 1'000'000'000) return Usage(synopsis);
    } catch (const std::exception&) {
      return Usage(synopsis);
    }
  }
  if (!level) return Usage(synopsis);
  try {
    const auto bytes = ReadWholeFile(args[0]);
    const auto t0 = std::chrono::steady_clock::now();
    const SolveResult r = Solve(bytes, *level, maxStates);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char stats[200];
    std::snprintf(stats, sizeof stats, "%zu states, %zu expanded, %.2f s, %.0f states/s%s", r.states, r.expanded, secs,
                  secs > 0 ? static_cast<double>(r.states) / secs : 0.0, r.usesSwitchMode ? ", with O" : "");
    switch (r.status) {
      case SolveResult::Status::Solved:
        std::cout << r.keys << "\n";
        std::cerr << "level " << *level << ": " << r.keys.size() << " keys; " << stats << "\n";
        return 0;
      case SolveResult::Status::NoSolution:
        std::cout << "no solution\n";
        std::cerr << "level " << *level << ": no key string completes it; " << stats << "\n";
        return 1;
      case SolveResult::Status::LimitReached:
        std::cout << "no solution within " << maxStates << " states\n";
        std::cerr << "level " << *level << ": gave up; " << stats << "\n";
        return 1;
    }
  } catch (const BoardError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
    return 2;
  }
  return 2;
}

}  // namespace zib
