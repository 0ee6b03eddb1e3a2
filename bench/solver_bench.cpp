// Solver speed on the shipped levels, in processor time: every level from its start, and hints (searches with no
// way known) from states along each level's shortest solution.
//   solver_bench BOARDFILE SOLUTIONS [--every N]   (N: every Nth state of a solution; default 1)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/board_file.h"
#include "level/file_io.h"
#include "progress/solutions.h"
#include "rules/game.h"
#include "rules/key_alphabet.h"
#include "solver/solver.h"

namespace {

// Processor time: the machine is shared, and the wall clock counts the others' work too.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zib;
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--every")) {
    std::fprintf(stderr, "usage: solver_bench BOARDFILE SOLUTIONS [--every N]\n");
    return 2;
  }
  const std::size_t every = argc == 5 ? std::max(1, std::stoi(argv[4])) : 1;
  std::ifstream boardIn(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(boardIn)), {});
  std::ifstream solutionsIn(argv[2]);
  std::stringstream text;
  text << solutionsIn.rdbuf();
  const SolutionList solutions = ParseSolutions(text.str()).value_or(SolutionList{});
  if (bytes.empty() || solutions.empty()) {
    std::fprintf(stderr, "solver_bench: cannot read the board file or the solutions\n");
    return 2;
  }

  double fromStarts = 0, plainSeconds = 0;
  std::size_t plainStates = 0;
  std::vector<double> hints;
  std::string worstAt;
  double worst = 0;
  for (const auto& [level, best] : solutions) {
    MemoryBoard board(bytes);
    Game g(board);
    g.recordEvents = false;
    if (!StartLevel(g, level, level).empty()) return 2;
    const bool plain = g.LevelKind == level_kind::Plain;
    for (std::size_t at = 0; at < best.size(); ++at) {
      if (at % every == 0) {
        const double t0 = CpuSeconds();
        const SolveResult r = SolveFrom(bytes, g);
        const double secs = CpuSeconds() - t0;
        if (r.status != SolveResult::Status::Solved || r.keys.size() != best.size() - at) {
          std::fprintf(stderr, "level %d after %zu keys: no shortest rest found\n", level, at);
          return 1;
        }
        hints.push_back(secs);
        if (secs > worst) {
          worst = secs;
          worstAt = "level " + std::to_string(level) + " after " + std::to_string(at) + " keys";
        }
        if (at == 0) {
          fromStarts += secs;
          if (plain) {
            plainSeconds += secs;
            plainStates += r.states;
          }
          std::printf("level %2d: %3zu keys, %8zu states, %.3f s from the start\n", level, best.size(), r.states, secs);
        }
      }
      PlayKey(g, best[at]);
    }
  }
  std::sort(hints.begin(), hints.end());
  std::printf("(processor time)\n");
  std::printf("all levels from their starts: %.2f s\n", fromStarts);
  std::printf("plain levels: %zu states in %.2f s, %.0f states/s\n", plainStates, plainSeconds,
              plainSeconds > 0 ? static_cast<double>(plainStates) / plainSeconds : 0.0);
  std::printf("hints from %zu states on the shortest paths: median %.1f ms, worst %.0f ms (%s)\n", hints.size(),
              1000 * hints[hints.size() / 2], 1000 * worst, worstAt.c_str());
  return 0;
}
