// Start-up of the game against a bare Qt window, in one run: launch to first painted frame, and
// peak memory. Run it from build/game (the game needs its board file) with DISPLAY set.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// One run's result: milliseconds from just before the fork to the first paint the child reports,
// and the peak memory in KiB that the child reports about itself.
struct Sample {
  double ms = 0;
  long peakKb = 0;
};

// Nanoseconds on the realtime clock, which every process shares, so a start stamped here can be
// subtracted from a stamp printed by the child.
long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool Launch(const std::string& program, Sample& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Stamped before the fork, so the fork, the exec and the program's own start-up all count toward
  // the time to first paint.
  const long long start = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's standard output goes into the pipe, and the probe variable asks the program to
    // print its report there.
    dup2(fds[1], 1);
    close(fds[0]);
    setenv("ZIB_STARTUP_PROBE", "1", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; the child then prints nothing, the scan below fails, and the
    // run counts as not reported.
    _exit(127);
  }
  // The parent closes its write end, so the read loop sees end of file once the child's copies are
  // closed.
  close(fds[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  long long painted = 0;
  // The report must begin "painted NS peak-kb KB"; any other output makes the run fail.
  if (std::sscanf(text.c_str(), "painted %lld peak-kb %ld", &painted, &out.peakKb) != 2) return false;
  out.ms = static_cast<double>(painted - start) / 1e6;
  return true;
}

// Each field's median is taken on its own, so the two may come from different runs: runs (10 ms,
// 500), (20, 300), (30, 400) give 20 ms and 400 KiB.
Sample Median(std::vector<Sample> v) {
  std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
  Sample m = v[v.size() / 2];
  std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.peakKb < b.peakKb; });
  m.peakKb = v[v.size() / 2].peakKb;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench GAME BARE [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
  std::vector<Sample> game, bare;
  for (int i = 0; i < runs; ++i) {  // alternated, so both see the same machine
    Sample g, b;
    if (!Launch(argv[1], g) || !Launch(argv[2], b)) {
      std::fprintf(stderr, "a program did not report its first paint\n");
      return 1;
    }
    game.push_back(g);
    bare.push_back(b);
  }
  const Sample g = Median(game), b = Median(bare);
  std::printf("median of %d runs     first paint   peak memory\n", runs);
  std::printf("bare Qt window       %8.1f ms   %8ld KiB\n", b.ms, b.peakKb);
  std::printf("sprungzib            %8.1f ms   %8ld KiB\n", g.ms, g.peakKb);
  std::printf("ratio                %8.2f x    %8.2f x\n", g.ms / b.ms, static_cast<double>(g.peakKb) / b.peakKb);
  return 0;
}
