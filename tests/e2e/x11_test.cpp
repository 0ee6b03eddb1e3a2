// The real program under Xvfb: real key events, screenshots compared with the engine's own
// view cells, and the settings file across a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "authoring/level_edit.h"
#include "authoring/level_text.h"
#include "engine/fixture.h"
#include "level/board_file.h"
#include "level/file_io.h"
#include "progress/board_progress.h"
#include "progress/password.h"
#include "progress/settings.h"
#include "rules/walk.h"

extern char** environ;

namespace zib::test {
namespace {

using namespace std::chrono_literals;

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// An X client's command (xdotool, xwininfo, import): its output. Now and then, on a busy machine,
// the server turns a new client away before it has done anything ("Can't open display"); such a
// command is run again, which cannot do anything twice.
std::string XClient(const std::string& cmd) {
  char said[] = "/tmp/zib-xclient-XXXXXX";
  const int fd = mkstemp(said);
  if (fd < 0) return Shell(cmd);
  close(fd);
  std::string out;
  for (int attempt = 0; attempt < 5; ++attempt) {
    out = Shell("{ " + cmd + "; } 2>" + said);
    std::ifstream in(said);
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (errors.find("open display") == std::string::npos) break;
  }
  std::remove(said);
  return out;
}

// The first visible window that xdotool finds with these search words, looked for until it shows
// or the seconds are up. xdotool's own --sync is not used: a window that closes while it searches
// (a dialog, a menu) ends that search with an X error, so the search is simply made again.
std::string FindWindow(const std::string& words, int seconds = 30) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const std::string found = XClient("xdotool search --onlyvisible " + words + " | head -n 1");
    if (!found.empty() || std::chrono::steady_clock::now() > deadline) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& dir = {}, const std::string& errors = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    if (!errors.empty() && !std::freopen(errors.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// An X server of its own. The server picks a free display itself and says which once it accepts
// connections, so nothing here guesses or waits for a fixed time.
struct XServer {
  pid_t pid = -1;
  std::string display;
};
XServer StartOneXvfb(const std::string& screen) {
  XServer x;
  int ready[2];
  if (pipe(ready) != 0) return x;
  x.pid = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"});
  close(ready[1]);
  std::string number;
  char ch = 0;
  while (read(ready[0], &ch, 1) == 1 && ch != '\n') number += ch;  // to the end: closing early kills it
  close(ready[0]);
  if (!number.empty()) x.display = ":" + number;
  return x;
}
void StopXvfb(const XServer& x) {
  if (x.pid <= 0) return;
  kill(x.pid, SIGTERM);
  waitpid(x.pid, nullptr, 0);
}
// A server that gives up at start (two reaching for one display at once) is reaped and another
// one started.
XServer StartXvfb(const std::string& screen) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    XServer x = StartOneXvfb(screen);
    if (!x.display.empty()) return x;
    StopXvfb(x);
  }
  return {};
}

// One X server for the whole program, with a 1024 x 768 screen.
class Xvfb : public ::testing::Environment {
 public:
  void SetUp() override {
    server = StartXvfb("1024x768x24");
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    display = server.display;
    setenv("DISPLAY", display.c_str(), 1);
  }
  void TearDown() override { StopXvfb(server); }
  static inline std::string display;
  XServer server;
};

// Another screen for one test: DISPLAY names it until the end of the scope.
struct OtherScreen {
  explicit OtherScreen(const std::string& screen) : server(StartXvfb(screen)) {
    if (!server.display.empty()) setenv("DISPLAY", server.display.c_str(), 1);
  }
  ~OtherScreen() {
    setenv("DISPLAY", Xvfb::display.c_str(), 1);
    StopXvfb(server);
  }
  XServer server;
};

// The program copied into a folder of its own, with the board file beside it.
struct Game {
  explicit Game(const std::vector<StoredLevel>& levels, const std::string& ini = {},
                std::vector<std::string> arguments = {}, std::string titled = "SprungZib")
      : args(std::move(arguments)), title(std::move(titled)) {
    std::vector<StoredLevel> numbered = levels;
    for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
    bytes = WriteBoardFile(numbered);
    folder = dir.path().toStdString();
    std::ofstream(folder + "/SPRNGZIB.BRD", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!ini.empty()) std::ofstream(folder + "/SPRNGZIB.INI", std::ios::binary) << ini;
    std::filesystem::copy_file(SPRUNGZIB, folder + "/sprungzib");
    std::filesystem::copy_file(HELP_FILE, folder + "/SPRNGZIB.HLP");
    Launch();
  }
  // Starts the program in its folder (again, after it ended) and waits for its window.
  void Launch() {
    std::vector<std::string> argv = {folder + "/sprungzib"};
    argv.insert(argv.end(), args.begin(), args.end());
    // On a starved machine the X server has now and then refused a new client outright (the
    // program says it cannot open the display and ends at once); such a start is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      pid = Spawn(argv, folder);
      int status = 0;
      bool ended = false;
      const auto deadline = std::chrono::steady_clock::now() + 20s;
      while ((window = FindWindow("--all --pid " + std::to_string(pid) + " --name '^" + title + "$'", 0)).empty() &&
             !(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
      if (!window.empty() || !ended) break;
      std::fprintf(stderr, "the program ended with status %d before its window '%s' showed\n", WEXITSTATUS(status),
                   title.c_str());
      pid = -1;
    }
    XClient("xdotool windowfocus --sync " + window);
  }
  ~Game() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // Waits for the program to end; its exit status, or -1 after 20 s.
  int Wait() {
    for (int i = 0; i < 400; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        if (!WIFEXITED(status)) std::fprintf(stderr, "killed by signal %d\n", WTERMSIG(status));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }
  QPoint Position() const {
    const std::string info = XClient("xwininfo -id " + window);
    auto field = [&](const char* name) {
      const auto at = info.find(name);
      return at == std::string::npos ? -1 : std::stoi(info.substr(at + std::strlen(name)));
    };
    return {field("Absolute upper-left X:"), field("Absolute upper-left Y:")};
  }
  QImage Shot() const {
    const std::string file = folder + "/shot.png";
    XClient("import -window " + window + " " + file);
    return QImage(QString::fromStdString(file));
  }
  void Keys(const std::string& xdotoolArgs) const { XClient("xdotool " + xdotoolArgs); }
  // Opens a menu with its Alt key and waits until it is on the screen.
  void OpenMenu(const std::string& altKey) const {
    const std::string count = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " | wc -l";
    const std::string before = XClient(count);
    Keys("key " + altKey);
    for (int i = 0; i < 400 && XClient(count) == before; ++i) std::this_thread::sleep_for(50ms);
  }

  QTemporaryDir dir;
  std::vector<std::string> args;  // after the program's name
  std::string title;              // of the window to wait for
  std::string folder, window;
  std::vector<std::uint8_t> bytes;
  pid_t pid = -1;
};

QImage Sprite(const std::string& name) {
  return QImage(QString::fromStdString(std::string(SPRITE_DIR) + "/" + name + ".xpm"))
      .convertToFormat(QImage::Format_RGB32);
}

// The number of view cells whose picture on the screen differs from the engine's.
int CellsDiffering(const QImage& shot, const ViewCells& engine) {
  const QImage img = shot.convertToFormat(QImage::Format_RGB32);
  const int menu = img.height() - 389;
  int differing = 0;
  for (int cell = 1; cell <= 225; ++cell) {
    const int x = 155 + 23 * ((cell - 1) % 15), y = menu + 22 + 23 * ((cell - 1) / 15);
    const QImage want = Sprite(std::string(SpriteName(engine.cell[cell])));
    bool same = true;  // pixels only: a PNG carries a colour space that an XPM lacks
    for (int py = 0; py < 23 && same; ++py)
      for (int px = 0; px < 23 && same; ++px) same = img.pixel(x + px, y + py) == want.pixel(px, py);
    if (!same) ++differing;
  }
  return differing;
}

// Takes screenshots until the window shows the engine's view (a busy machine may be slow to
// paint); the number of cells still differing after 10 s.
int ViewBecomes(const Game& game, const ViewCells& engine) {
  int differing = 0;
  for (int i = 0; i < 100; ++i) {
    if ((differing = CellsDiffering(game.Shot(), engine)) == 0) break;
    std::this_thread::sleep_for(100ms);
  }
  return differing;
}

const std::vector<std::string> kBoard = {"Z....", ".....", "..B..", "....."};

TEST(RealWindow, KeysAsThePlayerPressesThem) {
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  Play engine(MakeLevel(kBoard));
  EXPECT_EQ(game.Position(), QPoint((1024 - 522) / 2, (768 - 389) / 2));
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);

  // An arrow held down: nothing until it is released, then exactly one step. (The hold itself
  // takes its time: X repeats the key meanwhile.)
  game.Keys("keydown Right");
  std::this_thread::sleep_for(1200ms);
  EXPECT_EQ(CellsDiffering(game.Shot(), engine.view), 0);
  game.Keys("keyup Right");
  engine.Key('>');
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);

  // Keypad 2 with Num Lock on moves on the press, before the release. (The key is named by
  // its Num Lock off symbol so that xdotool does not toggle Num Lock around it.)
  game.Keys("key Num_Lock");
  game.Keys("keydown KP_Down");
  engine.Key(key::Pad2);
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.Keys("keyup KP_Down");
  game.Keys("key Num_Lock");
  // With Num Lock off the same key is an arrow: it acts on release.
  game.Keys("key KP_Down");
  engine.Key('v');
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);

  // Keys without a use change nothing: the move after them lands where it would without them.
  game.Keys("key space Escape shift ctrl 5 q Tab Return Right");
  engine.Key('>');
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.Keys("key r");
  engine.Key('R');
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);

  // F1 opens the help beside the game at its contents, and is not a move.
  game.Keys("key F1");
  const std::string help = FindWindow("--name '^SprungZib Help$'", 10);
  ASSERT_FALSE(help.empty());
  game.Keys("windowunmap --sync " + help);  // without a window manager it would cover the game
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.Keys("windowfocus --sync " + game.window);

  // File > Exit ends the program and writes the settings beside it.
  game.OpenMenu("alt+f");
  game.Keys("key x");
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_TRUE(std::filesystem::exists(game.folder + "/SPRNGZIB.INI"));
}

// Real Ctrl+Z and Ctrl+Y through the X server: the window shows what the same play without
// them shows, and a modifier pressed alone changes nothing.
TEST(RealWindow, ControlZUndoesAndControlYRedoes) {
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  auto after = [](const std::string& keys) {
    Play engine(MakeLevel(kBoard));
    engine.Keys(keys);
    return engine.view;
  };
  game.Keys("key Right Down Down");
  EXPECT_EQ(ViewBecomes(game, after(">vv")), 0);
  game.Keys("key ctrl+z");
  EXPECT_EQ(ViewBecomes(game, after(">v")), 0);
  game.Keys("key ctrl+z ctrl+z");
  EXPECT_EQ(ViewBecomes(game, after("")), 0);
  game.Keys("key ctrl+y ctrl");
  EXPECT_EQ(ViewBecomes(game, after(">")), 0);
  game.Keys("key ctrl+shift+z");
  EXPECT_EQ(ViewBecomes(game, after(">v")), 0);
}

// A real Ctrl+H: the hint's move is shown and undone like the player's own; a search that
// Escape cancels leaves the keys to the player at once.
TEST(RealWindow, ControlHMakesTheHintedMoveAndEscapeCancelsASearch) {
  auto after = [](const StoredLevel& lv, const std::string& keys) {
    Play engine(lv);
    engine.Keys(keys);
    return engine.view;
  };
  const StoredLevel corridor = MakeLevel({"Z<X", ".#.", "..."});
  {
    Game game({corridor});
    ASSERT_FALSE(game.window.empty());
    game.Keys("key ctrl+h");
    EXPECT_EQ(ViewBecomes(game, after(corridor, "v")), 0);
    game.Keys("key ctrl+h");
    EXPECT_EQ(ViewBecomes(game, after(corridor, "vv")), 0);
    game.Keys("key ctrl+z");
    EXPECT_EQ(ViewBecomes(game, after(corridor, "v")), 0);
    game.Keys("key Down Right ctrl+h");
    EXPECT_EQ(ViewBecomes(game, after(corridor, "vv>>")), 0);
  }
  // An open field without an exit: its search would run for a long time.
  const StoredLevel field =
      MakeLevel({"", "", "", "   K      K", "", "      Z", "", "  K     K", "", "", "     K"}, 30, 30);
  Game game({field});
  ASSERT_FALSE(game.window.empty());
  game.Keys("key ctrl+h Escape Right");
  EXPECT_EQ(ViewBecomes(game, after(field, ">")), 0) << "the search was cancelled";
}

TEST(RealWindow, SettingsComeBackFromTheFile) {
  const std::string ini = "; kept as it is\r\n[GAME]\r\nHighLev=2\r\nHighPwd=" + LevelPassword(2) +
                          "\r\nCurLev=2\r\nCurPwd=" + LevelPassword(2) +
                          "\r\nSounds=0\r\n[BOARD]\r\nLeft=100\r\nTop=50\r\n[VIEW]\r\nZoom=1\r\n";
  const std::vector<StoredLevel> levels = {MakeLevel(kBoard), MakeLevel({"....Z", ".#.#.", "B...C"})};
  Game game(levels, ini);
  ASSERT_FALSE(game.window.empty());
  EXPECT_EQ(game.Position(), QPoint(100, 50));
  Play engine(levels);
  engine.Take(StartLevel(engine.g, 2, 2));
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  EXPECT_EQ(game.Wait(), 0);
  std::ifstream in(game.folder + "/SPRNGZIB.INI", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, ini);  // the same state writes the same bytes
}

// The window's size as X has it.
QSize WindowSize(const std::string& window) {
  const std::string info = XClient("xwininfo -id " + window);
  auto field = [&](const char* name) {
    const auto at = info.find(name);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + std::strlen(name)));
  };
  return {field("Width:"), field("Height:")};
}

// Polls until the window has the width; its width then.
int WidthBecomes(const std::string& window, int width) {
  int now = -1;
  for (int i = 0; i < 200 && (now = WindowSize(window).width()) != width; ++i) std::this_thread::sleep_for(50ms);
  return now;
}

TEST(RealWindow, ALargeScreenStartsAtTwiceTheSizeAndTheChoiceIsKept) {
  OtherScreen screen("1920x1080x24");
  ASSERT_FALSE(screen.server.display.empty()) << "Xvfb did not start";
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  EXPECT_EQ(WidthBecomes(game.window, 2 * 522), 2 * 522);
  EXPECT_GE(WindowSize(game.window).height(), 2 * 389);

  game.Keys("key ctrl+minus");
  EXPECT_EQ(WidthBecomes(game.window, 522), 522);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  EXPECT_EQ(game.Wait(), 0);
  std::ifstream in(game.folder + "/SPRNGZIB.INI", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("[VIEW]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Zoom=1"), std::string::npos) << saved;

  game.Launch();  // the player's choice, not the first start's, comes back
  ASSERT_FALSE(game.window.empty());
  EXPECT_EQ(WidthBecomes(game.window, 522), 522);
}

// A logout or a polite kill ends the game as File > Exit does: the settings are saved.
TEST(RealWindow, TermAndHangUpEndTheGameAsExitDoes) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    Game game({MakeLevel(kBoard)});
    ASSERT_FALSE(game.window.empty());
    kill(game.pid, sig);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(game.folder + "/SPRNGZIB.INI"));
  }
}

// The menu bar never keeps the keys unseen: one Escape from an open menu gives them back to the
// board, and the next arrow moves the hero.
TEST(RealWindow, OneEscapeFromAMenuGivesTheKeysBack) {
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  Play engine(MakeLevel(kBoard));
  const std::string count = "xdotool search --onlyvisible --pid " + std::to_string(game.pid) + " | wc -l";
  for (const char* menu : {"alt+h", "alt+f"}) {
    SCOPED_TRACE(menu);
    const std::string before = XClient(count);
    game.OpenMenu(menu);
    game.Keys("key Escape");
    for (int i = 0; i < 400 && XClient(count) != before; ++i) std::this_thread::sleep_for(50ms);
    game.Keys("key Right");
    engine.Key('>');
    EXPECT_EQ(ViewBecomes(game, engine.view), 0) << "the arrow after Escape moves the hero";
  }
}

// Whatever box or window of the game is open, and whatever it is doing, a polite kill ends it at
// once with the progress saved: no box waits for an answer that will never come.
TEST(RealWindow, TermEndsTheGameWhateverIsOpen) {
  // An open field with blocks and no exit: a search that runs for a long time.
  const StoredLevel field =
      MakeLevel({"", "", "", "   K      K", "", "      Z", "", "  K     K", "", "", "     K"}, 30, 30);
  const struct {
    const char* what;
    StoredLevel level;
    std::string menu;   // the menu's Alt key, or nothing
    std::string key;    // then this key
    std::string title;  // of the window it opens; nothing: a box titled as the game
  } cases[] = {
      {"the help", MakeLevel(kBoard), "", "F1", "SprungZib Help"},
      {"the About box", MakeLevel(kBoard), "alt+h", "a", "About SprungZib"},
      {"the Go To dialog", MakeLevel(kBoard), "alt+f", "g", "Enter Password"},
      {"a search's answer", MakeLevel(kBoard), "", "ctrl+h", ""},
      {"a search's progress", field, "", "ctrl+h", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game game({c.level});
    ASSERT_FALSE(game.window.empty());
    const std::string pid = std::to_string(game.pid);
    const std::string count = "xdotool search --onlyvisible --pid " + pid + " | wc -l";
    const std::string before = XClient(count);
    if (!c.menu.empty()) game.OpenMenu(c.menu);
    game.Keys("key " + c.key);
    if (!c.title.empty()) {
      ASSERT_FALSE(FindWindow("--pid " + pid + " --name '^" + c.title + "$'").empty()) << c.title << " did not open";
    } else {
      for (int i = 0; i < 400 && XClient(count) == before; ++i) std::this_thread::sleep_for(50ms);
      ASSERT_NE(XClient(count), before) << c.key << " opened nothing";
    }
    const auto asked = std::chrono::steady_clock::now();
    kill(game.pid, SIGTERM);
    EXPECT_EQ(game.Wait(), 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    std::printf("%s: ended %lld ms after SIGTERM\n", c.what, static_cast<long long>(took.count()));
    EXPECT_TRUE(std::filesystem::exists(game.folder + "/SPRNGZIB.INI"));
  }
}

// A window manager (openbox) on the current display for as long as it lives: started, and
// waited for until it has taken over the screen.
struct WindowManager {
  WindowManager() {
    pid = Spawn({"openbox", "--sm-disable"}, {}, "/dev/null");
    for (int i = 0; i < 400 && !Managing(); ++i) std::this_thread::sleep_for(50ms);
  }
  ~WindowManager() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  static bool Managing() {
    return XClient("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
  }
  pid_t pid = -1;
};

// Where a window lies on the screen, as X has it.
QRect Geometry(const std::string& window) {
  const std::string info = XClient("xwininfo -id " + window);
  auto field = [&](const char* name) {
    const auto at = info.find(name);
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + std::strlen(name)));
  };
  return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")};
}

// As CellsDiffering, for a window at a whole zoom: every picture k times as large.
int CellsDifferingAt(const QImage& shot, const ViewCells& engine, int k) {
  const QImage img = shot.convertToFormat(QImage::Format_RGB32);
  const int menu = img.height() - 389 * k;
  const int side = 23 * k;
  int differing = 0;
  for (int cell = 1; cell <= 225; ++cell) {
    const int x = k * (155 + 23 * ((cell - 1) % 15)), y = menu + k * (22 + 23 * ((cell - 1) / 15));
    const QImage want = Sprite(std::string(SpriteName(engine.cell[cell]))).scaled(side, side);  // repeated pixels
    bool same = x + side <= img.width() && y + side <= img.height() && y >= 0;
    for (int py = 0; py < side && same; ++py)
      for (int px = 0; px < side && same; ++px) same = img.pixel(x + px, y + py) == want.pixel(px, py);
    if (!same) ++differing;
  }
  return differing;
}

int ViewBecomesAt(const Game& game, const ViewCells& engine, int k) {
  int differing = 0;
  for (int i = 0; i < 100; ++i) {
    if ((differing = CellsDifferingAt(game.Shot(), engine, k)) == 0) break;
    std::this_thread::sleep_for(100ms);
  }
  return differing;
}

// Every box and window the game opens, at 1x and at 2x, with and without a window manager: at
// the game's zoom, over the game window, holding the keys while it is up and giving them back to
// the board when it closes, all with real keys and nothing else touching the focus.
void BoxesAtTheGamesZoomGiveTheKeysBack(bool managed) {
  OtherScreen screen("1920x1080x24");
  ASSERT_FALSE(screen.server.display.empty()) << "Xvfb did not start";
  std::optional<WindowManager> wm;
  if (managed) {
    wm.emplace();
    ASSERT_TRUE(WindowManager::Managing()) << "openbox did not start";
  }
  // The first level has no way out until the exit is walked to; the second opens with a message.
  const std::vector<StoredLevel> levels = {MakeLevel({"Z....", ".....", ".....", "....X"}),
                                           MakeLevel(kBoard, 15, 15, level_kind::Message, "Mind the gap")};
  const struct {
    const char* what;
    std::string open;   // keys, after the menu if any
    std::string menu;   // the menu's Alt key, or nothing
    std::string title;  // of the window it opens
    std::string close;  // keys that close it
    bool overGame;      // centred over the game window (the help may stand beside it)
  } boxes[] = {
      {"About", "a", "alt+h", "About SprungZib", "Escape", true},
      {"Go To", "g", "alt+f", "Enter Password", "Escape", true},
      {"Records", "c", "alt+m", "Records", "Escape", true},
      {"the levels", "F2", "", "Levels", "Escape", true},
      {"the help", "F1", "", "SprungZib Help", "Escape", false},
  };
  std::map<std::string, QSize> atOne;
  for (int k : {1, 2}) {
    SCOPED_TRACE("zoom " + std::to_string(k) + (managed ? " with openbox" : " without a window manager"));
    Game game(levels, "[GAME]\nSounds=0\n[VIEW]\nZoom=" + std::to_string(k) + "\n");
    ASSERT_FALSE(game.window.empty());
    Play engine(levels);
    ASSERT_EQ(ViewBecomesAt(game, engine.view, k), 0);
    // The pointer away from every window: without a window manager, X would otherwise hand the
    // keys to whatever window lies under it, which hides a box that never took the keyboard.
    game.Keys("mousemove 0 0");
    const std::string pid = std::to_string(game.pid);
    // Waits for the window titled so (other than the game's own, titled "SprungZib" too), checks
    // where it stands and its size against the same window at 1x, and closes it with real keys.
    auto box = [&](const std::string& what, const std::string& title, bool overGame, const std::string& close) {
      SCOPED_TRACE(what);
      const std::string search = "xdotool search --all --onlyvisible --pid " + pid + " --name '^" + title + "$'";
      const std::string others = search + " | grep -vx " + game.window;
      std::string found;
      for (int i = 0; i < 400 && (found = XClient(others + " | head -n 1")).empty(); ++i)
        std::this_thread::sleep_for(50ms);
      ASSERT_FALSE(found.empty()) << what << " did not open";
      EXPECT_EQ(XClient(others + " | wc -l"), "1") << "one " << what;
      const QRect at = Geometry(found), over = Geometry(game.window);
      std::printf("%s at %dx: %dx%d at %d,%d over the game's %dx%d at %d,%d\n", what.c_str(), k, at.width(),
                  at.height(), at.x(), at.y(), over.width(), over.height(), over.x(), over.y());
      EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(at)) << "on the screen";
      if (overGame) {
        EXPECT_LE(std::abs(at.center().x() - over.center().x()), 40) << "centred across the game";
        EXPECT_LE(std::abs(at.center().y() - over.center().y()), 40) << "centred down the game";
      } else {
        EXPECT_TRUE(at.intersects(over.adjusted(-40, -40, 40, 40))) << "over or beside the game";
      }
      if (k == 1) {
        atOne[what] = at.size();
      } else {
        EXPECT_GE(at.width(), atOne[what].width() * 3 / 2) << "as wide as the game's zoom makes it";
        EXPECT_GE(at.height(), atOne[what].height() * 3 / 2) << "as tall as the game's zoom makes it";
      }
      // The box takes the keyboard (as it comes, a window beneath may hold it for a moment), and
      // its closing key closes it.
      std::string holder;
      for (int i = 0; i < 400 && (holder = XClient("xdotool getwindowfocus")) != found; ++i)
        std::this_thread::sleep_for(50ms);
      EXPECT_EQ(holder, found) << what << " never took the keyboard; it went to "
                               << XClient("xdotool getwindowfocus getwindowname");
      game.Keys("key " + close);
      for (int i = 0; i < 400 && !XClient(others).empty(); ++i) std::this_thread::sleep_for(50ms);
      ASSERT_TRUE(XClient(others).empty()) << close << " did not close it";
    };
    // The next arrow after a box moves the hero: the keys are the board's again.
    auto step = [&](const char* key, char move) {
      game.Keys(std::string("key ") + key);
      engine.Key(move);
      EXPECT_EQ(ViewBecomesAt(game, engine.view, k), 0) << "the arrow after the box moves the hero";
    };
    bool right = true;
    for (const auto& b : boxes) {
      if (!b.menu.empty()) game.OpenMenu(b.menu);
      game.Keys("key " + b.open);
      box(b.what, b.title, b.overGame, b.close);
      step(right ? "Right" : "Left", right ? '>' : '<');
      right = !right;
    }
    // A wrong password: one box over the Go To box, then the Go To box closed too.
    game.OpenMenu("alt+f");
    game.Keys("key g");
    ASSERT_FALSE(FindWindow("--all --pid " + pid + " --name '^Enter Password$'").empty());
    game.Keys("type 9");
    game.Keys("key Tab");
    game.Keys("type WRONG");
    game.Keys("key Return");
    box("an invalid password", "Error", true, "Escape");
    box("Go To, again", "Enter Password", true, "Escape");
    step("Down", 'v');
    // The level's end: its password, then the next level's message.
    for (const char* key : {"Down", "Down", "Right", "Right"}) step(key, key[0] == 'D' ? 'v' : '>');
    game.Keys("key Right");
    engine.Key('>');
    box("the next level's password", "Password", true, "Return");
    box("the level's message", "Information", true, "Return");
    step("Right", '>');
    // A hint's answer where no way out is left: level 2 has no exit.
    game.Keys("key ctrl+h");
    box("a hint's answer", "SprungZib", true, "Return");
    step("Down", 'v');
  }
}

TEST(RealWindow, BoxesAtTheGamesZoomGiveTheKeysBackWithoutAWindowManager) { BoxesAtTheGamesZoomGiveTheKeysBack(false); }

TEST(RealWindow, BoxesAtTheGamesZoomGiveTheKeysBackWithAWindowManager) { BoxesAtTheGamesZoomGiveTheKeysBack(true); }

// A folder whose name is not valid UTF-8 (Latin-1 "\xe9t\xe9") is still the program's folder:
// the settings are written there, not at the root.
TEST(RealWindow, AFolderNameThatIsNotUtf8IsStillTheProgramsFolder) {
  QTemporaryDir dir;
  const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "\xe9t\xe9";
  std::filesystem::create_directory(folder);
  StoredLevel level = MakeLevel(kBoard);
  level.record.LevelNumber = 1;
  const auto bytes = WriteBoardFile({level});
  std::ofstream(folder / "SPRNGZIB.BRD", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::filesystem::copy_file(SPRUNGZIB, folder / "sprungzib");
  const pid_t pid = Spawn({(folder / "sprungzib").string()}, folder.string());
  const std::string window = FindWindow("--all --pid " + std::to_string(pid) + " --name '^SprungZib$'", 20);
  ASSERT_FALSE(window.empty());
  kill(pid, SIGTERM);  // ends as Exit does, saving the settings
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "SPRNGZIB.INI"));
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A board of the player's own, built by zibtool from level texts and played with --board: its
// progress goes to its own file, and the game's own stays as it was.
TEST(RealWindow, ABoardOfThePlayersOwnIsPlayedWithItsOwnProgress) {
  const std::vector<std::string> tiny = {"###############", "#Z..X.........#", "#.............#", "#.............#",
                                         "#.............#", "#.............#", "#.............#", "#.............#",
                                         "#.............#", "#.............#", "#.............#", "#.............#",
                                         "#.............#", "#.............#", "###############"};
  QTemporaryDir made;
  const std::string levels = made.path().toStdString() + "/levels", board = made.path().toStdString() + "/tiny.brd";
  std::filesystem::create_directory(levels);
  // The level texts: the hero is '@' there.
  auto text = [](std::vector<std::string> rows) {
    std::string out = "; A level\nboard\n";
    for (std::string& row : rows) {
      if (const std::size_t hero = row.find('Z'); hero != std::string::npos) row[hero] = '@';
      out += row + "\n";
    }
    return out;
  };
  std::vector<std::string> field(15, std::string(15, '.'));
  field[0][0] = 'Z';
  std::ofstream(levels + "/01-tiny.lvl") << text(tiny);
  std::ofstream(levels + "/02-open.lvl") << text(field);
  ASSERT_EQ(Shell(std::string(ZIBTOOL) + " build " + levels + " -o " + board + " 2>&1; echo $?"), "0");

  const std::vector<StoredLevel> own = {MakeLevel(kBoard), MakeLevel({"....Z", ".#.#.", "B...C"})};
  const std::string ini =
      "[GAME]\nHighLev=2\nHighPwd=" + LevelPassword(2) + "\nCurLev=2\nCurPwd=" + LevelPassword(2) + "\nSounds=0\n";
  Game game(own, ini, {"--board", board}, "tiny.brd — SprungZib");
  ASSERT_FALSE(game.window.empty());
  Play engine(MakeLevel(tiny));
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  // Each key once the window shows the move before it: keys pressed while a move plays are lost.
  for (int i = 0; i < 2; ++i) {
    game.Keys("key Right");
    engine.Key('>');
    EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  }
  game.Keys("key Right");  // onto the exit: the next level's password is shown
  const std::string box = FindWindow("--all --pid " + std::to_string(game.pid) + " --name '^Password'", 20);
  ASSERT_FALSE(box.empty());
  game.Keys("windowfocus --sync " + box + " key Return");
  // The menu's keys must not reach the box while it is still going.
  const std::string stillThere =
      "xdotool search --all --onlyvisible --pid " + std::to_string(game.pid) + " --name '^Password'";
  for (int i = 0; i < 400 && !XClient(stillThere).empty(); ++i) std::this_thread::sleep_for(50ms);
  game.Keys("windowfocus --sync " + game.window);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  EXPECT_EQ(game.Wait(), 0);

  // The board's progress in its own file; the game's own levels and solutions untouched.
  const std::string boardBytes = ReadText(board);
  const std::string key =
      BoardKey(std::span(reinterpret_cast<const std::uint8_t*>(boardBytes.data()), boardBytes.size()));
  const Settings mine = LoadSettings(game.folder + "/boards/" + key + ".ini", 2);
  EXPECT_EQ(mine.HighestLevel, 2);
  EXPECT_EQ(mine.LevelNumber, 2);
  EXPECT_EQ(ReadText(game.folder + "/boards/" + key + ".sol"), "1 >>>\n");
  const std::string saved = ReadText(game.folder + "/SPRNGZIB.INI");
  EXPECT_TRUE(saved.starts_with(ini)) << saved;  // the window's place is saved after it
  EXPECT_NE(saved.find("[BOARD]\nLeft="), std::string::npos) << saved;
  EXPECT_NE(saved.find("Board1=" + board), std::string::npos) << saved;
  EXPECT_FALSE(std::filesystem::exists(game.folder + "/SPRNGZIB.SOL"));

  // A plain start plays the game's own levels, where the player left them.
  game.args.clear();
  game.title = "SprungZib";
  game.Launch();
  ASSERT_FALSE(game.window.empty());
  Play shipped(own);
  shipped.Take(StartLevel(shipped.g, 2, 2));
  EXPECT_EQ(ViewBecomes(game, shipped.view), 0);
}

// The fatal error's box is the only window, and the program ends when it is closed, by its
// button or by Escape.
TEST(RealWindow, MissingBoardFileEndsBeforeAnyWindow) {
  for (const char* closing : {"Return", "Escape"}) {
    SCOPED_TRACE(closing);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::filesystem::copy_file(SPRUNGZIB, folder + "/sprungzib");
    pid_t pid = -1;
    std::string box;
    // As Game::Launch does: a start that the X server turned away is made again.
    for (int attempt = 0; attempt < 3 && box.empty(); ++attempt) {
      pid = Spawn({folder + "/sprungzib"}, folder);
      int status = 0;
      bool ended = false;
      const auto deadline = std::chrono::steady_clock::now() + 20s;
      while ((box = FindWindow("--name '^Error$'", 0)).empty() && !(ended = waitpid(pid, &status, WNOHANG) == pid) &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
      if (!ended) break;
    }
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(XClient("xdotool search --onlyvisible --name '^SprungZib$'").empty());
    XClient("xdotool windowfocus --sync " + box + " key " + closing);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 400 && !(ended = waitpid(pid, &status, WNOHANG) == pid); ++i) std::this_thread::sleep_for(50ms);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(ended) << "the program goes on after its fatal error's box closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << "a fatal error is a failure, not a success";
    EXPECT_FALSE(std::filesystem::exists(folder + "/SPRNGZIB.INI"));
  }
}

TEST(RealWindow, NoDisplayIsReportedNotACrash) {
  int gone = 77;  // a display number with no server behind it
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(gone))) ++gone;
  const struct {
    const char* name;
    std::string env;
    const char* says;
  } cases[] = {
      {"no DISPLAY", "-u DISPLAY", "none was found"},
      {"a DISPLAY with no server", "DISPLAY=:" + std::to_string(gone), "cannot be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = Shell("env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + c.env + " " + std::string(SPRUNGZIB) +
                                  " 2>&1; echo status=$?");
    EXPECT_NE(out.find("needs a graphical display"), std::string::npos) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_NE(out.find("status=1"), std::string::npos) << out;
  }
}

// Where a sprite's picture lies in a screenshot, exactly, the lowest of its places; (-1, -1) if nowhere.
QPoint FindLowest(const QImage& shot, const QImage& sprite) {
  const QImage s = shot.convertToFormat(QImage::Format_RGB32);
  QPoint found(-1, -1);
  for (int y = 0; y + sprite.height() <= s.height(); ++y)
    for (int x = 0; x + sprite.width() <= s.width(); ++x) {
      bool same = true;
      for (int dy = 0; dy < sprite.height() && same; ++dy)
        for (int dx = 0; dx < sprite.width() && same; ++dx) same = s.pixel(x + dx, y + dy) == sprite.pixel(dx, dy);
      if (same) found = QPoint(x, y);
    }
  return found;
}

// The player's data folder for one test: XDG_DATA_HOME names it until the end of the scope.
struct OwnDataFolder {
  OwnDataFolder() {
    if (const char* was = std::getenv("XDG_DATA_HOME")) before = was;
    setenv("XDG_DATA_HOME", dir.path().toUtf8().constData(), 1);
  }
  ~OwnDataFolder() {
    if (before)
      setenv("XDG_DATA_HOME", before->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string Folder() const { return dir.path().toStdString() + "/sprungzib"; }
  QTemporaryDir dir;
  std::optional<std::string> before;
};

// A player makes a level with the mouse in the editor, proves it, plays it to the exit, saves
// its text in the folder of their own, builds it into a board file there, plays it in the game
// with one command, and hands the board file on, through the X server as a player would; the
// game's own files stay as they were.
TEST(RealWindow, ALevelMadeWithTheMouseIsProvedPlayedAndSaved) {
  OwnDataFolder data;
  const std::string mine = data.Folder();
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  game.OpenMenu("alt+f");
  game.Keys("key e");
  const std::string editor = FindWindow("--all --pid " + std::to_string(game.pid) + " --name 'Level Editor'", 20);
  ASSERT_FALSE(editor.empty());
  game.Keys("windowfocus --sync " + editor + " key ctrl+n");
  auto waitTitle = [&](const std::string& pattern) {
    return FindWindow("--all --pid " + std::to_string(game.pid) + " --name '" + pattern + "'");
  };
  ASSERT_FALSE(waitTitle("^New level - Level Editor").empty());

  // The new level's hero stands on (2, 2): the lowest hero picture on the screen is the board's.
  // (The window is on the screen before its first picture is: look until it shows.)
  QPoint hero(-1, -1);
  for (int i = 0; i < 200 && hero == QPoint(-1, -1); ++i) {
    const std::string file = game.folder + "/editor.png";
    XClient("import -window " + editor + " " + file);
    hero = FindLowest(QImage(QString::fromStdString(file)), Sprite("ZIBPIC"));
    if (hero == QPoint(-1, -1)) std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(hero, QPoint(-1, -1));
  auto square = [&](int row, int col) {
    const QPoint p = hero + QPoint((col - 2) * 23 + 11, (row - 2) * 23 + 11);
    return std::to_string(p.x()) + " " + std::to_string(p.y());
  };
  // A wall drawn by dragging the mouse along row 3 (the wall is the palette's first choice).
  game.Keys("mousemove --window " + editor + " " + square(3, 2) + " mousedown 1 mousemove --window " + editor + " " +
            square(3, 7) + " mousemove --window " + editor + " " + square(3, 13) + " mouseup 1");
  ASSERT_FALSE(waitTitle("^[*]New level - Level Editor").empty());

  // Proved, in plain words: the way round the wall.
  game.Keys("key F6");
  const std::string proof = waitTitle("^Solvable in 24 moves");
  ASSERT_FALSE(proof.empty());
  game.Keys("windowfocus --sync " + proof + " key Escape");
  game.Keys("windowfocus --sync " + editor);

  // Played to the exit with the arrow keys, and back to editing with Escape.
  game.Keys("key F5");
  ASSERT_FALSE(waitTitle("^Playing New level").empty());
  game.Keys(
      "key --delay 150 Right Right Right Right Right Right Right Right Right Right Right Right "
      "Down Down Down Down Down Down Down Down Down Down Down Down");
  ASSERT_FALSE(waitTitle("^Completed in 24 moves").empty());
  game.Keys("key Escape");
  ASSERT_FALSE(waitTitle("^[*]New level - Level Editor").empty());

  // Saved as a level text: the chooser opens in the player's own folder, and a name typed without
  // an extension gets ".lvl". It reads back as the level made.
  LevelEditor made;
  for (int col = 2; col <= 13; ++col) made.Paint(3, col, cell::Wall);
  game.Keys("key ctrl+s");
  const std::string save = waitTitle("^Save Level");
  ASSERT_FALSE(save.empty());
  game.Keys("windowfocus --sync " + save + " type --delay 20 'mine'");
  game.Keys("key Return");
  ASSERT_FALSE(waitTitle("^mine.lvl - Level Editor").empty());
  EXPECT_EQ(ReadRegularFile(mine + "/mine.lvl", MaxLevelTextBytes), LevelText(made.level()));
  EXPECT_EQ(std::filesystem::status(mine).permissions(), std::filesystem::perms::owner_all);

  // Built into a board file that holds it as level 1, beside it.
  const std::string board = mine + "/forfriends.brd";
  game.Keys("windowfocus --sync " + editor + " key ctrl+b");
  const std::string build = waitTitle("^Build Board File");
  ASSERT_FALSE(build.empty());
  game.Keys("windowfocus --sync " + build + " type --delay 20 'forfriends'");
  game.Keys("key Return");
  StoredLevel numbered = made.level().level;
  numbered.record.LevelNumber = 1;
  const std::vector<std::uint8_t> expected = WriteBoardFile({numbered});
  for (int i = 0; i < 400 && !std::filesystem::exists(board); ++i) std::this_thread::sleep_for(50ms);
  const std::string bytes = ReadRegularFile(board, MaxBoardFileBytes);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);

  // Play in the Game: built as mine.brd in the player's folder, and the game plays it at once.
  game.Keys("windowfocus --sync " + editor + " key ctrl+g");
  ASSERT_FALSE(waitTitle("^mine.brd — SprungZib$").empty());
  EXPECT_EQ(ReadRegularFile(mine + "/mine.brd", MaxBoardFileBytes), bytes);
  game.Keys("windowfocus --sync " + game.window);
  Play here(numbered);
  EXPECT_EQ(ViewBecomes(game, here.view), 0);
  const std::string way = std::string(12, '>') + std::string(12, 'v');
  // Each key once the window shows the move before it: keys pressed while a move plays are lost.
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    game.Keys(way[i] == '>' ? "key Right" : "key Down");
    here.Key(way[i]);
    ASSERT_EQ(ViewBecomes(game, here.view), 0) << "after key " << i + 1;
  }
  game.Keys("key Down");  // onto the exit of its only level: the board's own ending
  const std::string ending = FindWindow("--all --pid " + std::to_string(game.pid) + " --name '^Information$'", 20);
  ASSERT_FALSE(ending.empty());
  game.Keys("windowfocus --sync " + ending + " key Return");
  const std::string password = FindWindow("--all --pid " + std::to_string(game.pid) + " --name '^Password'", 20);
  ASSERT_FALSE(password.empty());
  game.Keys("windowfocus --sync " + password + " key Return");
  const std::string stillThere =
      "xdotool search --all --onlyvisible --pid " + std::to_string(game.pid) + " --name '^Password'";
  for (int i = 0; i < 400 && !XClient(stillThere).empty(); ++i) std::this_thread::sleep_for(50ms);

  // The game keeps the board's progress and solution apart from its own.
  const std::string key = BoardKey(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const std::string kept = game.folder + "/boards/" + key + ".sol";
  for (int i = 0; i < 400 && ReadText(kept) != "1 " + way + "\n"; ++i) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ReadText(kept), "1 " + way + "\n");
  game.Keys("windowfocus --sync " + game.window);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  ASSERT_EQ(game.Wait(), 0);

  // Given to a friend with a game of their own, the board file plays with --board, to the exit.
  QTemporaryDir friends;
  const std::string given = friends.path().toStdString() + "/FROM A FRIEND.BRD";
  std::filesystem::copy_file(board, given);
  Game other({MakeLevel(kBoard)}, {}, {"--board", given}, "FROM A FRIEND.BRD — SprungZib");
  ASSERT_FALSE(other.window.empty());
  Play friendly(numbered);
  EXPECT_EQ(ViewBecomes(other, friendly.view), 0);
  for (std::size_t i = 0; i + 1 < way.size(); ++i) {
    other.Keys(way[i] == '>' ? "key Right" : "key Down");
    friendly.Key(way[i]);
    ASSERT_EQ(ViewBecomes(other, friendly.view), 0) << "after key " << i + 1;
  }
  other.Keys("key Down");  // onto the exit: the level is completed and its solution kept for that board
  const std::string solutions = other.folder + "/boards/" + key + ".sol";
  for (int i = 0; i < 400 && ReadText(solutions) != "1 " + way + "\n"; ++i) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ReadText(solutions), "1 " + way + "\n");

  // Not one of the game's own files was written over.
  const std::string own = ReadRegularFile(game.folder + "/SPRNGZIB.BRD", MaxBoardFileBytes);
  EXPECT_EQ(std::vector<std::uint8_t>(own.begin(), own.end()), game.bytes);
  EXPECT_EQ(ReadText(game.folder + "/SPRNGZIB.HLP"), ReadText(HELP_FILE));
}

// The comforts, with real keys and clicks.

// The middle of the board's square (row, col) in the window, for a click, while the view starts
// at square (1, 1).
std::string SquareAt(const Game& game, int row, int col) {
  const int menu = game.Shot().height() - 389;
  return std::to_string(155 + 23 * (col - 1) + 11) + " " + std::to_string(menu + 22 + 23 * (row - 1) + 11);
}

TEST(RealWindow, AClickWalksRestartIsInTheMenuAndF2ListsTheLevels) {
  const std::vector<StoredLevel> levels = {MakeLevel({"Z#...#", "..B..#", ".....#", "######"}),
                                           MakeLevel({"....Z", ".#.#.", "B...C"})};
  const std::string ini = "[GAME]\r\nHighLev=2\r\nHighPwd=" + LevelPassword(2) +
                          "\r\nCurLev=1\r\nCurPwd=" + LevelPassword(1) + "\r\n[VIEW]\r\nZoom=1\r\n";
  Game game(levels, ini);
  ASSERT_FALSE(game.window.empty());
  Play engine(levels);
  ASSERT_EQ(ViewBecomes(game, engine.view), 0);

  // A click round the wall and the bomb: he walks there, step by step.
  game.Keys("mousemove --window " + game.window + " " + SquareAt(game, 1, 3) + " click 1");
  const std::optional<std::string> walk = PlainWalk(engine.g, 1, 3);
  ASSERT_TRUE(walk && walk->size() == 8);
  engine.Keys(*walk);
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  // A click on the bomb walks nowhere: the next key moves from where he stands.
  game.Keys("mousemove --window " + game.window + " " + SquareAt(game, 2, 3) + " click 1");
  game.Keys("key Right");
  engine.Key('>');
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.Keys("key ctrl+z");  // each step of the walk and the move after it are undone one by one
  game.Keys("key ctrl+z");
  Play back(levels);
  back.Keys(walk->substr(0, walk->size() - 1));
  EXPECT_EQ(ViewBecomes(game, back.view), 0);

  // Move > Restart.
  game.OpenMenu("alt+m");
  game.Keys("key e");
  Play restarted(levels);
  EXPECT_EQ(ViewBecomes(game, restarted.view), 0);

  // F2: the levels, the one played chosen; Down and Enter play the next one reached.
  game.Keys("key F2");
  const std::string list = FindWindow("--name '^Levels$'", 10);
  ASSERT_FALSE(list.empty());
  game.Keys("windowfocus --sync " + list);
  game.Keys("key Down Return");
  for (int i = 0; i < 200 && !FindWindow("--name '^Levels$'", 0).empty(); ++i) std::this_thread::sleep_for(50ms);
  game.Keys("windowfocus --sync " + game.window);
  Play second(levels, 2);
  EXPECT_EQ(ViewBecomes(game, second.view), 0);
}

TEST(RealWindow, TheNextStartStandsWhereThePlayerLeftAndADamagedFileIsSetAside) {
  Game game({MakeLevel(kBoard)});
  ASSERT_FALSE(game.window.empty());
  game.Keys("key Right Down Down ctrl+z");
  Play engine(MakeLevel(kBoard));
  engine.Keys(">v");
  EXPECT_EQ(ViewBecomes(game, engine.view), 0);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  ASSERT_EQ(game.Wait(), 0);

  game.Launch();
  ASSERT_FALSE(game.window.empty());
  EXPECT_EQ(ViewBecomes(game, engine.view), 0) << "where he was";
  game.Keys("key ctrl+y");
  Play redone(MakeLevel(kBoard));
  redone.Keys(">vv");
  EXPECT_EQ(ViewBecomes(game, redone.view), 0) << "the step undone is there to redo";
  game.Keys("key ctrl+z ctrl+z ctrl+z");
  EXPECT_EQ(ViewBecomes(game, Play(MakeLevel(kBoard)).view), 0) << "undo back to the level's start";
  game.Keys("key Right");
  game.OpenMenu("alt+f");
  game.Keys("key x");
  ASSERT_EQ(game.Wait(), 0);

  std::ofstream(game.folder + "/SPRNGZIB.RSM", std::ios::trunc) << "board 2f\nlevel one\n";
  game.Launch();
  ASSERT_FALSE(game.window.empty());
  EXPECT_EQ(ViewBecomes(game, Play(MakeLevel(kBoard)).view), 0) << "a damaged file: the level's start";
  EXPECT_TRUE(std::filesystem::exists(game.folder + "/SPRNGZIB.RSM.damaged"));
  game.Keys("key Down");
  Play moved(MakeLevel(kBoard));
  moved.Key('v');
  EXPECT_EQ(ViewBecomes(game, moved.view), 0) << "and the game goes on";
}

TEST(RealWindow, F11FillsTheScreenAndComesBackAndPreferencesMoveOnThePress) {
  Game game({MakeLevel(kBoard)}, "[VIEW]\r\nZoom=1\r\n");
  ASSERT_FALSE(game.window.empty());
  const QPoint place = game.Position();
  game.Keys("key F11");
  EXPECT_EQ(WidthBecomes(game.window, 1024), 1024);
  EXPECT_EQ(WindowSize(game.window).height(), 768);
  game.Keys("key F11");
  EXPECT_EQ(WidthBecomes(game.window, 522), 522);
  EXPECT_EQ(game.Position(), place);
  game.Keys("windowfocus --sync " + game.window);

  // Options > Preferences: the arrows on their press.
  game.OpenMenu("alt+o");
  game.Keys("key p");
  const std::string box = FindWindow("--name '^Preferences$'", 10);
  ASSERT_FALSE(box.empty());
  game.Keys("windowfocus --sync " + box);
  game.Keys("key alt+p space Return");  // the mnemonic goes to the choice, the space takes it
  for (int i = 0; i < 200 && !FindWindow("--name '^Preferences$'", 0).empty(); ++i) std::this_thread::sleep_for(50ms);
  game.Keys("windowfocus --sync " + game.window);
  Play start(MakeLevel(kBoard));
  ASSERT_EQ(ViewBecomes(game, start.view), 0);
  // Held down, the arrow moves him before it is released.
  game.Keys("keydown Right");
  bool moved = false;
  for (int i = 0; i < 100 && !moved; ++i) moved = CellsDiffering(game.Shot(), start.view) != 0;
  game.Keys("keyup Right");
  EXPECT_TRUE(moved);
  game.OpenMenu("alt+f");
  game.Keys("key x");
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_NE(ReadText(game.folder + "/SPRNGZIB.INI").find("[PREFERENCES]\r\nArrows=press\r\n"), std::string::npos);
}
// The desktop's language for the programs started while it lives.
struct DesktopLanguage {
  explicit DesktopLanguage(const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
      if (const char* was = std::getenv(name.c_str()))
        before[name] = was;
      else
        before[name] = std::nullopt;
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~DesktopLanguage() {
    for (const auto& [name, was] : before) {
      if (was)
        setenv(name.c_str(), was->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::map<std::string, std::optional<std::string>> before;
};

// Started on a German desktop the game speaks German: its menus answer to their German
// mnemonics (in English, Options > P is Preferences; in German it is the beeps and E the
// preferences), its boxes and its help have German titles.
TEST(RealWindow, AGermanDesktopGetsTheGameInGerman) {
  DesktopLanguage german({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
  Game game({MakeLevel(kBoard)}, "[VIEW]\r\nZoom=1\r\n");
  ASSERT_FALSE(game.window.empty());
  game.OpenMenu("alt+o");
  game.Keys("key e");
  const std::string box = FindWindow("--name '^Einstellungen$'", 10);
  ASSERT_FALSE(box.empty()) << "Optionen > Einstellungen did not open";
  game.Keys("windowfocus --sync " + box);
  game.Keys("key Escape");
  for (int i = 0; i < 200 && !FindWindow("--name '^Einstellungen$'", 0).empty(); ++i) std::this_thread::sleep_for(50ms);
  game.Keys("windowfocus --sync " + game.window);
  game.Keys("key F1");
  EXPECT_FALSE(FindWindow("--name '^SprungZib-Hilfe$'", 10).empty());
}

}  // namespace
}  // namespace zib::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // for this program's own image handling only
  QGuiApplication app(argc, argv);
  qunsetenv("QT_QPA_PLATFORM");  // the game must find the X server
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new zib::test::Xvfb);
  return RUN_ALL_TESTS();
}
