// The settings file as the window reads and writes it: the user's folder when the program's
// folder is read-only, and a save that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <functional>

#include "progress/password.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SettingsFile, ReadOnlyProgramFolderKeepsProgressInTheUsersFolder) {
  const std::vector<StoredLevel> levels = {MakeLevel({"ZX"}), MakeLevel({"Z"}), MakeLevel({"Z"})};
  QTemporaryDir config;
  {
    Window win(levels, true, {}, [&](MainWindow::Options& o) {
      o.programDirWritable = false;
      o.configDir = config.path() + "/sprungzib";
    });
    ASSERT_TRUE(win.created);
    win.w->game().LevelNumber = 3;  // as if the player had got there
    win.w->game().HighestLevel = 3;
    win.w->close();
    EXPECT_FALSE(QFile::exists(win.dir.filePath("SPRNGZIB.INI")));
  }
  const std::string saved = Slurp(config.path().toStdString() + "/sprungzib/SPRNGZIB.INI");
  EXPECT_NE(saved.find("CurLev=3"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CurPwd=" + LevelPassword(3)), std::string::npos) << saved;
  Window again(levels, true, {}, [&](MainWindow::Options& o) {
    o.programDirWritable = false;
    o.configDir = config.path() + "/sprungzib";
  });
  EXPECT_EQ(again.w->game().LevelNumber, 3);
}

TEST(SettingsFile, NowhereSafeToSaveIsSaidOnceQuietlyAndThePlayGoesOn) {
  QTemporaryDir config;
  QDir(config.path()).mkdir("open");
  QFile::setPermissions(config.filePath("open"), QFileDevice::Permissions(0x7777));  // rwx for all
  Window win({MakeLevel({"Z.X"}), MakeLevel({"Z"})}, true, {}, [&](MainWindow::Options& o) {
    o.programDirWritable = false;
    o.configDir = config.filePath("open/sprungzib");
  });
  ASSERT_TRUE(win.created);
  win.w->show();
  // A quiet line over the board, wholly inside the window and tall enough for its text; no box.
  QLabel* notice = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (notice = win.Find<QLabel>("Notice")) && notice->isVisible(); }, 2000));
  EXPECT_EQ(notice->text(), "Your progress cannot be saved: the folder " + config.filePath("open") +
                                " can be written by other users. The game goes on without saving.");
  EXPECT_TRUE(notice->parentWidget()->rect().contains(notice->geometry()));
  EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
  EXPECT_TRUE(win.errors.isEmpty()) << win.errors.join('\n').toStdString();
  // Nothing more is said when a level is completed, its solution cannot be kept, or the game ends.
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  {
    BoxCloser closer;  // the next level's password
    win.Tap(Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.w->game().LevelNumber == 2 && !win.w->turnRunning(); }, 5000));
  }
  EXPECT_TRUE(win.w->close());
  EXPECT_TRUE(win.errors.isEmpty()) << win.errors.join('\n').toStdString();
  EXPECT_TRUE(QDir(config.filePath("open")).isEmpty());
  EXPECT_FALSE(QFile::exists(win.dir.filePath("SPRNGZIB.INI")));
}

// A folder in its place (as root, the one file that cannot be read), a pipe (which would wait for
// a writer for ever) and a link to /dev/zero (which would be read until memory runs out).
TEST(SettingsFile, UnreadableFileIsSaidAtStartAndNotWrittenOver) {
  const struct {
    std::function<void(const QString& path)> put;
    QString why;
    std::function<bool(const QString& path)> stillThere;
  } cases[] = {
      {[](const QString& p) { QDir().mkdir(p); }, "is a directory",
       [](const QString& p) { return QFileInfo(p).isDir(); }},
      {[](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
       "is a named pipe, not a file", [](const QString& p) { return std::filesystem::is_fifo(p.toStdString()); }},
      {[](const QString& p) { QFile::link("/dev/zero", p); }, "is a device, not a file",
       [](const QString& p) { return QFileInfo(p).symLinkTarget() == "/dev/zero"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.toStdString());
    Window win({MakeLevel({"Z"})}, true, [&](const QString& dir) { c.put(dir + "/SPRNGZIB.INI"); });
    ASSERT_TRUE(win.created);
    const QString file = win.dir.filePath("SPRNGZIB.INI");
    win.w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win.errors.isEmpty(); }, 2000));
    EXPECT_EQ(win.errors,
              QStringList{"Cannot read the settings file " + file + " (" + c.why + "). The game starts at level 1."});
    EXPECT_EQ(win.w->game().LevelNumber, 1);
    win.errors.clear();
    EXPECT_TRUE(win.w->close());  // the failed save is said, and the game still closes
    EXPECT_EQ(win.errors, QStringList{"Unable to write to " + file + ": " + c.why});
    EXPECT_FALSE(win.w->isVisible());
    EXPECT_TRUE(c.stillThere(file));
  }
}

TEST(SettingsFile, DamagedFileStillStartsTheGame) {
  QByteArray junk;
  for (int i = 0; i < 4096; ++i) junk.append(static_cast<char>((i * 7919) % 251));
  junk += "\n[GAME]\nCurLev=zz\nHighLev=0x\n[BOARD]\nLeft=--5\n";
  Window win({MakeLevel({"Z"}), MakeLevel({"Z"})}, true, [&](const QString& dir) {
    QFile f(dir + "/SPRNGZIB.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
  });
  ASSERT_TRUE(win.created);
  EXPECT_EQ(win.w->game().LevelNumber, 1);
  EXPECT_EQ(win.w->game().HighestLevel, 1);
  EXPECT_TRUE(win.errors.isEmpty());
  EXPECT_TRUE(win.fatals.isEmpty());
}

}  // namespace
}  // namespace zib::test
