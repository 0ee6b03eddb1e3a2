// The yardstick for the game's start-up: a bare Qt window of the game's size with a menu bar.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "shell/startup_probe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.menuBar()->addMenu(QStringLiteral("&File"));
  auto* client = new QWidget(&window);
  client->setFixedSize(522, 389);
  window.setCentralWidget(client);
  zib::StartupProbe::Install(&window);
  window.show();
  return QApplication::exec();
}
