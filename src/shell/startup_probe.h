// For the start-up benchmark: with ZIB_STARTUP_PROBE set, the program reports the moment its
// window first painted and its peak memory, then ends. Nothing happens without the variable.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace zib {

class StartupProbe : public QObject {
 public:
  static void Install(QWidget* window) {
    if (qEnvironmentVariableIsSet("ZIB_STARTUP_PROBE")) window->installEventFilter(new StartupProbe(window));
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, [] {  // after the paint has been handed to the window system
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        long hwm = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
          if (line.rfind("VmHWM:", 0) == 0) hwm = std::stol(line.substr(6));
        std::printf("painted %lld peak-kb %ld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec, hwm);
        std::fflush(stdout);
        QApplication::exit(0);
      });
    }
    return false;
  }

 private:
  using QObject::QObject;
  bool done_ = false;
};

}  // namespace zib
