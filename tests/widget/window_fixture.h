// A real main window on a board file of our own, on the offscreen platform.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "engine/fixture.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"

// Texts in failure messages as text, not as arrays of UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zib::test {

// A window on a board file of these levels, in a folder of its own.
struct Window {
  explicit Window(const std::vector<StoredLevel>& levels, bool writeBoard = true,
                  const std::function<void(const QString& dir)>& prepare = {},
                  const std::function<void(MainWindow::Options&)>& configure = {}) {
    std::vector<StoredLevel> numbered = levels;
    for (std::size_t i = 0; i < numbered.size(); ++i) numbered[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
    const auto bytes = WriteBoardFile(numbered);
    const QString path = dir.filePath(QStringLiteral("SPRNGZIB.BRD"));
    if (writeBoard) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    if (prepare) prepare(dir.path());
    MainWindow::Options o;
    o.boardPath = path;
    o.programDir = QFile::encodeName(dir.path() + QLatin1Char('/')).toStdString();
    o.fatal = [this](const QString& text) { fatals << text; };
    o.error = [this](const QString& text) { errors << text; };
    o.soundModule = QStringLiteral(ZIB_SOUND_MODULE);
    if (configure) configure(o);
    w = std::make_unique<MainWindow>(o);
    created = w->Start();
  }
  template <typename T>
  T* Find(const char* name) const {
    return w->findChild<T*>(QString::fromLatin1(name));
  }
  QWidget* FocusButton() const { return Find<QPushButton>("FocusButton"); }
  void Press(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyPress(FocusButton(), Qt::Key(qtKey), mods);
  }
  void Release(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyRelease(FocusButton(), Qt::Key(qtKey), mods);
    // An arrow's release is acted on once no auto-repeat press follows it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->releasePending(); }, 5000));
  }
  // A whole key stroke, and the turn it starts played to its end (boxes need someone to close them).
  void Tap(int qtKey) {
    Press(qtKey);
    Release(qtKey);
    Settle();
  }
  void Settle() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->turnRunning(); }, 20000));
  }
  std::pair<int, int> Zib() const { return {w->game().ZibRow, w->game().ZibCol}; }

  QTemporaryDir dir;
  QStringList fatals;
  QStringList errors;
  std::unique_ptr<MainWindow> w;
  bool created = false;
};

// Closes every box the game opens (passwords, messages) for as long as it lives, as a player would.
struct BoxCloser {
  BoxCloser() {
    QObject::connect(&poll, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
    });
    poll.start(20);
  }
  QTimer poll;
};

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the first box of that name with `act` once it is up; true once it was answered.
struct WhenOpen {
  WhenOpen(const char* name, std::function<void(QDialog*)> act) {
    QObject::connect(&poll, &QTimer::timeout, [this, name, act] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != name) return;
      poll.stop();
      act(box);
      answered = true;
    });
    poll.start(20);
  }
  bool Answered() {
    return QTest::qWaitFor([this] { return answered; }, 10000);
  }
  QTimer poll;
  bool answered = false;
};

// The window shows what the engine shows after the same keys played without undo.
inline void ExpectPictureOf(const Window& win, const StoredLevel& lv, const std::string& keys) {
  Play engine(lv);
  engine.Keys(keys);
  EXPECT_EQ(win.Zib(), engine.Zib()) << keys;
  for (int cell = 1; cell <= 225; ++cell)
    ASSERT_EQ(win.w->tileGrid()->CellSprite(cell), engine.view.cell[cell]) << "cell " << cell << " of " << keys;
}

}  // namespace zib::test
