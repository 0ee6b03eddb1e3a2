// Hints in the window: Move > Hint makes the next move of a shortest solution as a step of the
// player's own, Show Solution plays the rest, and the search runs while the window answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// The arrow turns the hero back: the way out is vv>>^^.
StoredLevel Corridor() { return MakeLevel({"Z<X", ".#.", "..."}); }

// A pocket behind a one-way arrow: once through it, the hero cannot come back to the exit.
StoredLevel Pocket() {
  std::vector<std::string> rows(15, std::string(15, '#'));
  rows[0] = "Z.>..##########";
  rows[1] = "X##############";
  return MakeLevel(rows);
}

// An open field with blocks and no exit: a search that runs for a long time.
StoredLevel OpenField() {
  return MakeLevel({"", "", "", "   K      K", "", "      Z", "", "  K     K", "", "", "     K"}, 30, 30);
}

// Answers the first modal box of this name with this button, whenever it comes.
struct Answerer {
  Answerer(const char* name, QMessageBox::StandardButton button) {
    QObject::connect(&poll, &QTimer::timeout, [this, name, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QLatin1String(name)) return;
      text = box->text();
      box->button(button)->click();
      poll.stop();
    });
    poll.start(20);
  }
  bool Answered() {
    return QTest::qWaitFor([this] { return !poll.isActive(); }, 10000);
  }
  QString text;
  QTimer poll;
};

void WaitForSearch(const Window& win) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return !win.w->searching(); }, 60000));
}

TEST(HintWindow, HintMakesTheNextMoveAsAStepThatCanBeUndone) {
  Window win({Corridor(), MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  win.w->show();
  QAction* hint = win.Find<QAction>("mnuHint");
  EXPECT_EQ(hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
  const std::vector<std::pair<int, int>> way = {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}};
  for (const auto& square : way) {
    hint->trigger();
    WaitForSearch(win);
    win.Settle();
    EXPECT_EQ(win.Zib(), square);
  }
  EXPECT_EQ(win.w->history().Keys(), "vv>>^");
  // A step like any other: undone, and a detour hinted back.
  win.Find<QAction>("mnuUndo")->trigger();
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(3, 3));
  win.Tap(Qt::Key_Left);
  QTest::keyClick(win.w.get(), Qt::Key_H, Qt::ControlModifier);
  WaitForSearch(win);
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(3, 3));
  EXPECT_EQ(win.w->history().Keys(), "vv>><>");
}

TEST(HintWindow, AStuckPlayerIsOfferedTheUndoBackToWhereTheLevelCanBeDone) {
  Window win({Pocket()});
  win.w->show();
  for (int i = 0; i < 4; ++i) win.Tap(Qt::Key_Right);
  ASSERT_EQ(win.Zib(), std::make_pair(1, 5));
  {
    Answerer no("StuckBox", QMessageBox::No);
    win.Find<QAction>("mnuHint")->trigger();
    WaitForSearch(win);
    ASSERT_TRUE(no.Answered());
    EXPECT_TRUE(no.text.contains("Undo 2 moves")) << no.text.toStdString();
  }
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 5)) << "declined: nothing changes";
  {
    Answerer yes("StuckBox", QMessageBox::Yes);
    win.Find<QAction>("mnuHint")->trigger();
    WaitForSearch(win);
    ASSERT_TRUE(yes.Answered());
  }
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 3));
  EXPECT_TRUE(win.Find<QAction>("mnuRedo")->isEnabled()) << "undone, and so can be redone";
  win.Find<QAction>("mnuHint")->trigger();  // the way back is known now
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
}

TEST(HintWindow, ShowSolutionPlaysTheRestUntilAKeyStopsIt) {
  Window win({Corridor(), MakeLevel({"Z"})});
  win.w->show();
  win.Tap(Qt::Key_Down);
  win.Find<QAction>("mnuShowSolution")->trigger();
  WaitForSearch(win);
  ASSERT_TRUE(QTest::qWaitFor([&] { return win.Zib() == std::make_pair(3, 2); }, 20000));
  auto* notice = win.Find<QLabel>("Notice");
  ASSERT_TRUE(notice && notice->isVisible()) << "the player is told how to stop it";
  EXPECT_EQ(notice->text(), "Showing the solution: any key or a click stops it.");
  QTest::keyClick(win.FocusButton(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !win.w->showingSolution(); }, 5000));
  EXPECT_FALSE(notice->isVisible()) << "and the notice goes with it";
  win.Settle();
  const std::string played = win.w->history().Keys();
  EXPECT_GE(played.size(), 3u);
  EXPECT_LT(played.size(), 6u);
  EXPECT_EQ(played, std::string("vv>>^").substr(0, played.size())) << "stopped where it had got to";
  // Every move of it can be undone.
  for (std::size_t i = 0; i < played.size(); ++i) win.Find<QAction>("mnuUndo")->trigger();
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  // Played to its end, it completes the level as the player would.
  win.Find<QAction>("mnuShowSolution")->trigger();
  WaitForSearch(win);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
  });
  closer.start(20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return win.w->game().LevelNumber == 2 && !win.w->turnRunning(); }, 20000));
  EXPECT_FALSE(win.w->showingSolution());
}

TEST(HintWindow, TheWindowAnswersWhileItSearchesAndTheSearchCanBeCancelled) {
  Window win({OpenField()});
  win.w->show();
  win.Find<QAction>("mnuHint")->trigger();
  ASSERT_TRUE(win.w->searching());
  // The progress appears after half a second, while the event loop runs on.
  QProgressDialog* progress = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        progress = win.Find<QProgressDialog>("SearchProgress");
        return progress && progress->isVisible();
      },
      20000));
  EXPECT_TRUE(win.w->searching());
  win.Press(Qt::Key_Right);  // no move while the search works for this state
  win.Release(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(6, 7));
  const QString first = progress->labelText();
  EXPECT_TRUE(QTest::qWaitFor([&] { return progress->labelText() != first; }, 20000)) << "the count goes on";
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_TRUE(cancel);
  cancel->click();
  WaitForSearch(win);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(win.Zib(), std::make_pair(6, 7));
  // Escape cancels too, and the game goes on.
  win.Find<QAction>("mnuHint")->trigger();
  QTest::keyClick(win.FocusButton(), Qt::Key_Escape);
  WaitForSearch(win);
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(6, 8));
  EXPECT_TRUE(win.errors.isEmpty());
}

TEST(HintWindow, RecordsShowAShortestSolutionOfEveryLevelReached) {
  Window win({Corridor(), MakeLevel({"Z.X"})});
  win.w->show();
  {
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
    });
    closer.start(20);
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up}) win.Tap(key);
  }
  ASSERT_EQ(win.w->game().LevelNumber, 2);
  win.Tap(Qt::Key_Right);
  bool enabled[2] = {false, false};
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || box->objectName() != "Records") return;
    auto* table = box->findChild<QTableWidget*>("RecordsTable");
    auto* shortest = box->findChild<QPushButton*>("ShowShortest");
    table->setCurrentCell(1, 0);
    enabled[1] = shortest->isEnabled();  // level 2, not solved yet
    table->setCurrentCell(0, 0);
    enabled[0] = shortest->isEnabled();
    shortest->click();
    poll.stop();
  });
  poll.start(20);
  win.w->RecordsCommand();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 10000)) << "the records are shown";
  EXPECT_TRUE(enabled[0]);
  EXPECT_TRUE(enabled[1]);
  WaitForSearch(win);
  ASSERT_TRUE(win.w->watching());
  EXPECT_EQ(win.w->game().LevelNumber, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return win.Zib() == std::make_pair(3, 3); }, 20000)) << "the way is played";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->watching(); }, 20000));
  win.Settle();
  EXPECT_EQ(win.w->game().LevelNumber, 2) << "and the game is put back";
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace zib::test

namespace zib::test {
namespace {

// A wide-open room with blocks, its exit 54 steps away: too big to search for the shortest way,
// so the hints and the solution shown come from a solution that may be longer, and say so.
StoredLevel WideRoom() {
  std::vector<std::string> rows(30, std::string(30, '.'));
  rows[0][0] = 'Z';
  rows[27][27] = 'X';
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 7},
                                                             {6, 19},
                                                             {9, 3},
                                                             {11, 14},
                                                             {13, 24},
                                                             {16, 8},
                                                             {18, 18},
                                                             {20, 4},
                                                             {22, 26},
                                                             {24, 11},
                                                             {25, 21},
                                                             {7, 12}})
    rows[r][c] = 'K';
  return MakeLevel(rows, 30, 30);
}

TEST(HintWindow, HintsAndSolutionsNotKnownToBeShortestSaySo) {
  Window win({WideRoom(), MakeLevel({"Z"})});
  win.w->show();
  win.Find<QAction>("mnuHint")->trigger();
  WaitForSearch(win);
  auto notice = [&] { return win.Find<QLabel>("Notice"); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return notice() && notice()->isVisible(); }, 10000));
  EXPECT_EQ(notice()->text(), "This hint comes from a solution that may not be the shortest.");
  win.Settle();
  EXPECT_EQ(win.w->history().Keys().size(), 1u);
  win.Find<QAction>("mnuShowSolution")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return win.w->showingSolution(); }, 10000));
  EXPECT_EQ(notice()->text(), "Showing a solution, maybe not the shortest: any key or a click stops it.");
  QTest::keyClick(win.FocusButton(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !win.w->showingSolution(); }, 5000));
}

}  // namespace
}  // namespace zib::test
