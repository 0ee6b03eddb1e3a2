// The comforts beside the game's own controls: Restart in the menu, walking with the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>

#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// The middle of view cell (row, col), counted from 1, at the window's zoom.
QPoint CellCentre(const Window& win, int row, int col) {
  return win.w->tileGrid()->CellRect((row - 1) * ViewSide + col).center();
}

void Click(Window& win, int row, int col) {
  QTest::mouseClick(win.w->tileGrid(), Qt::LeftButton, Qt::NoModifier, CellCentre(win, row, col));
}

bool WalkEnds(Window& win) {
  return QTest::qWaitFor([&] { return !win.w->walking() && !win.w->turnRunning(); }, 20000);
}

TEST(Restart, TheMoveMenuRestartsTheLevel) {
  Window win({MakeLevel({"Z...."})});
  win.Tap(Qt::Key_Right);
  ASSERT_EQ(win.Zib(), std::make_pair(1, 2));
  win.Find<QAction>("mnuRestart")->trigger();
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  EXPECT_TRUE(win.w->session().CanUndo());  // a restart is a step, as R is
}

TEST(Walk, AClickWalksTheHeroThereOneUndoStepAMove) {
  Window win({MakeLevel({"Z#...#", "..B..#", ".....#", "######"})});
  ASSERT_TRUE(win.created);
  Click(win, 1, 3);  // round the wall and the bomb
  ASSERT_TRUE(win.w->walking());
  ASSERT_TRUE(WalkEnds(win));
  EXPECT_EQ(win.Zib(), std::make_pair(1, 3));
  EXPECT_EQ(win.w->session().KeysSinceStart(), "vv>>>^^<");
  win.w->UndoCommand();
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 4));

  // A bomb is picked up, a wall is never walked into, a square walled off is out of reach.
  const std::string before = win.w->session().KeysSinceStart();
  for (const auto& [row, col] : {std::pair{2, 3}, std::pair{1, 2}, std::pair{5, 9}}) {
    Click(win, row, col);
    EXPECT_FALSE(win.w->walking()) << row << "," << col;
  }
  win.Settle();
  EXPECT_EQ(win.w->session().KeysSinceStart(), before);
}

TEST(Walk, AnyKeyOrClickStopsTheWalkWhereItHasGot) {
  for (const bool byKey : {true, false}) {
    Window win({MakeLevel({"Z"})});
    ASSERT_TRUE(win.created);
    Click(win, 15, 15);
    ASSERT_TRUE(win.w->walking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.w->session().KeysSinceStart().size() >= 2; }, 20000));
    if (byKey)
      win.Press(Qt::Key_Right);
    else
      Click(win, 1, 1);
    ASSERT_TRUE(WalkEnds(win));
    const std::size_t walked = win.w->session().KeysSinceStart().size();
    EXPECT_LT(walked, 28u) << byKey;
    EXPECT_GE(walked, 2u);
    // The key or click that stopped him is no move of its own; the next is.
    if (byKey) QTest::keyRelease(win.FocusButton(), Qt::Key_Right);
    win.Settle();
    EXPECT_EQ(win.w->session().KeysSinceStart().size(), walked);
    EXPECT_FALSE(win.w->walking());
  }
}

}  // namespace
}  // namespace zib::test

namespace zib::test {
namespace {

// The next start of the program: a window on the first one's folder, board and settings.
std::unique_ptr<Window> StartAgain(const Window& first) {
  return std::make_unique<Window>(std::vector<StoredLevel>{}, false, nullptr, [&](MainWindow::Options& o) {
    o.boardPath = first.dir.filePath("SPRNGZIB.BRD");
    o.programDir = first.dir.path().toStdString() + "/";
  });
}

// The window shows what the engine shows after the same keys played without undo.
void ExpectPictureOf(const Window& win, const StoredLevel& lv, const std::string& keys) {
  Play engine(lv);
  engine.Keys(keys);
  EXPECT_EQ(win.Zib(), engine.Zib()) << keys;
  for (int cell = 1; cell <= 225; ++cell)
    ASSERT_EQ(win.w->tileGrid()->CellSprite(cell), engine.view.cell[cell]) << "cell " << cell << " of " << keys;
}

QString Notice(const Window& win) {
  const auto* notice = win.Find<QLabel>("Notice");
  return notice && !notice->isHidden() ? notice->text() : QString();
}

const std::vector<StoredLevel> kResumed = {MakeLevel({"Z....#", ".#...#", "....X#", "######"})};

TEST(Resume, TheNextStartStandsWhereThePlayerLeftWithUndoAndRedo) {
  Window first(kResumed);
  ASSERT_TRUE(first.created);
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_R, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
    first.Tap(key);
  first.w->UndoCommand();
  first.Settle();
  ASSERT_EQ(first.Zib(), std::make_pair(3, 1));
  first.w->ExitCommand();
  ASSERT_TRUE(QFile::exists(first.dir.filePath("SPRNGZIB.RSM")));

  std::unique_ptr<Window> again = StartAgain(first);
  ASSERT_TRUE(again->created);
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(3, 1));
  EXPECT_TRUE(again->w->session().CanRedo());
  EXPECT_EQ(again->w->session().KeysSinceStart(), "vv") << "the restart began the level again";
  ExpectPictureOf(*again, kResumed[0], ">>vRvv");
  again->w->RedoCommand();
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(3, 2));
  for (int i = 0; i < 7; ++i) again->w->UndoCommand(), again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(1, 1));
  EXPECT_FALSE(again->w->session().CanUndo()) << "undo goes back to the level's start and no further";
  EXPECT_TRUE(again->errors.isEmpty()) << again->errors.join('\n').toStdString();
  EXPECT_EQ(Notice(*again), QString());

  // At the level's start the steps undone are still there to redo, the next time too.
  again->w->ExitCommand();
  std::unique_ptr<Window> third = StartAgain(first);
  third->Settle();
  EXPECT_EQ(third->Zib(), std::make_pair(1, 1));
  EXPECT_FALSE(third->w->session().CanUndo());
  EXPECT_TRUE(third->w->session().CanRedo());
}

TEST(Resume, AChangedBoardStartsAfreshAndADamagedFileIsSetAsideOnce) {
  Window first(kResumed);
  ASSERT_TRUE(first.created);
  first.Tap(Qt::Key_Right);
  first.w->ExitCommand();
  const QString file = first.dir.filePath("SPRNGZIB.RSM");
  ASSERT_TRUE(QFile::exists(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray kept = f.readAll();
  f.close();

  // The board changed: the level starts afresh, nothing said, the file left as it is.
  {
    std::vector<StoredLevel> changed = kResumed;
    changed[0].record.Board[SquareIndex(3, 3)] = cell::Wall;
    QFile board(first.dir.filePath("SPRNGZIB.BRD"));
    const QByteArray original = [&] {
      EXPECT_TRUE(board.open(QIODevice::ReadOnly));
      return board.readAll();
    }();
    board.close();
    for (auto& lv : changed) lv.record.LevelNumber = 1;
    const std::vector<std::uint8_t> bytes = WriteBoardFile(changed);
    ASSERT_TRUE(board.open(QIODevice::WriteOnly | QIODevice::Truncate));
    board.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    board.close();
    std::unique_ptr<Window> again = StartAgain(first);
    ASSERT_TRUE(again->created);
    again->Settle();
    EXPECT_EQ(again->Zib(), std::make_pair(1, 1));
    EXPECT_FALSE(again->w->session().CanUndo());
    EXPECT_EQ(Notice(*again), QString());
    again.reset();
    ASSERT_TRUE(board.open(QIODevice::WriteOnly | QIODevice::Truncate));
    board.write(original);
    board.close();
  }

  // Damaged files: each is set aside with one quiet notice, and the game starts at the level's start.
  const QByteArray damaged[] = {
      QByteArray("garbage"),
      QByteArray(kept).replace("keys >", "keys Q"),
      QByteArray(kept).replace("keys >", "keys <"),  // a move of no use is no step of the level
      QByteArray(),
  };
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.toStdString());
    QFile::remove(file);
    QFile::remove(file + ".damaged");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    std::unique_ptr<Window> again = StartAgain(first);
    ASSERT_TRUE(again->created);
    again->Settle();
    EXPECT_EQ(again->Zib(), std::make_pair(1, 1));
    EXPECT_TRUE(again->errors.isEmpty()) << again->errors.join('\n').toStdString();
    EXPECT_TRUE(Notice(*again).startsWith("Where you left the level could not be read")) << Notice(*again).toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(file + ".damaged"));
  }
  // The untouched file still brings the player back.
  QFile::remove(file + ".damaged");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kept);
  f.close();
  std::unique_ptr<Window> again = StartAgain(first);
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace zib::test
