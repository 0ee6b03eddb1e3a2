// Progress that must survive: a level saved the moment it is completed, two copies of the game
// on one settings file, a saved level that the board file can no longer give, a machine without
// sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "progress/password.h"
#include "progress/settings.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

std::string Ini(int highest, int current) {
  return "[GAME]\nHighLev=" + std::to_string(highest) + "\nHighPwd=" + LevelPassword(highest) +
         "\nCurLev=" + std::to_string(current) + "\nCurPwd=" + LevelPassword(current) + "\nSounds=0\n";
}

void Write(const QString& path, const std::string& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.data(), static_cast<qint64>(text.size()));
}

TEST(ProgressKept, ACompletedLevelIsSavedAtOnceNotOnlyAtExit) {
  Window win({MakeLevel({"ZX"}), MakeLevel({"Z."}), MakeLevel({"Z"})});
  win.w->show();
  BoxCloser closer;
  const QString ini = win.dir.filePath("SPRNGZIB.INI");
  EXPECT_FALSE(QFile::exists(ini));
  win.Tap(Qt::Key_Right);  // completes level 1; the window stays open, as if it were then killed
  ASSERT_EQ(win.w->game().LevelNumber, 2);
  const Settings saved = LoadSettings(ini.toStdString(), 3);
  EXPECT_EQ(saved.HighestLevel, 2);
  EXPECT_EQ(saved.LevelNumber, 2);
  win.Tap(Qt::Key_Right);  // an ordinary move saves nothing
  EXPECT_EQ(LoadSettings(ini.toStdString(), 3).LevelNumber, 2);
}

TEST(ProgressKept, TwoCopiesNeverSetTheProgressBack) {
  Window first({MakeLevel({"ZX"}), MakeLevel({"ZX"}), MakeLevel({"Z"})});
  ASSERT_TRUE(first.created);
  // A second copy started from the same folder, on the same settings file.
  Window second({MakeLevel({"Z"})}, false, {}, [&](MainWindow::Options& o) {
    o.boardPath = first.dir.filePath("SPRNGZIB.BRD");
    o.programDir = first.dir.path().toStdString() + "/";
  });
  ASSERT_TRUE(second.created);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !second.errors.isEmpty(); }, 10000));
  EXPECT_TRUE(second.errors.join(" ").contains("Another copy of SprungZib is running"))
      << second.errors.join(" ").toStdString();
  EXPECT_TRUE(first.errors.isEmpty());

  // The first completes two levels and ends; the second, still at level 1, ends later.
  first.w->show();
  {
    BoxCloser closer;
    first.Tap(Qt::Key_Right);
    first.Tap(Qt::Key_Right);
  }
  EXPECT_TRUE(first.w->close());
  second.w->show();
  EXPECT_TRUE(second.w->close());
  const Settings saved = LoadSettings(first.dir.filePath("SPRNGZIB.INI").toStdString(), 3);
  EXPECT_EQ(saved.HighestLevel, 3);
  EXPECT_EQ(saved.LevelNumber, 1);  // where the last copy to end was
}

TEST(ProgressKept, ASavedLevelThatCannotBeLoadedFallsBackToTheHighestBelowThatLoads) {
  StoredLevel bad = MakeLevel({"Z"});
  bad.record.Board[SquareIndex(2, 2)] = 230;  // no such square: the level is refused
  const struct {
    std::vector<StoredLevel> levels;
    int startsAt;  // 0: nothing loads, the game ends as before
  } cases[] = {
      {{MakeLevel({"Z"}), MakeLevel({"Z"}), bad, MakeLevel({"Z"})}, 2},
      {{MakeLevel({"Z"}), bad, bad, MakeLevel({"Z"})}, 1},
      {{bad, bad, bad, MakeLevel({"Z"})}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startsAt);
    Window win(c.levels, true, [](const QString& dir) { Write(dir + "/SPRNGZIB.INI", Ini(4, 3)); });
    if (c.startsAt == 0) {
      EXPECT_FALSE(win.created);
      ASSERT_EQ(win.fatals.size(), 1);
      EXPECT_TRUE(win.fatals[0].startsWith("Fatal Error #005.\nLevel 3 is damaged")) << win.fatals[0].toStdString();
      continue;
    }
    ASSERT_TRUE(win.created);
    EXPECT_EQ(win.w->game().LevelNumber, c.startsAt);
    EXPECT_EQ(win.w->game().HighestLevel, 4);  // the progress itself is kept
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win.errors.isEmpty(); }, 10000));
    EXPECT_TRUE(win.errors.join(" ").startsWith("Level 3 cannot be loaded: Level 3 is damaged"))
        << win.errors.join(" ").toStdString();
    EXPECT_TRUE(win.errors.join(" ").endsWith("The game starts at level " + QString::number(c.startsAt) + "."));
  }
}

// A level of the game's own board stored under another number is said at start and never
// started from; the progress in the file is neither lowered nor set to a level the board lacks.
TEST(ProgressKept, ALevelStoredUnderAnotherNumberIsSaidAndNeverSaved) {
  StoredLevel misnumbered = MakeLevel({"Z"});
  Window win({MakeLevel({"ZX"}), MakeLevel({"Z"}), MakeLevel({"Z"})}, true, [&](const QString& dir) {
    Write(dir + "/SPRNGZIB.INI", Ini(2, 2));
    misnumbered.record.LevelNumber = 250;  // where level 2 should be
    std::vector<StoredLevel> levels = {MakeLevel({"ZX"}), misnumbered, MakeLevel({"Z"})};
    levels[0].record.LevelNumber = 1;
    levels[2].record.LevelNumber = 3;
    const auto bytes = WriteBoardFile(levels);
    QFile f(dir + "/SPRNGZIB.BRD");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  });
  ASSERT_TRUE(win.created);
  EXPECT_TRUE(QTest::qWaitFor([&] { return win.errors.size() >= 2; }, 10000));
  EXPECT_EQ(win.errors, (QStringList{"The game's board file is damaged: its level 2 is stored as level 250.",
                                     "Level 2 cannot be loaded: Level 2 is damaged: it is stored as level 250. The "
                                     "game starts at level 1."}));
  EXPECT_EQ(win.Find<QLabel>("LEVEL")->text(), "1");
  EXPECT_EQ(win.w->game().HighestLevel, 2);
  EXPECT_TRUE(win.w->close());
  QFile file(win.dir.filePath("SPRNGZIB.INI"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString ini = QString::fromLatin1(file.readAll());
  EXPECT_TRUE(ini.contains(QRegularExpression("HighLev=2\\r?\\n"))) << ini.toStdString();
  EXPECT_TRUE(ini.contains(QRegularExpression("CurLev=1\\r?\\n"))) << ini.toStdString();
}

TEST(ProgressKept, NoSoundDeviceIsSaidOnceQuietly) {
  qputenv("PULSE_SERVER", "unix:/nonexistent/zib-no-sound");  // whatever this machine has
  Window win({MakeLevel({"Z"})}, true, [](const QString& dir) {
    Write(dir + "/SPRNGZIB.INI", "[GAME]\nSounds=2\n");
    for (const char* wav : {"ZBELL.WAV", "ZDOOR.WAV"})
      QFile::copy(QStringLiteral(ZIB_GAME_DIR) + "/" + wav, dir + "/" + wav);
  });
  ASSERT_TRUE(win.created);
  win.w->show();
  QDir::setCurrent(win.dir.path());                    // sounds are looked for in the working directory
  for (int i = 0; i < 3; ++i) win.Tap(Qt::Key_Space);  // the "can't do that" sound, three times
  auto* notice = win.Find<QLabel>("Notice");
  ASSERT_TRUE(QTest::qWaitFor([&] { return (notice = win.Find<QLabel>("Notice")) && notice->isVisible(); }, 10000));
  EXPECT_TRUE(notice->text().contains("no audio output device"));
  EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(QApplication::focusWidget(), win.FocusButton());  // the keys still reach the game
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (const QString& e : win.errors) EXPECT_FALSE(e.contains("audio output device")) << e.toStdString();
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace zib::test
