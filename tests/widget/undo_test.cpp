// Undo and Redo in the window: the Move menu, its shortcuts, and the picture after each.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// Collects the text of each item in the named menu, in order; a separator has no text, so it shows
// up as an empty string.
QStringList Items(const Window& win, const char* menu) {
  QStringList out;
  for (QAction* a : win.Find<QMenu>(menu)->actions()) out << a->text();
  return out;
}

TEST(UndoWindow, MoveMenuItemsAreGreyedWhenThereIsNothingToDo) {
  Window win({MakeLevel({"ZK.."})});
  ASSERT_TRUE(win.created);
  // The two empty strings are the separators that split the menu into its three groups.
  EXPECT_EQ(Items(win, "mnuMove"), (QStringList{"&Undo", "&Redo", "R&estart\tR", "", "&Hint", "Show &Solution", "",
                                                "Re&cords...", "&Levels..."}));
  QAction* undo = win.Find<QAction>("mnuUndo");
  QAction* redo = win.Find<QAction>("mnuRedo");
  EXPECT_EQ(undo->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)}));
  EXPECT_EQ(redo->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  win.Tap(Qt::Key_Right);  // a push
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  undo->trigger();
  win.Settle();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  // The expected picture is given as the keys that lead to it from the level's start, so an empty
  // string means the level as it began.
  ExpectPictureOf(win, MakeLevel({"ZK.."}), "");
  win.Tap(Qt::Key_Down);  // a new step drops what was undone
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  // The history is now Down then Restart, with the undone push dropped, so undoing the restart
  // brings back the picture after "v".
  win.Tap(Qt::Key_R);  // a restart is a step too
  undo->trigger();
  win.Settle();
  ExpectPictureOf(win, MakeLevel({"ZK.."}), "v");
}

TEST(UndoWindow, ShortcutsUndoAndRedo) {
  const StoredLevel lv = MakeLevel({"Z.B.#", ".S..O", "..K.."}, 20, 20);
  Window win({lv});
  win.w->show();
  // Waits until the window is active so the Ctrl and Backspace shortcuts below reach its actions.
  ASSERT_TRUE(QTest::qWaitForWindowActive(win.w.get()));
  for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) win.Tap(k);
  ExpectPictureOf(win, lv, ">>>v");
  const struct {
    QKeyCombination key;
    std::string equivalent;
  } steps[] = {
      {Qt::CTRL | Qt::Key_Z, ">>>"},
      {QKeyCombination(Qt::Key_Backspace), ">>"},
      {Qt::CTRL | Qt::Key_Y, ">>>"},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ">>>v"},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ">>>v"},  // nothing to redo: nothing changes
  };
  // Worked through from ">>>v": Ctrl+Z gives ">>>", Backspace gives ">>", Ctrl+Y gives ">>>",
  // Ctrl+Shift+Z gives ">>>v", and the second Ctrl+Shift+Z finds nothing left to redo.
  for (const auto& s : steps) {
    QTest::keyClick(win.FocusButton(), s.key.key(), s.key.keyboardModifiers());
    win.Settle();
    ExpectPictureOf(win, lv, s.equivalent);
  }
  // Only four steps are left to undo, so the fifth Backspace must leave the start as it is.
  for (int i = 0; i < 5; ++i) {  // back to the start, and no further
    QTest::keyClick(win.FocusButton(), Qt::Key_Backspace);
    win.Settle();
  }
  ExpectPictureOf(win, lv, "");
  EXPECT_EQ(win.Find<QLabel>("LEVEL")->text(), "1");
  EXPECT_TRUE(win.errors.isEmpty());
}

TEST(UndoWindow, IgnoredWhileATurnPlays) {
  Window win({MakeLevel({"Z.O"})});
  win.w->show();
  win.Tap(Qt::Key_Right);
  bool triedDuringTurn = false;
  // Tap waits for its turn to settle, so this timer fires inside the next Tap, while Zib falls
  // into the hole; both commands there must change nothing.
  QTimer::singleShot(300, [&] {
    EXPECT_TRUE(win.w->turnRunning());
    win.Find<QAction>("mnuUndo")->trigger();
    win.Find<QAction>("mnuRedo")->trigger();
    triedDuringTurn = true;
  });
  win.Tap(Qt::Key_Right);  // into the hole: a wait, then the level restarts
  EXPECT_TRUE(triedDuringTurn);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  // Undoing once goes back to the square before the hole, so the fall and the restart after it
  // form a single history step.
  win.Find<QAction>("mnuUndo")->trigger();  // the fall is one step
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  EXPECT_TRUE(win.Find<QAction>("mnuUndo")->isEnabled());
}

// Runs the trace command of the ZIBTOOL program through the shell on level 1 of the board with the
// given keys, reads all of its output, expects it to exit with status 0, drops the final character
// and returns the last line.
std::string LastTraceLine(const QString& board, const std::string& keys) {
  FILE* pipe = popen((std::string(ZIBTOOL) + " trace '" + board.toStdString() + "' 1 '" + keys + "'").c_str(), "r");
  std::string out;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) out += static_cast<char>(ch);
  EXPECT_EQ(pclose(pipe), 0);
  out.pop_back();
  return out.substr(out.rfind('\n') + 1);
}

TEST(UndoWindow, TheSolutionIsKeptWhenTheLevelIsCompletedAndReplaysWithTrace) {
  Window win({MakeLevel({"Z..", ".#.", "..X"}), MakeLevel({"Z"})});
  win.w->show();
  BoxCloser closer;
  QAction* undo = win.Find<QAction>("mnuUndo");
  auto tap = [&](int key) {
    // A key of 0 stands for triggering Undo instead of pressing a key.
    if (key == 0) {
      undo->trigger();
      win.Settle();
    } else {
      win.Tap(key);
    }
  };
  // The steps that were undone, a key that changed nothing and the steps before the restart are
  // not part of the solution.
  const int keys[] = {Qt::Key_Right, Qt::Key_Right, 0, Qt::Key_Down,  Qt::Key_R,    Qt::Key_Down,
                      Qt::Key_Down,  Qt::Key_Right, 0, Qt::Key_Right, Qt::Key_Right};
  // Worked through: the first Right is kept, the second is undone, then Down and R follow; after
  // the restart, Down Down Right has its Right undone, and Right Right finish the level, which
  // leaves "vv>>".
  for (int key : keys) tap(key);
  ASSERT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_FALSE(undo->isEnabled()) << "nothing to undo into a completed level";
  const QString file = win.dir.filePath(QStringLiteral("SPRNGZIB.SOL"));
  std::ifstream in(file.toStdString(), std::ios::binary);
  const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(kept, "1 vv>>\n");  // written at once, long before the game ends; from the last restart on
  const std::string last = LastTraceLine(win.dir.filePath(QStringLiteral("SPRNGZIB.BRD")), "vv>>");
  // Replayed by the tool, the kept solution must reach level 2's password, so it really completes
  // the level.
  EXPECT_NE(last.find(R"(["password", 2])"), std::string::npos) << last;
}

TEST(UndoWindow, ADamagedSolutionsFileIsReportedOnceAndKeptAside) {
  Window win({MakeLevel({"ZX"}), MakeLevel({"Z"})}, true, [](const QString& dir) {
    std::ofstream(dir.toStdString() + "/SPRNGZIB.SOL", std::ios::binary) << "not solutions";
  });
  win.w->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !win.errors.isEmpty(); }, 5000));
  // The unreadable file is renamed with the .damaged suffix, and the error names that new file.
  EXPECT_TRUE(win.errors.first().contains("SPRNGZIB.SOL.damaged")) << win.errors.first().toStdString();
  BoxCloser closer;
  win.Tap(Qt::Key_Right);
  // Completing level 1 writes a fresh solutions file without a second report.
  EXPECT_EQ(win.errors.size(), 1);
  std::ifstream aside(win.dir.filePath(QStringLiteral("SPRNGZIB.SOL.damaged")).toStdString());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "not solutions");
  std::ifstream kept(win.dir.filePath(QStringLiteral("SPRNGZIB.SOL")).toStdString());
  // The new file holds only this game's solution; nothing from the damaged file is carried over.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "1 >\n");
}

TEST(UndoWindow, RecordsListTheLevelsAndWatchingPutsTheGameBack) {
  Window win({MakeLevel({"Z..", ".#.", "..X"}), MakeLevel({"Z.."})}, true,
             [](const QString& dir) { std::ofstream(dir.toStdString() + "/solutions.txt") << "1 vv>>\n2 >>\n"; });
  win.w->show();
  {
    BoxCloser closer;
    // The hero goes right, down, left, right and right, one down is refused by the wall, and the
    // last down reaches the exit.
    for (int key :
         {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
      win.Tap(key);  // a detour, and a refused move into the wall: 6 steps
  }
  ASSERT_EQ(win.w->game().LevelNumber, 2);
  win.Tap(Qt::Key_Right);
  QStringList rows;
  bool watchChosen = false;
  QTimer poll;
  // Polls every 20 ms for the Records box, so the checks run while it is shown; it reads the rows
  // once and then stops itself.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || box->objectName() != "Records") return;
    auto* table = box->findChild<QTableWidget*>("RecordsTable");
    for (int r = 0; r < table->rowCount(); ++r)
      rows << table->item(r, 0)->text() + " " + table->item(r, 1)->text() + " " + table->item(r, 2)->text();
    auto* watch = box->findChild<QPushButton*>("Watch");
    // No row is selected yet, so there is nothing to watch.
    EXPECT_FALSE(watch->isEnabled());
    table->setCurrentCell(1, 0);
    EXPECT_FALSE(watch->isEnabled()) << "no solution of level 2 yet";
    table->setCurrentCell(0, 0);
    watchChosen = watch->isEnabled();
    watch->click();
    poll.stop();
  });
  poll.start(20);
  win.w->RecordsCommand();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 10000)) << "the records are shown";
  // Each row holds the level, the player's moves and the shortest known: level 1 took 6 against
  // the file's 4, and level 2 has no completion yet, shown as "-", against 2.
  EXPECT_EQ(rows, (QStringList{"1 6 4", "2 - 2"}));
  ASSERT_TRUE(watchChosen);
  ASSERT_TRUE(win.w->watching());
  EXPECT_EQ(win.w->game().LevelNumber, 1);
  win.Press(Qt::Key_Left);  // keys do nothing meanwhile
  EXPECT_TRUE(win.w->watching());
  EXPECT_TRUE(QTest::qWaitFor([&] { return win.w->game().ZibCol == 3 && win.w->game().ZibRow == 2; }, 20000))
      << "the solution plays";
  // When the replay ends, the game is back at level 2 after its single ">" step, with its undo
  // history kept.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->watching(); }, 20000));
  win.Settle();
  EXPECT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  ExpectPictureOf(win, MakeLevel({"Z.."}), ">");
  EXPECT_TRUE(win.Find<QAction>("mnuUndo")->isEnabled()) << "the history is as it was";

  // Escape stops it at once.
  win.w->Watch(1, "vv>>");
  ASSERT_TRUE(win.w->watching());
  QTest::keyClick(win.FocusButton(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->watching(); }, 5000));
  win.Settle();
  EXPECT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  // And so does a click anywhere.
  win.w->Watch(1, "vv>>");
  QTest::mouseClick(win.w->tileGrid(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->watching(); }, 5000));
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace zib::test

namespace zib::test {
namespace {

// The moves since the level last began, counted where the player asks for them (the window is as
// it was until then), and the moment a level is completed said over the board.
TEST(MoveCounter, CountsSinceTheLevelBeganAndSaysHowACompletionWent) {
  // Makes 2 the shortest known solution of level 1, and the completion notice quotes it.
  const auto known = [](const QString& dir) { std::ofstream(dir.toStdString() + "/solutions.txt") << "1 >>\n"; };
  QString folder;
  {
    Window win({MakeLevel({"Z.X", "..."}), MakeLevel({"Z"})}, true, known);
    win.w->show();
    folder = win.dir.path();
    auto* moves = win.Find<QLabel>("Moves");
    EXPECT_FALSE(moves->isVisible()) << "off at first";
    // The counter is shown only once this menu action is triggered, and it starts at 0.
    win.Find<QAction>("MoveCounter")->trigger();
    ASSERT_TRUE(moves->isVisible());
    EXPECT_EQ(moves->text(), "MOVES\n0");
    win.Tap(Qt::Key_Down);
    win.Tap(Qt::Key_Right);
    EXPECT_EQ(moves->text(), "MOVES\n2");
    win.Tap(Qt::Key_R);
    EXPECT_EQ(moves->text(), "MOVES\n0") << "a restart begins the count again";
    win.Tap(Qt::Key_Down);
    win.Tap(Qt::Key_Up);
    {
      BoxCloser closer;
      // Counted from the restart: Down, Up, Right, Right makes 4 moves, and the detour counts.
      win.Tap(Qt::Key_Right);
      win.Tap(Qt::Key_Right);
    }
    auto* notice = win.Find<QLabel>("Notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Level 1 completed in 4 moves. Shortest known: 2.");
    EXPECT_EQ(moves->text(), "MOVES\n0") << "the next level begins";
    std::ifstream in(win.w->settingsPath().toStdString());
    const std::string ini{std::istreambuf_iterator<char>(in), {}};
    // The counter being switched on is written to the settings file.
    EXPECT_NE(ini.find("MoveCounter=1"), std::string::npos) << ini;
    // Level 1 again, in fewer moves: the best yet.
    GameSession& session = win.w->session();
    // Plays a script that puts the game back at level 1 and marks it as entered, so the count
    // starts again from 0 there.
    session.Play([&] {
      Script start = StartLevel(session.game(), 1, 2);
      session.LevelEntered();
      return start;
    });
    win.Settle();
    BoxCloser closer;
    win.Tap(Qt::Key_Right);
    win.Tap(Qt::Key_Right);
    // 2 moves beats the earlier 4, so the notice calls it the best yet.
    EXPECT_EQ(notice->text(), "Level 1 completed in 2 moves: your best yet. Shortest known: 2.");
  }
}

}  // namespace
}  // namespace zib::test
