// The comforts beside the game's own controls: Restart in the menu, walking with the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include "progress/password.h"
#include "shell/tile_grid.h"
#include "shell/zoom.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// The middle of view cell (row, col), counted from 1, at the window's zoom.
QPoint CellCentre(const Window& win, int row, int col) {
  // View cells are numbered row by row from 1, so with ViewSide cells to a row, row 2 col 3 is
  // index ViewSide + 3; the point is that cell's centre at the current zoom.
  return win.w->tileGrid()->CellRect((row - 1) * ViewSide + col).center();
}

// One plain left click, with no modifier, sent to the tile grid widget itself, just as a player's
// click on that cell arrives.
void Click(Window& win, int row, int col) {
  QTest::mouseClick(win.w->tileGrid(), Qt::LeftButton, Qt::NoModifier, CellCentre(win, row, col));
}

// Both flags must be clear, so the hero's square is read only after the walk has stopped and any
// turn still running has ended too; this returns false if that takes over 20 seconds.
bool WalkEnds(Window& win) {
  return QTest::qWaitFor([&] { return !win.w->walking() && !win.w->turnRunning(); }, 20000);
}

// One step right moves the hero from (1,1) to (1,2), and the menu's Restart puts him back. The
// restart itself is recorded in the session, so there is still something to undo.
TEST(Restart, TheMoveMenuRestartsTheLevel) {
  Window win({MakeLevel({"Z...."})});
  win.Tap(Qt::Key_Right);
  ASSERT_EQ(win.Zib(), std::make_pair(1, 2));
  win.Find<QAction>("mnuRestart")->trigger();
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  EXPECT_TRUE(win.w->session().CanUndo());  // a restart is a step, as R is
}

// The hero starts at (1,1), with a wall at (1,2) and a bomb at (2,3), so the clicked square (1,3)
// can only be reached by going round them.
TEST(Walk, AClickWalksTheHeroThereOneUndoStepAMove) {
  Window win({MakeLevel({"Z#...#", "..B..#", ".....#", "######"})});
  ASSERT_TRUE(win.created);
  Click(win, 1, 3);  // round the wall and the bomb
  ASSERT_TRUE(win.w->walking());
  ASSERT_TRUE(WalkEnds(win));
  EXPECT_EQ(win.Zib(), std::make_pair(1, 3));
  // The keys trace the walk: v v to (3,1), > > > to (3,4), ^ ^ to (1,4), then < to (1,3). That is
  // eight recorded moves.
  EXPECT_EQ(win.w->session().KeysSinceStart(), "vv>>>^^<");
  win.w->UndoCommand();
  win.Settle();
  // Each walked square is its own undo step, so one undo takes back only the last '<', from (1,3)
  // to (1,4).
  EXPECT_EQ(win.Zib(), std::make_pair(1, 4));

  // A bomb is picked up, a wall is never walked into, a square walled off is out of reach.
  const std::string before = win.w->session().KeysSinceStart();
  // The three targets are the bomb's square, the wall's square, and (5,9), which lies beyond the
  // level's border walls. None of them may start a walk.
  for (const auto& [row, col] : {std::pair{2, 3}, std::pair{1, 2}, std::pair{5, 9}}) {
    Click(win, row, col);
    EXPECT_FALSE(win.w->walking()) << row << "," << col;
  }
  // After the events settle, the recorded keys must be unchanged, which proves that none of the
  // three clicks made a move.
  win.Settle();
  EXPECT_EQ(win.w->session().KeysSinceStart(), before);
}

TEST(Walk, AnyKeyOrClickStopsTheWalkWhereItHasGot) {
  // Both ways of stopping are run, each in a fresh window: a held arrow key on one pass and a
  // click on the other.
  for (const bool byKey : {true, false}) {
    Window win({MakeLevel({"Z"})});
    ASSERT_TRUE(win.created);
    // Walking from (1,1) to (15,15) takes 14 moves down and 14 moves right, so the whole walk is
    // 28 moves.
    Click(win, 15, 15);
    ASSERT_TRUE(win.w->walking());
    // Waiting for two recorded moves makes sure the interruption comes in the middle of the walk,
    // not before it has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.w->session().KeysSinceStart().size() >= 2; }, 20000));
    if (byKey)
      win.Press(Qt::Key_Right);
    else
      Click(win, 1, 1);
    ASSERT_TRUE(WalkEnds(win));
    const std::size_t walked = win.w->session().KeysSinceStart().size();
    // Fewer than 28 moves proves the walk stopped early. At least 2 confirms that the moves
    // already made were kept rather than undone.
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
  // The window gets no levels of its own. Its board path and program folder both point at the
  // first window's folder, so it reads the board, settings and resume file that the first window
  // left there.
  return std::make_unique<Window>(std::vector<StoredLevel>{}, false, nullptr, [&](MainWindow::Options& o) {
    o.boardPath = first.dir.filePath("SPRNGZIB.BRD");
    // The program folder is kept as a std::string ending in '/'.
    o.programDir = first.dir.path().toStdString() + "/";
  });
}

// An absent or hidden Notice label both read as an empty string, so comparing with QString()
// checks that nothing was said.
QString Notice(const Window& win) {
  const auto* notice = win.Find<QLabel>("Notice");
  return notice && !notice->isHidden() ? notice->text() : QString();
}

const std::vector<StoredLevel> kResumed = {MakeLevel({"Z....#", ".#...#", "....X#", "######"})};

// The keys are > > v, then R, then v v >, which is seven steps in all. After the restart, the
// moves v v > lead to (3,2), and the undo brings the hero back to (3,1).
TEST(Resume, TheNextStartStandsWhereThePlayerLeftWithUndoAndRedo) {
  Window first(kResumed);
  ASSERT_TRUE(first.created);
  for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_R, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
    first.Tap(key);
  first.w->UndoCommand();
  first.Settle();
  ASSERT_EQ(first.Zib(), std::make_pair(3, 1));
  // Exiting writes SPRNGZIB.RSM into the folder, and that file is what the later starts resume
  // from.
  first.w->ExitCommand();
  ASSERT_TRUE(QFile::exists(first.dir.filePath("SPRNGZIB.RSM")));

  std::unique_ptr<Window> again = StartAgain(first);
  ASSERT_TRUE(again->created);
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(3, 1));
  EXPECT_TRUE(again->w->session().CanRedo());
  // The keys since start count only from the restart onward, so just "vv" remains, while the full
  // history ">>vRvv" still draws the picture.
  EXPECT_EQ(again->w->session().KeysSinceStart(), "vv") << "the restart began the level again";
  ExpectPictureOf(*again, kResumed[0], ">>vRvv");
  again->w->RedoCommand();
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(3, 2));
  // Undoing the seven steps of ">>vRvv>" runs back through the restart to (2,3), then (1,3) and
  // (1,2), ending at (1,1) with nothing left to undo.
  for (int i = 0; i < 7; ++i) again->w->UndoCommand(), again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(1, 1));
  EXPECT_FALSE(again->w->session().CanUndo()) << "undo goes back to the level's start and no further";
  EXPECT_TRUE(again->errors.isEmpty()) << again->errors.join('\n').toStdString();
  EXPECT_EQ(Notice(*again), QString());

  // At the level's start the steps undone are still there to redo, the next time too.
  again->w->ExitCommand();
  // This start comes after every step was undone, yet redo must still be on offer, so the resume
  // file keeps the undone steps as well.
  std::unique_ptr<Window> third = StartAgain(first);
  third->Settle();
  EXPECT_EQ(third->Zib(), std::make_pair(1, 1));
  EXPECT_FALSE(third->w->session().CanUndo());
  EXPECT_TRUE(third->w->session().CanRedo());
}

TEST(Resume, AChangedBoardStartsAfreshAndADamagedFileIsSetAsideOnce) {
  Window first(kResumed);
  ASSERT_TRUE(first.created);
  // A single step right means the kept file should bring the player back to (1,2).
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
    // Square (3,3) is floor in kResumed; turning it into a wall is enough to make the board differ
    // from the one the resume file was written for.
    changed[0].record.Board[SquareIndex(3, 3)] = cell::Wall;
    QFile board(first.dir.filePath("SPRNGZIB.BRD"));
    const QByteArray original = [&] {
      EXPECT_TRUE(board.open(QIODevice::ReadOnly));
      return board.readAll();
    }();
    board.close();
    // The rewritten board numbers its level 1, the same way the editor test numbers a level before
    // calling WriteBoardFile.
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
    // The window is destroyed before the original board is written back. The damaged-file cases
    // below then run against the board that the kept resume file matches.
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
  // Each variant starts from a clean folder, with no resume file and no .damaged copy. That way
  // both file checks at the end reflect this case alone.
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
    EXPECT_TRUE(Notice(*again).startsWith("Where you left the level could not be read"))
        << Notice(*again).toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(file + ".damaged"));
  }
  // The untouched file still brings the player back.
  QFile::remove(file + ".damaged");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kept);
  f.close();
  // Restoring the untouched bytes must bring back (1,2), which shows the earlier failures came
  // from the damage and not from the board or the folder.
  std::unique_ptr<Window> again = StartAgain(first);
  again->Settle();
  EXPECT_EQ(again->Zib(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace zib::test

namespace zib::test {
namespace {

// Titles are given for levels 1 and 3, and one line in the titles file is not a valid entry. The
// settings reach level 2 and the game plays level 1.
TEST(Levels, EveryLevelTitledReachedOnesPlayedFromTheList) {
  Window win({MakeLevel({"Z.."}), MakeLevel({".Z."}), MakeLevel({"..Z"})}, true, [](const QString& dir) {
    WriteFile(dir + "/SPRNGZIB.TTL", "1 First\nx a line of nothing\n3 Third \xc3\xa9\n");
    WriteFile(dir + "/SPRNGZIB.INI", QByteArray::fromStdString("[GAME]\nHighLev=2\nHighPwd=" + LevelPassword(2) +
                                                               "\nCurLev=1\nCurPwd=" + LevelPassword(1) + "\n"));
  });
  ASSERT_TRUE(win.created);
  // A move made before choosing gives the session something to undo, so the later CanUndo check
  // shows that the chosen level began afresh.
  win.Tap(Qt::Key_Down);
  QStringList rows;
  WhenOpen list("Levels", [&](QDialog* box) {
    auto* table = box->findChild<QTableWidget*>("LevelsTable");
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
      // Each row is its cells joined with '|', with " (greyed)" added when the first cell is not
      // enabled.
      rows << cells.join('|') + (table->item(r, 0)->flags() & Qt::ItemIsEnabled ? "" : " (greyed)");
    }
    EXPECT_EQ(table->currentRow(), 0) << "the level played is chosen";
    auto* play = box->findChild<QPushButton*>("Play");
    table->setCurrentCell(2, 0);
    // Choosing level 3, which has not been reached, passes if the selection stayed where it was or
    // if Play was switched off.
    EXPECT_TRUE(table->currentRow() != 2 || !play->isEnabled()) << "a level not reached";
    table->setCurrentCell(1, 0);
    EXPECT_TRUE(play->isEnabled());
    play->click();
  });
  win.w->LevelsCommand();
  ASSERT_TRUE(list.Answered());
  EXPECT_EQ(rows,
            (QStringList{"1|First|-|-", "2|Level 2|-|-", QString::fromUtf8("3|Third \xc3\xa9|-|-") + " (greyed)"}));
  win.Settle();
  EXPECT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  EXPECT_FALSE(win.w->session().CanUndo()) << "the level begins afresh";

  // Without a titles file every level is named by its number.
  QFile::remove(win.dir.filePath("SPRNGZIB.TTL"));
  QString second;
  WhenOpen again("Levels", [&](QDialog* box) {
    second = box->findChild<QTableWidget*>("LevelsTable")->item(0, 1)->text();
    // Rejecting the box must leave the level being played, level 2, as it was.
    box->reject();
  });
  win.w->LevelsCommand();
  ASSERT_TRUE(again.Answered());
  EXPECT_EQ(second, "Level 1");
  EXPECT_EQ(win.w->game().LevelNumber, 2);
}

// Arrows on their press: each press and each of the desktop's repeats is a move, the release
// nothing; the choice is kept in a section of its own, and nothing else of the file changes.
TEST(Preferences, ArrowsOnPressAreKeptAndTheFileIsOtherwiseAsItWas) {
  // The file has a comment and CRLF endings. The expected result is these exact bytes with only
  // the new section appended, so the Sounds line stays 1 even though index 3 is chosen.
  const QByteArray ini = "; mine\r\n[GAME]\r\nSounds=1\r\n[VIEW]\r\nZoom=1\r\n";
  Window win({MakeLevel({"Z...."})}, true, [&](const QString& dir) { WriteFile(dir + "/SPRNGZIB.INI", ini); });
  ASSERT_TRUE(win.created);
  EXPECT_FALSE(win.w->arrowsOnPress());
  WhenOpen prefs("Preferences", [](QDialog* box) {
    EXPECT_TRUE(box->findChild<QRadioButton*>("ArrowsOnRelease")->isChecked());
    box->findChild<QRadioButton*>("ArrowsOnPress")->setChecked(true);
    box->findChild<QComboBox*>("Sounds")->setCurrentIndex(3);
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  win.w->PreferencesCommand();
  ASSERT_TRUE(prefs.Answered());
  EXPECT_TRUE(win.w->arrowsOnPress());
  EXPECT_EQ(win.w->soundOption(), SoundOption::ComedicSounds);
  EXPECT_TRUE(win.Find<QAction>("mnuComedicSounds")->isChecked());
  EXPECT_EQ(ReadFile(win.dir.filePath("SPRNGZIB.INI")).toStdString(),
            (ini + "\r\n[PREFERENCES]\r\nArrows=press\r\n").toStdString());

  QTest::keyPress(win.FocusButton(), Qt::Key_Right);
  win.Settle();
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2)) << "moved on the press";
  // This second press with no release in between stands for the desktop's auto-repeat, and it must
  // move the hero once more.
  QTest::keyPress(win.FocusButton(), Qt::Key_Right, Qt::NoModifier);
  win.Settle();
  QTest::keyRelease(win.FocusButton(), Qt::Key_Right);
  win.Settle();
  EXPECT_FALSE(win.w->releasePending());
  EXPECT_EQ(win.Zib(), std::make_pair(1, 3)) << "a repeat moves again, the release does not";
  EXPECT_EQ(win.w->session().KeysSinceStart(), ">>") << "the same steps as released arrows";
}

TEST(Preferences, TheFileDecidesAndAnUnknownValueIsTheGamesOwnWay) {
  // Any value other than "press", such as "sideways", falls back to acting on the release.
  for (const auto& [value, onPress] : {std::pair{"press", true}, {"release", false}, {"sideways", false}}) {
    Window win({MakeLevel({"Z...."})}, true, [&](const QString& dir) {
      WriteFile(dir + "/SPRNGZIB.INI", QByteArray("[PREFERENCES]\nArrows=") + value + "\n");
    });
    EXPECT_EQ(win.w->arrowsOnPress(), onPress) << value;
  }
}

// Full screen: the largest whole zoom the screen holds, the game in its middle; back, the window
// as it was, where it was.
TEST(FullScreen, TheGameGrowsInTheMiddleAndComesBackAsItWas) {
  Window win({MakeLevel({"Z...."})});
  ASSERT_TRUE(win.created);
  win.w->SetZoom(1);
  win.w->show();
  const QPoint place = win.w->pos();
  win.w->FullScreenCommand();
  ASSERT_TRUE(win.w->fullScreen());
  EXPECT_TRUE(win.Find<QAction>("FullScreen")->isChecked());
  EXPECT_EQ(win.w->zoom(), LargestZoomWithin(win.w->screen()->geometry().size()));
  auto* stage = win.Find<QWidget>("Stage");
  auto* client = win.Find<QWidget>("Client");
  ASSERT_TRUE(stage && client);
  // A tolerance of 2 pixels allows for integer rounding when the client's margins on the stage are
  // uneven.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return stage->width() > client->width() && client->isVisible() &&
               (client->geometry().center() - stage->rect().center()).manhattanLength() <= 2;
      },
      5000))
      << "centred on the stage";
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2)) << "the keys still play";

  win.w->FullScreenCommand();
  EXPECT_FALSE(win.w->fullScreen());
  EXPECT_EQ(win.w->zoom(), 1);
  // Leaving full screen restores zoom 1, the window's recorded place, and a width of 522, with the
  // client 522x389.
  EXPECT_EQ(win.w->pos(), place);
  EXPECT_EQ(win.w->size(), QSize(522, win.w->height()));
  EXPECT_EQ(client->size(), QSize(522, 389));
}

// A zoom keeps the window's centre where it was, on the screen.
TEST(FullScreen, ZoomKeepsTheWindowsCentre) {
  // A fixed 1600x1200 screen area makes both the centring check and the clamping check independent
  // of the real display.
  Window win({MakeLevel({"Z...."})}, true, {}, [](MainWindow::Options& o) { o.screenArea = QRect(0, 0, 1600, 1200); });
  ASSERT_TRUE(win.created);
  win.w->SetZoom(1);
  win.w->show();
  win.w->move(500, 400);
  const QPoint centre = win.w->frameGeometry().center();
  win.w->SetZoom(2);
  EXPECT_LE((win.w->frameGeometry().center() - centre).manhattanLength(), 2);
  // At (0,0), growing about the centre would push the window's corner to negative coordinates, so
  // the zoom must keep it on the screen at (0,0).
  win.w->move(0, 0);
  win.w->SetZoom(1);
  win.w->SetZoom(2);
  EXPECT_EQ(win.w->pos(), QPoint(0, 0)) << "kept on the screen";
}

}  // namespace
}  // namespace zib::test
