// Solver speed in processor time. On the shipped levels: every level from its start, and hints (searches with no
// way known) from states along each level's shortest solution; each must find a shortest solution. On a board of
// large levels (bench/boards, see large_boards.sh): each level in each mode, with its time, memory and states, and
// the keys found written out for replaying.
//   solver_bench BOARDFILE SOLUTIONS [--every N] [--shortest]   (N: every Nth state of a solution; default 1;
//                                                               --shortest: breadth-first only, as before Auto)
//   solver_bench --boards BOARDFILE KEYSFILE [--max-memory MIB]  (default 512)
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
#include "solver/hint.h"
#include "solver/solver.h"

namespace {

// Processor time: the machine is shared, and the wall clock counts the others' work too.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::vector<std::uint8_t> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every level of a board of large levels, in each mode the tools offer.
int LargeBoards(const char* boardPath, const char* keysPath, std::size_t maxMiB) {
  using namespace zib;
  const std::vector<std::uint8_t> bytes = ReadBytes(boardPath);
  MemoryBoard board(bytes);
  Game g(board);
  g.recordEvents = false;
  try {
    CountLevels(g);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "solver_bench: %s\n", e.what());
    return 2;
  }
  std::ofstream keysOut(keysPath);
  std::printf(
      "(processor time; memory: the search's own tables, limit %zu MiB; cancel: the longest processor time\n"
      " between two looks at the cancel flag, the most a cancel can wait)\n",
      maxMiB);
  std::printf("%-5s %-8s %-9s %6s %9s %10s %9s  %-9s %s\n", "level", "mode", "result", "keys", "time", "states",
              "memory", "shortest", "cancel");
  bool allGood = true;
  for (int level = 1; level <= g.LevelCount; ++level) {
    for (const auto& [mode, name] : {std::pair{SolveMode::Auto, "auto"}, std::pair{SolveMode::Any, "any"}}) {
      SolveLimits limits;
      limits.maxBytes = maxMiB << 20;
      limits.mode = mode;
      const double t0 = CpuSeconds();
      // How long a cancel could wait: the longest stretch between two looks at the watcher.
      double lastLook = t0, longestGap = 0;
      const SolveResult r = Solve(bytes, level, limits, [&](const SolveProgress&) {
        const double now = CpuSeconds();
        longestGap = std::max(longestGap, now - lastLook);
        lastLook = now;
        return true;
      });
      const double secs = CpuSeconds() - t0;
      longestGap = std::max(longestGap, CpuSeconds() - lastLook);
      const bool solved = r.status == SolveResult::Status::Solved;
      const bool replays = solved && SolvesLevel(bytes, level, r.keys);
      allGood = allGood && replays;
      std::printf("%-5d %-8s %-9s %6zu %8.3fs %10zu %6.1f MiB  %-9s %.1f ms\n", level, name,
                  !solved   ? "NONE"
                  : replays ? "solved"
                            : "BAD KEYS",
                  r.keys.size(), secs, r.states, static_cast<double>(r.bytes) / (1 << 20),
                  r.shortest ? "yes" : "not known", 1000 * longestGap);
      if (solved) keysOut << name << " " << level << " " << r.keys << "\n";
    }
  }
  return allGood ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zib;
  if (argc >= 4 && std::string(argv[1]) == "--boards") {
    const std::size_t mib = argc == 6 && std::string(argv[4]) == "--max-memory" ? std::stoul(argv[5]) : 512;
    return LargeBoards(argv[2], argv[3], mib);
  }
  const bool shortestOnly = argc >= 4 && std::string(argv[argc - 1]) == "--shortest";
  if (shortestOnly) --argc;
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--every")) {
    std::fprintf(stderr,
                 "usage: solver_bench BOARDFILE SOLUTIONS [--every N] [--shortest]\n"
                 "       solver_bench --boards BOARDFILE KEYSFILE [--max-memory MIB]\n");
    return 2;
  }
  const std::size_t every = argc == 5 ? std::max(1, std::stoi(argv[4])) : 1;
  SolveLimits limits;
  limits.mode = shortestOnly ? SolveMode::Shortest : SolveMode::Auto;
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
        const SolveResult r = SolveFrom(bytes, g, limits);
        const double secs = CpuSeconds() - t0;
        if (r.status != SolveResult::Status::Solved || r.keys.size() != best.size() - at || !r.shortest) {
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
  std::printf("(processor time; %s)\n", shortestOnly ? "breadth-first only" : "auto");
  std::printf("all levels from their starts: %.2f s\n", fromStarts);
  std::printf("plain levels: %zu states in %.2f s, %.0f states/s\n", plainStates, plainSeconds,
              plainSeconds > 0 ? static_cast<double>(plainStates) / plainSeconds : 0.0);
  std::printf("hints from %zu states on the shortest paths: median %.1f ms, worst %.0f ms (%s)\n", hints.size(),
              1000 * hints[hints.size() / 2], 1000 * worst, worstAt.c_str());
  return 0;
}
