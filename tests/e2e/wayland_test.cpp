// The real program in a real Wayland compositor (sway, headless, started for the test), keys
// pressed through the compositor's virtual keyboard with a full keymap (wl_keys), and the
// screen taken with grim and compared with the engine's own view.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/fixture.h"
#include "level/board_file.h"

namespace zib::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child with its environment changed as given ("NAME=value", or "NAME" to remove it), its
// stdin and stdout on pipes when asked, stderr into a file.
struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;
};
Child Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& dir,
            const fs::path& errors, bool pipes = false) {
  int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
  if (pipes && (pipe(toChild) != 0 || pipe(fromChild) != 0)) return {};
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    for (const std::string& e : env) {
      const auto eq = e.find('=');
      if (eq == std::string::npos)
        unsetenv(e.c_str());
      else
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (!std::freopen(errors.c_str(), "w", stderr)) _exit(127);
    if (pipes) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pipes) {
    close(toChild[0]);
    close(fromChild[1]);
    c.in = toChild[1];
    c.out = fromChild[0];
  }
  return c;
}
void Stop(Child& c) {
  if (c.in >= 0) close(c.in);
  if (c.out >= 0) close(c.out);
  if (c.pid > 0) {
    kill(c.pid, SIGTERM);
    waitpid(c.pid, nullptr, 0);
  }
  c = {};
}

// sway on its headless back end with a 1920 x 1080 output. sway will not run as root: then it
// runs as the user nobody, in a runtime folder of that user's; its clients (run as whoever runs
// the test) name its socket by its full path. Windows float, so that each keeps the size the
// game gives it.
class Sway {
 public:
  Sway() {
    char tmpl[] = "/tmp/zib-wayland-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    root_ = tmpl;
    const fs::path runtime = root_ / "sway-runtime";
    clientRuntime_ = root_ / "client-runtime";
    fs::create_directory(runtime);
    fs::create_directory(clientRuntime_);
    chmod(runtime.c_str(), 0700);
    chmod(clientRuntime_.c_str(), 0700);
    chmod(root_.c_str(), 0755);
    std::ofstream(root_ / "config") << "output HEADLESS-1 resolution 1920x1080\n"
                                       "for_window [app_id=\".*\"] floating enable\n";
    std::vector<std::string> argv = {"sway", "-c", (root_ / "config").string()};
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (chown(runtime.c_str(), kNobody, kNobody) != 0) return;
      argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    log_ = root_ / "sway.log";
    process_ = Start(argv,
                     {"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + runtime.string(), "WLR_BACKENDS=headless",
                      "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "WAYLAND_DISPLAY", "DISPLAY"},
                     root_, log_);
    // Up when both of its sockets are there; given up on when it ends first or after 20 s.
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(process_.pid, &status, WNOHANG) == process_.pid) {
        process_.pid = -1;
        break;
      }
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(runtime, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("wayland-") && name.find('.') == std::string::npos) socket_ = e.path().string();
        if (name.starts_with("sway-ipc.")) ipc_ = e.path().string();
      }
      if (!socket_.empty() && !ipc_.empty()) return;
      std::this_thread::sleep_for(50ms);
    }
    socket_.clear();
  }
  ~Sway() {
    Stop(process_);
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  bool Running() const { return !socket_.empty(); }
  std::string WhyNot() const {
    const std::string said = ReadText(log_);
    return said.empty() ? "it said nothing: is it installed (scripts/deps)?" : said;
  }
  // What a client of this compositor needs in its environment.
  std::vector<std::string> ClientEnvironment() const {
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + clientRuntime_.string(), "SWAYSOCK=" + ipc_,
            "QT_QPA_PLATFORM=wayland", "DISPLAY"};
  }
  std::string Client(const std::string& cmd) const {
    std::string unset, set;  // env takes its options before the assignments
    for (const std::string& e : ClientEnvironment())
      (e.find('=') == std::string::npos ? unset : set) +=
          e.find('=') == std::string::npos ? " -u " + e : " '" + e + "'";
    return Shell("env" + unset + set + " " + cmd);
  }
  // The titles of the windows on the screen, from the compositor's own tree.
  std::string Titles() const { return Client("swaymsg -t get_tree | grep '\"name\"'"); }
  QImage Screen(const fs::path& file) const {
    Client("grim '" + file.string() + "'");
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  }
  const fs::path& Folder() const { return root_; }

 private:
  fs::path root_, clientRuntime_, log_;
  std::string socket_, ipc_;
  Child process_;
};

// Keys as a keyboard of the seat presses them: one wl_keys for the whole test, since the
// compositor's change of keyboard can swallow a press.
class Keyboard {
 public:
  explicit Keyboard(const Sway& sway)
      : process_(Start({WL_KEYS}, sway.ClientEnvironment(), sway.Folder(), sway.Folder() / "wl_keys.log", true)) {}
  ~Keyboard() { Stop(process_); }
  // Sends one step (see wl_keys.cpp) and waits until the compositor has it.
  bool Step(const std::string& step) {
    const std::string line = step + "\n";
    if (write(process_.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
    std::string answer;
    char ch = 0;
    while (read(process_.out, &ch, 1) == 1 && ch != '\n') answer += ch;
    return answer == "sent";
  }

 private:
  Child process_;
};

QImage Sprite(const std::string& name) {
  return QImage(QString::fromStdString(std::string(SPRITE_DIR) + "/" + name + ".xpm"))
      .convertToFormat(QImage::Format_RGB32);
}

// Where on the screen the board shows exactly this view at this zoom (its pixels repeated
// zoom times each way): the top-left corner, or nothing.
std::optional<QPoint> FindView(const QImage& screen, const ViewCells& view, int zoom) {
  std::vector<QImage> sprites(226);
  for (int cell = 1; cell <= 225; ++cell) sprites[cell] = Sprite(std::string(SpriteName(view.cell[cell])));
  const int cellSize = 23 * zoom, size = 15 * cellSize;
  auto shows = [&](int x0, int y0) {
    for (int cell = 1; cell <= 225; ++cell) {
      const int x = x0 + cellSize * ((cell - 1) % 15), y = y0 + cellSize * ((cell - 1) / 15);
      for (int py = 0; py < cellSize; ++py) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y + py));
        const auto* want = reinterpret_cast<const QRgb*>(sprites[cell].constScanLine(py / zoom));
        for (int px = 0; px < cellSize; ++px)
          if (row[x + px] != want[px / zoom]) return false;
      }
    }
    return true;
  };
  for (int y = 0; y + size <= screen.height(); ++y)
    for (int x = 0; x + size <= screen.width(); ++x)
      if (shows(x, y)) return QPoint(x, y);
  return std::nullopt;
}

// Takes the screen until it shows the view (a busy machine may be slow to paint), for up to 10 s.
bool ViewBecomes(const Sway& sway, const ViewCells& view, int zoom) {
  const auto deadline = Clock::now() + 10s;
  do {
    if (FindView(sway.Screen(sway.Folder() / "screen.png"), view, zoom)) return true;
    std::this_thread::sleep_for(100ms);
  } while (Clock::now() < deadline);
  return false;
}

bool TitleShows(const Sway& sway, const std::string& title) {
  const auto deadline = Clock::now() + 10s;
  do {
    if (sway.Titles().find("\"" + title) != std::string::npos) return true;
    std::this_thread::sleep_for(100ms);
  } while (Clock::now() < deadline);
  return false;
}

const std::vector<std::string> kBoard = {"Z....", ".....", "..B..", "....."};

TEST(Wayland, StartMoveHeldArrowUndoZoomAndHelp) {
  Sway sway;
  if (!sway.Running()) GTEST_SKIP() << "sway could not start a headless compositor here:\n" << sway.WhyNot();

  // The program in a folder of its own, with a board of one small level beside it.
  const fs::path game = sway.Folder() / "game";
  fs::create_directory(game);
  StoredLevel level = MakeLevel(kBoard);
  level.record.LevelNumber = 1;
  const std::vector<std::uint8_t> bytes = WriteBoardFile({level});
  std::ofstream(game / "SPRNGZIB.BRD", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  fs::copy_file(SPRUNGZIB, game / "sprungzib");
  fs::copy_file(HELP_FILE, game / "SPRNGZIB.HLP");
  Child program = Start({(game / "sprungzib").string()}, sway.ClientEnvironment(), game, game / "stderr.txt");
  Keyboard keys(sway);
  auto after = [](const std::string& played) {
    Play engine(MakeLevel(kBoard));
    engine.Keys(played);
    return engine.view;
  };

  // It starts, and on a 1920 x 1080 screen at twice the size.
  ASSERT_TRUE(TitleShows(sway, "SprungZib\"")) << ReadText(game / "stderr.txt");
  ASSERT_TRUE(ViewBecomes(sway, after(""), 2)) << ReadText(game / "stderr.txt");
  ASSERT_TRUE(keys.Step("Shift_L"));  // makes this keyboard the seat's before any key that counts

  ASSERT_TRUE(keys.Step("Right"));
  EXPECT_TRUE(ViewBecomes(sway, after(">"), 2));
  // Held: nothing while it is down (Qt repeats it meanwhile), one step when it is released.
  ASSERT_TRUE(keys.Step("down:Down"));
  std::this_thread::sleep_for(1200ms);
  EXPECT_TRUE(FindView(sway.Screen(sway.Folder() / "held.png"), after(">"), 2));
  ASSERT_TRUE(keys.Step("up:Down"));
  EXPECT_TRUE(ViewBecomes(sway, after(">v"), 2));
  // Letters act as on any desktop: R begins the level again.
  ASSERT_TRUE(keys.Step("r"));
  EXPECT_TRUE(ViewBecomes(sway, after(">vR"), 2));

  // Undo with both of its keys.
  ASSERT_TRUE(keys.Step("ctrl+z"));
  EXPECT_TRUE(ViewBecomes(sway, after(">v"), 2));
  ASSERT_TRUE(keys.Step("BackSpace"));
  EXPECT_TRUE(ViewBecomes(sway, after(">"), 2));

  // Zoom out to the actual size and back in.
  ASSERT_TRUE(keys.Step("ctrl+minus"));
  EXPECT_TRUE(ViewBecomes(sway, after(">"), 1));
  ASSERT_TRUE(keys.Step("ctrl+equal"));
  EXPECT_TRUE(ViewBecomes(sway, after(">"), 2));

  // F1: the help comes up, and the game is as it was.
  ASSERT_TRUE(keys.Step("F1"));
  EXPECT_TRUE(TitleShows(sway, "SprungZib Help")) << sway.Titles();
  Stop(program);
}

}  // namespace
}  // namespace zib::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // for this program's own image handling only
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
