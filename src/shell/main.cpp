// SprungZib: start-up, the event loop and the end.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "progress/settings.h"
#include "session/player_folder.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/startup_probe.h"

namespace {

// Qt aborts without a display; say so plainly instead.
bool DisplayAvailable(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "-platform") return true;
  if (const char* p = std::getenv("QT_QPA_PLATFORM"); p && *p) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

QtMessageHandler qtMessages = nullptr;

// Qt ends with abort() when no window system can be opened (a DISPLAY naming a server that is
// gone, a forwarded display that was closed). Only while the application object is being made,
// that fatal message becomes a plain one and an ordinary exit.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (qtMessages) qtMessages(type, context, message);
    return;
  }
  const char* x = std::getenv("DISPLAY");
  std::fprintf(stderr, "SprungZib needs a graphical display, and the one it was given (%s) cannot be opened.\n",
               x && *x ? x : "see the message above");
  std::fflush(stderr);
  std::_Exit(1);
}

// The player has asked to end and the settings are saved; should a library then wait for ever
// while the window is taken down (Qt's sample cache once did, on a damaged sound file), the
// program still ends.
void EndWithin(std::chrono::seconds limit, int status) {
  std::thread([limit, status] {
    std::this_thread::sleep_for(limit);
    std::fprintf(stderr, "SprungZib: the program did not end within %lld s of being asked to; ending it now.\n",
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(status);
  }).detach();
}

// A logout (SIGHUP) or a polite kill (SIGTERM) ends the game as File > Exit does, progress saved.
// The handler only writes a byte; the event loop reads it.
int signalPipe[2] = {-1, -1};
void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void EndLikeExitOnSignals(zib::MainWindow& window) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
    char byte;
    while (::read(signalPipe[0], &byte, 1) == 1) {
    }
    window.RequestExit();
  });
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
}

constexpr const char* Usage =
    "Usage: sprungzib [--board FILE]\n"
    "  --board FILE  play the levels of FILE (a board file made with zibtool build) instead of the\n"
    "                game's own; its progress is kept apart from theirs\n"
    "  --help        show this text\n"
    "Qt's own options (-platform, -display, -style, ...) work as in every Qt program.\n";

bool AskedForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") return true;
  return false;
}

// The options left once Qt has taken its own out of argv; false (said on stderr) for one not known.
bool ReadOptions(int argc, char** argv, zib::MainWindow::Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--board" && i + 1 < argc) {
      options.customBoard = QFile::decodeName(argv[++i]);  // as the file system spells it
    } else if (arg.starts_with("--board=") && arg.size() > 8) {
      options.customBoard = QFile::decodeName(argv[i] + 8);
    } else {
      std::fprintf(stderr, "sprungzib: %s\n%s",
                   arg == "--board" || arg == "--board=" ? "--board needs a file"
                                                         : ("unknown argument " + std::string(arg)).c_str(),
                   Usage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AskedForHelp(argc, argv)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (!DisplayAvailable(argc, argv)) {
    std::fprintf(stderr, "SprungZib needs a graphical display, and none was found (DISPLAY is not set).\n");
    return 1;
  }
  qtMessages = qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtMessages);
  QApplication::setApplicationName(QStringLiteral("SprungZib"));
  QApplication::setApplicationDisplayName(QStringLiteral("SprungZib"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sprungzib.SprungZib"));

  zib::MainWindow::Options options;
  if (!ReadOptions(argc, argv, options)) return 2;
  // As the file system spells it: a folder name that is not valid UTF-8 must still be found.
  options.programDir = zib::ProgramDirectory();
  options.playerFolder = zib::PlayerFolderPath();
  // Before the window is made: its menus and boxes take their words from the catalogue.
  const QString language = zib::ChosenLanguage(zib::StoredLanguage(options.programDir));
  if (!zib::InstallLanguage(app, language))
    std::fprintf(stderr, "SprungZib: the words for language %s are missing; it speaks English.\n",
                 language.toUtf8().constData());
  zib::MainWindow window(options);
  EndLikeExitOnSignals(window);
  // A start that ended in a fatal error has its box up; closing it ends the program.
  if (window.Start()) {
    zib::StartupProbe::Install(&window);
    window.show();
  }
  const int status = QApplication::exec();
  EndWithin(std::chrono::seconds(10), status);
  return status;
}
