// A restless player on the shipped levels: keys, clicks and menu commands at random moments,
// during animations, next to dialogs, with jumps between levels through Go To Level. Nothing
// may crash, stall or end the game, and whenever no turn is running the view must show exactly
// what the state holds. ZIB_MONKEY_SEED and ZIB_MONKEY_ACTIONS make longer or other runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <random>
#include <set>

#include "progress/password.h"
#include "progress/settings.h"
#include "rules/view.h"
#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

int EnvOr(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

class Monkey {
 public:
  Monkey(Window& win, unsigned seed) : win_(win), rng_(seed) {
    for (QAction* a : win_.w->findChildren<QAction*>())
      if (!a->objectName().isEmpty() && a->objectName() != "mnuExit" && !a->menu()) menu_.push_back(a);
  }

  // Answers whatever dialog is up, as a player would: never blocks, so it keeps working under
  // the Go To dialog's own event loop too.
  void AnswerDialogs() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* search = qobject_cast<QProgressDialog*>(modal)) {  // a player waits a little, then cancels
      if (Pick(0, 3) == 0) search->cancel();
      return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {  // Open Board: the player thinks better of it
      files->reject();
      return;
    }
    if (modal->objectName() != "PSWDGET") {
      if (auto* d = qobject_cast<QDialog*>(modal)) d->accept();
      return;
    }
    auto* level = modal->findChild<QLineEdit*>("Edit1");
    auto* password = modal->findChild<QLineEdit*>("Edit2");
    QPushButton* button = modal->findChild<QPushButton*>("BitBtn2");  // Cancel, once the entry was refused
    if (level->text().isEmpty()) {                                    // every showing starts empty
      const int n = Pick(1, win_.w->game().LevelCount + 2);
      level->setText(QString::number(n));
      password->setText(Pick(0, 4) ? QString::fromStdString(LevelPassword(static_cast<std::uint8_t>(n))) : "ZZ9999");
      button = modal->findChild<QPushButton*>("BitBtn1");
    }
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
  }

  // Schedules one action at a random moment of the next 40 ms; it may well land mid-turn.
  void ScheduleOne() {
    ++outstanding_;
    QTimer::singleShot(Pick(0, 40), win_.w.get(), [this, choice = Pick(0, 99)] {
      --outstanding_;
      if (QApplication::activeModalWidget()) return;  // the main window takes no input then
      if (::testing::Test::HasFailure()) return;      // the first fault tells the story
      if (win_.w->turnRunning()) ++midTurn_;
      Act(choice);
      ++acted_;
      CheckState();
    });
  }

  void Act(int choice) {
    static const int arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    static const int keypad[] = {Qt::Key_8, Qt::Key_2, Qt::Key_4, Qt::Key_6};
    static const int others[] = {Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return,    Qt::Key_A,
                                 Qt::Key_5,     Qt::Key_Shift,  Qt::Key_F1,  Qt::Key_Apostrophe};
    QWidget* keys = win_.FocusButton();
    const int arrow = arrows[Pick(0, 3)];
    if (choice < 45) {
      QTest::keyPress(keys, Qt::Key(arrow));
      QTest::keyRelease(keys, Qt::Key(arrow));
    } else if (choice < 55) {
      const Qt::Key k = Qt::Key(keypad[Pick(0, 3)]);
      QTest::keyPress(keys, k, Qt::KeypadModifier);
      QTest::keyRelease(keys, k, Qt::KeypadModifier);
    } else if (choice < 60) {  // held for a while; other input may come first
      QTest::keyPress(keys, Qt::Key(arrow));
      ++outstanding_;
      QTimer::singleShot(Pick(0, 200), win_.w.get(), [this, keys, arrow] {
        --outstanding_;
        if (!QApplication::activeModalWidget()) QTest::keyRelease(keys, Qt::Key(arrow));
      });
    } else if (choice < 66) {
      const Qt::Key k = Pick(0, 2) ? Qt::Key_O : Qt::Key_R;
      QTest::keyPress(keys, k);
      QTest::keyRelease(keys, k);
    } else if (choice < 70) {
      const Qt::Key k = Qt::Key(others[Pick(0, std::size(others) - 1)]);
      QTest::keyPress(keys, k);
      QTest::keyRelease(keys, k);
    } else if (choice < 82) {
      QTest::mouseClick(win_.Find<QPushButton>(Pick(0, 1) ? "SWMODE" : "Button1"), Qt::LeftButton);
    } else if (choice < 90) {
      menu_[static_cast<std::size_t>(Pick(0, static_cast<int>(menu_.size()) - 1))]->trigger();
    } else {
      win_.Find<QAction>("mnuGoTo")->trigger();
    }
  }

  // Between turns the view shows the state, drawn afresh, and the hero stands inside it.
  void CheckState() {
    if (win_.w->turnRunning() || QApplication::activeModalWidget()) return;
    const GameState& g = win_.w->game();
    levels_.insert(g.LevelNumber);
    if (std::make_pair(int{g.ZibRow}, int{g.ZibCol}) != lastZib_) ++moves_;
    lastZib_ = {g.ZibRow, g.ZibCol};
    ASSERT_TRUE(g.LevelNumber >= 1 && g.LevelNumber <= g.LevelCount) << int{g.LevelNumber};
    ASSERT_TRUE(g.ZibRow >= g.ViewRow && g.ZibRow < g.ViewRow + 15 && g.ZibCol >= g.ViewCol &&
                g.ZibCol < g.ViewCol + 15)
        << "level " << int{g.LevelNumber};
    Game copy(*win_.w->game().board);
    static_cast<GameState&>(copy) = g;
    ViewCells fresh;
    fresh.Apply(RunCommand(copy, [&] { RefreshView(copy); }));
    for (int cell = 1; cell <= ViewCellCount; ++cell)
      ASSERT_EQ(win_.w->tileGrid()->CellSprite(cell), fresh.cell[cell])
          << "cell " << cell << " of level " << int{g.LevelNumber} << " after " << acted_ << " actions";
  }

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  int outstanding_ = 0;
  int acted_ = 0;
  int midTurn_ = 0;  // actions given while a turn waited
  int moves_ = 0;
  std::set<int> levels_;

 private:
  Window& win_;
  std::mt19937 rng_;
  std::vector<QAction*> menu_;
  std::pair<int, int> lastZib_{0, 0};
};

TEST(RandomPlay, TheShippedLevelsSurviveARestlessPlayer) {
  const auto seed = static_cast<unsigned>(EnvOr("ZIB_MONKEY_SEED", 20261212));
  const int actions = EnvOr("ZIB_MONKEY_ACTIONS", 1500);
  SCOPED_TRACE("seed " + std::to_string(seed));
  Window win({MakeLevel({"Z"})}, false, [](const QString& dir) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZIB_BOARD_FILE), dir + "/SPRNGZIB.BRD"));
  });
  ASSERT_TRUE(win.created);
  win.w->show();
  // The same turns, only quicker: ticks of 8 ms, and 1 ms to wait for an auto-repeat.
  win.w->scriptPlayer().SetTickMs(8);
  win.w->session().findChild<QTimer*>("ReleaseTimer")->setInterval(1);

  Monkey monkey(win, seed);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] { monkey.AnswerDialogs(); });
  answer.start(3);
  int scheduled = 0;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (scheduled++ < actions) monkey.ScheduleOne();
  });
  player.start(2);

  const bool settled = QTest::qWaitFor(
      [&] {
        return scheduled >= actions && monkey.outstanding_ == 0 && !win.w->turnRunning() &&
               !QApplication::activeModalWidget() && !win.w->releasePending();
      },
      240'000);
  player.stop();
  ASSERT_TRUE(settled) << "stalled after " << monkey.acted_ << " actions";
  answer.stop();
  monkey.CheckState();
  if (HasFatalFailure()) return;

  EXPECT_TRUE(win.fatals.isEmpty()) << win.fatals.join(" | ").toStdString();
  for (const QString& e : win.errors) EXPECT_TRUE(e.startsWith("Cannot play ")) << e.toStdString();
  // It really played: most actions reached the window, the hero moved, levels changed.
  EXPECT_GT(monkey.acted_, actions / 2);
  EXPECT_GT(monkey.moves_, actions / 20);
  EXPECT_GE(monkey.levels_.size(), 10u);
  std::cout << "[ monkey   ] " << monkey.acted_ << " actions, " << monkey.moves_ << " moves, " << monkey.midTurn_
            << " mid-turn, " << monkey.levels_.size() << " levels\n";

  // Leaving keeps where the player got to.
  const int level = win.w->game().LevelNumber;
  const int highest = win.w->game().HighestLevel;
  EXPECT_TRUE(win.w->close());
  const Settings saved = LoadSettings((win.dir.path() + "/SPRNGZIB.INI").toStdString(), win.w->game().LevelCount);
  EXPECT_EQ(saved.LevelNumber, level);
  EXPECT_EQ(saved.HighestLevel, highest);
}

}  // namespace
}  // namespace zib::test
