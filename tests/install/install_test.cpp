// The installed game: `cmake --install` of this build into a fresh prefix, the files a desktop
// expects, the validators those files must pass, and the launcher starting the game under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/cues.h"

namespace zib::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kAppId = "io.github.sprungzib.SprungZib";

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr
};

Result Shell(const std::string& cmd) {
  Result r;
  if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text after the first `open` up to the next `close`; empty when there is no `open`.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const auto at = text.find(open);
  if (at == std::string::npos) return {};
  const auto from = at + open.size();
  return text.substr(from, text.find(close, from) - from);
}

bool Executable(const fs::path& p) { return fs::is_regular_file(p) && access(p.c_str(), X_OK) == 0; }

// Width and height from a PNG's header.
std::pair<unsigned, unsigned> PngSize(const fs::path& p) {
  const std::string b = ReadFile(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](std::size_t i) {
    return (unsigned(std::uint8_t(b[i])) << 24) | (unsigned(std::uint8_t(b[i + 1])) << 16) |
           (unsigned(std::uint8_t(b[i + 2])) << 8) | unsigned(std::uint8_t(b[i + 3]));
  };
  return {be32(16), be32(20)};
}

// A fresh install of this build, in a folder of its own that goes away afterwards.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zib-install-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    prefix = root / "prefix";
    const Result r =
        Shell(std::string(CMAKE_COMMAND) + " --install " + Quote(BUILD_DIR) + " --prefix " + Quote(prefix));
    ASSERT_EQ(r.status, 0) << r.output;
    game = prefix / "lib" / "games" / "sprungzib";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root, prefix, game;
};

TEST_F(Installed, ProgramAndDataShareOneFolder) {
  EXPECT_TRUE(Executable(prefix / "games" / "sprungzib"));
  EXPECT_TRUE(Executable(prefix / "games" / "zibtool"));
  EXPECT_TRUE(Executable(game / "sprungzib"));
  std::vector<std::string> data = {"SPRNGZIB.BRD", "SPRNGZIB.TTL", "solutions.txt", "SPRNGZIB.HLP", "libzibsound.so"};
  for (const CueFiles& cue : kCueFiles) {
    data.emplace_back(cue.soundEffect);
    data.emplace_back(cue.comedic);
  }
  for (const std::string& name : data) EXPECT_TRUE(fs::is_regular_file(game / name)) << name;

  // The installed tool reads the installed board file.
  const Result check = Shell(Quote(prefix / "games" / "zibtool") + " check " + Quote(game / "SPRNGZIB.BRD"));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("all levels are well-formed"), std::string::npos) << check.output;
}

TEST_F(Installed, IconsComeInEverySize) {
  const fs::path hicolor = prefix / "share" / "icons" / "hicolor";
  for (unsigned size : {16u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(hicolor / dir / "apps" / (kAppId + ".png")), std::make_pair(size, size)) << dir;
  }
  const std::string svg = ReadFile(hicolor / "scalable" / "apps" / (kAppId + ".svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<rect"), std::string::npos);
}

TEST_F(Installed, DesktopEntryAndMetadataAreValidAndAgree) {
  const fs::path desktop = prefix / "share" / "applications" / (kAppId + ".desktop");
  const fs::path metainfo = prefix / "share" / "metainfo" / (kAppId + ".metainfo.xml");
  const Result entry = Shell("desktop-file-validate " + Quote(desktop));
  EXPECT_EQ(entry.status, 0) << entry.output << "(desktop-file-validate comes with desktop-file-utils: scripts/deps)";
  EXPECT_EQ(entry.output, "");  // hints and warnings too
  const Result meta = Shell("appstream-util validate-relax --nonet " + Quote(metainfo));
  EXPECT_EQ(meta.status, 0) << meta.output << "(appstream-util: scripts/deps)";

  // The validators look at each file alone; these names must also point at each other and at
  // what was installed.
  const std::string d = ReadFile(desktop), m = ReadFile(metainfo);
  const std::string exec = Between(d, "\nExec=", "\n");
  EXPECT_TRUE(Executable(prefix / "games" / exec)) << exec;
  EXPECT_EQ(Between(d, "\nIcon=", "\n"), kAppId);
  EXPECT_EQ(Between(m, "<id>", "</id>"), kAppId);
  EXPECT_EQ(Between(m, "<launchable type=\"desktop-id\">", "</launchable>"), desktop.filename().string());
  const std::string binary = Between(m, "<binary>", "</binary>");
  EXPECT_TRUE(Executable(prefix / "games" / binary)) << binary;
}

// A private X server; -displayfd picks a free display number and says when it is ready.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The number and its newline may come in two writes: closing the pipe after the first one
    // would make the server fail on the second and quit.
    std::string number;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A program started in a working directory, ended with the test.
class Started {
 public:
  Started(const fs::path& program, const fs::path& workdir, const std::string& display, const fs::path& config,
          const std::vector<std::string>& args = {}) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(workdir.c_str()) != 0) _exit(127);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      unsetenv("QT_QPA_PLATFORM");
      execv(program.c_str(), argv.data());
      _exit(127);
    }
  }
  ~Started() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The first visible window of this very process whose title matches, waiting up to 20 s.
  std::string Window(const std::string& display, const std::string& title) const {
    std::string out = Shell("DISPLAY=" + display + " timeout 20 xdotool search --all --sync --onlyvisible --pid " +
                            std::to_string(pid_) + " --name '" + title + "' | head -n 1")
                          .output;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

 private:
  pid_t pid_ = -1;
};

std::string VisibleWindows(const std::string& display, const std::string& title) {
  return Shell("DISPLAY=" + display + " xdotool search --onlyvisible --name '" + title + "'").output;
}

TEST_F(Installed, LauncherStartsTheGameFromAnyFolderAfterTheTreeMoved) {
  // Moving the prefix proves the launcher holds no absolute path.
  const fs::path moved = root / "moved";
  fs::rename(prefix, moved);
  const fs::path elsewhere = root / "elsewhere";  // no board file here
  fs::create_directories(elsewhere);
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";

  {
    // The launcher execs the game, so the window belongs to the launcher's own process.
    Started launched(moved / "games" / "sprungzib", elsewhere, x.display(), root / "config");
    EXPECT_NE(launched.Window(x.display(), "^SprungZib$"), "");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(VisibleWindows(x.display(), "^Error$"), "");
  }
  // A board file named relative to the player's folder is found there, not in the game's.
  fs::copy_file(moved / "lib" / "games" / "sprungzib" / "SPRNGZIB.BRD", elsewhere / "my levels.brd");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--board", "my levels.brd"}, std::vector<std::string>{"--board=my levels.brd"}}) {
    SCOPED_TRACE(args.back());
    Started launched(moved / "games" / "sprungzib", elsewhere, x.display(), root / "config", args);
    EXPECT_NE(launched.Window(x.display(), "^my levels.brd — SprungZib$"), "");
    EXPECT_EQ(VisibleWindows(x.display(), "^Error"), "");
  }
  {
    // Without the launcher the same program misses its board file: the check above can fail.
    Started bare(moved / "lib" / "games" / "sprungzib" / "sprungzib", elsewhere, x.display(), root / "config");
    EXPECT_NE(bare.Window(x.display(), "^Error$"), "");
    EXPECT_EQ(VisibleWindows(x.display(), "^SprungZib$"), "");
  }
}

}  // namespace
}  // namespace zib::test
