// The level editor window: painting with the mouse, teleporters and moving walls, faults found
// as the level changes, undo, level texts saved and opened again, sets built into a board file,
// play-testing and proving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "authoring/level_edit.h"
#include "authoring/level_text.h"
#include "level/file_io.h"
#include "shell/board_view.h"
#include "shell/editor_boxes.h"
#include "shell/editor_window.h"
#include "shell/play_test.h"
#include "text_fit.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

struct Editor {
  // With its own boxes, the editor asks through them; otherwise every question is answered yes
  // and every file chooser cancelled at once.
  explicit Editor(bool ownBoxes = false, const std::function<void(EditorWindow::Options&)>& configure = {}) {
    EditorWindow::Options o;
    o.error = [this](const QString& text) { errors << text; };
    if (!ownBoxes) {
      o.confirm = [](const QString&, const std::function<void(bool)>& answer) { answer(true); };
      o.askPath = [](const QString&, const QString&, bool, const std::function<void(const QString&)>& answer) {
        answer(QString());
      };
    }
    if (configure) configure(o);
    w = std::make_unique<EditorWindow>(o);
    w->show();
    w->playView()->SetTickMs(1);
  }
  template <typename T>
  T* Find(const char* name) const {
    return w->findChild<T*>(QString::fromLatin1(name));
  }
  void Tool(const char* name) { QTest::mouseClick(Find<QToolButton>(name), Qt::LeftButton); }
  QPoint At(int row, int col) const { return w->board()->SquareRect(row, col).center(); }
  void Click(int row, int col, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(w->board(), b, {}, At(row, col));
  }
  void Drag(int row, int col, int toRow, int toCol) {
    QTest::mousePress(w->board(), Qt::LeftButton, {}, At(row, col));
    for (int c = col; c <= toCol; ++c)
      for (int r = row; r <= toRow; ++r) {
        QMouseEvent move(QEvent::MouseMove, At(r, c), w->board()->mapToGlobal(At(r, c)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->board(), &move);
      }
    QTest::mouseRelease(w->board(), Qt::LeftButton, {}, At(toRow, toCol));
  }
  CellCode Code(int row, int col) { return w->editor().record().Board[SquareIndex(row, col)]; }
  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
  // The one box of that type open over the editor, once it shows.
  template <typename T>
  T* Box() const {
    T* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
      box = nullptr;
      for (T* b : w->findChildren<T*>())
        if (b->isVisible()) box = b;
      return box != nullptr;
    });
    return shown ? box : nullptr;
  }
  bool NoBoxLeft() const {
    return QTest::qWaitFor([&] {
      for (QDialog* b : w->findChildren<QDialog*>())
        if (b->isVisible()) return false;
      return true;
    });
  }

  QTemporaryDir dir;
  QStringList errors;
  std::unique_ptr<EditorWindow> w;
};

TEST(EditorWindow, PaintingWithTheMouseAndUndoingAStrokeAtOnce) {
  Editor ed;
  ed.Tool("Tool_wall");
  ed.Click(5, 5);
  EXPECT_EQ(ed.Code(5, 5), cell::Wall);
  ed.Tool("Tool_hidden_bomb");
  ed.Drag(7, 3, 7, 8);
  for (int col = 3; col <= 8; ++col) EXPECT_EQ(ed.Code(7, col), cell::HiddenBomb) << col;
  ed.Tool("Tool_block_on");
  ed.Click(7, 4);
  EXPECT_EQ(ed.Code(7, 4), BlockOffset + cell::HiddenBomb);
  ed.Click(7, 4, Qt::RightButton);  // the right button clears to floor
  EXPECT_EQ(ed.Code(7, 4), cell::Floor);
  ed.Tool("Tool_hero");
  ed.Click(9, 10);
  EXPECT_EQ(ed.w->editor().record().ZibRow, 9);

  ed.Trigger("EdUndo");  // the hero
  ed.Trigger("EdUndo");  // the right click
  ed.Trigger("EdUndo");  // the block
  EXPECT_EQ(ed.Code(7, 4), cell::HiddenBomb);
  ed.Trigger("EdUndo");  // the whole drag
  for (int col = 3; col <= 8; ++col) EXPECT_EQ(ed.Code(7, col), cell::Floor) << col;
  EXPECT_EQ(ed.Code(5, 5), cell::Wall);
  ed.Trigger("EdRedo");
  EXPECT_EQ(ed.Code(7, 8), cell::HiddenBomb);
  EXPECT_TRUE(ed.w->windowTitle().startsWith(QLatin1Char('*')));
}

TEST(EditorWindow, TeleportersTakeTheirSquareThenTheirDestinationAndWallsTheirGroup) {
  Editor ed;
  ed.Tool("Tool_teleporter");
  ed.Click(4, 4);
  EXPECT_EQ(ed.Code(4, 4), cell::Floor);  // nothing yet: the destination comes next
  ed.Click(2, 2);                         // no teleporter leads there
  EXPECT_EQ(ed.Code(4, 4), cell::Floor);
  EXPECT_TRUE(ed.Find<QLabel>("EditorStatus")->text().contains(QStringLiteral("No teleporter leads to (2, 2)")));
  ed.Click(13, 15);
  EXPECT_EQ(ed.Code(4, 4), 80);
  // Chosen again, it leads somewhere else.
  ed.Click(4, 4);
  ed.Click(1, 1);
  EXPECT_EQ(ed.Code(4, 4), 111);

  ed.Find<QSpinBox>("WallGroup")->setValue(2);
  ed.Find<QComboBox>("WallDirection")->setCurrentIndex(Left);
  ed.Tool("Tool_moving_wall");
  ed.Click(7, 7);
  EXPECT_EQ(ed.Code(7, 7), MovingWallCode(2, Left));
  EXPECT_EQ(ed.Code(7, 7), 211);
}

TEST(EditorWindow, FaultsShowAsTheLevelChangesAndKeepItFromPlayAndBoardFiles) {
  Editor ed;
  auto* faults = ed.Find<QListWidget>("Faults");
  auto* play = ed.Find<QPushButton>("PlayButton");
  EXPECT_EQ(faults->count(), 0);
  EXPECT_TRUE(play->isEnabled());
  ed.Find<QSpinBox>("Rows")->setValue(20);
  ed.Find<QSpinBox>("Cols")->setValue(20);
  ed.Tool("Tool_teleporter");
  ed.Click(3, 3);
  ed.Click(20, 20);
  EXPECT_EQ(faults->count(), 0);
  ed.Find<QSpinBox>("Rows")->setValue(15);
  ASSERT_EQ(faults->count(), 1);
  EXPECT_EQ(faults->item(0)->text(),
            QStringLiteral("square (3, 3): teleporter 160 leads to (20, 20), outside the used area"));
  EXPECT_FALSE(play->isEnabled());
  EXPECT_FALSE(ed.w->Play());
  EXPECT_FALSE(ed.w->BuildBoardTo(ed.dir.filePath(QStringLiteral("x.brd"))));
  EXPECT_FALSE(QFile::exists(ed.dir.filePath(QStringLiteral("x.brd"))));
  // Its text can be kept all the same.
  EXPECT_TRUE(ed.w->SaveLevelTo(ed.dir.filePath(QStringLiteral("faulty.lvl"))));
  ed.Find<QSpinBox>("Rows")->setValue(20);
  EXPECT_EQ(faults->count(), 0);
  EXPECT_TRUE(play->isEnabled());
}

TEST(EditorWindow, ASavedLevelOpensAgainAsTheSameText) {
  Editor ed;
  ed.Tool("Tool_camera");
  ed.Click(3, 9);
  ed.Tool("Tool_teleporter");
  ed.Click(5, 5);
  ed.Click(1, 9);
  ed.Find<QLineEdit>("Title")->selectAll();
  QTest::keyClicks(ed.Find<QLineEdit>("Title"), QStringLiteral("Look both ways"));
  ed.Find<QComboBox>("Kind")->setCurrentIndex(1);
  emit ed.Find<QComboBox>("Kind")->activated(1);
  QTest::keyClicks(ed.Find<QLineEdit>("Message"), QStringLiteral("Cameras see \"far\"."));
  const QString first = ed.dir.filePath(QStringLiteral("01-look.lvl"));
  ASSERT_TRUE(ed.w->SaveLevelTo(first));
  EXPECT_FALSE(ed.w->editor().Modified());
  const std::string text = ReadRegularFile(first.toStdString(), MaxLevelTextBytes);
  EXPECT_NE(text.find("; Look both ways\nkind 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("message \"Cameras see \\\"far\\\".\""), std::string::npos) << text;

  Editor again;
  ASSERT_TRUE(again.w->OpenLevelFile(first));
  EXPECT_EQ(again.Code(5, 5), ed.Code(5, 5));
  const QString second = again.dir.filePath(QStringLiteral("copy"));
  ASSERT_TRUE(again.w->SaveLevelTo(second));  // .lvl is added
  EXPECT_EQ(ReadRegularFile((second + QStringLiteral(".lvl")).toStdString(), MaxLevelTextBytes), text);
  EXPECT_FALSE(again.w->OpenLevelFile(again.dir.filePath(QStringLiteral("missing.lvl"))));
  EXPECT_EQ(again.errors.size(), 1);
}

TEST(EditorWindow, ASetIsReorderedAndBuiltIntoABoardFile) {
  Editor ed;
  for (const char* name : {"01-a", "02-b"}) {
    LevelEditor level;
    level.SetTitle(name);
    WriteFileAtomically(ed.dir.filePath(QString::fromLatin1(name) + QStringLiteral(".lvl")).toStdString(),
                        LevelText(level.level()));
  }
  ASSERT_TRUE(ed.w->OpenLevelFolder(ed.dir.path()));
  ASSERT_EQ(ed.w->levelCount(), 2);
  ed.w->SelectLevel(1);
  ed.Tool("Tool_bomb");
  ed.Click(4, 4);
  QTest::mouseClick(ed.Find<QPushButton>("LevelUp"), Qt::LeftButton);
  EXPECT_EQ(ed.w->currentIndex(), 0);
  auto* list = ed.Find<QListWidget>("SetList");
  EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("1. 02-b *")));
  const QString board = ed.dir.filePath(QStringLiteral("mine.brd"));
  ASSERT_TRUE(ed.w->BuildBoardTo(board));
  // The titles beside it, in the new order, for the game's list of levels.
  const QString titles = ed.dir.filePath(QStringLiteral("mine.ttl"));
  EXPECT_EQ(ReadRegularFile(titles.toStdString(), MaxTitlesFileBytes), "1 02-b\n2 01-a\n");

  Editor other;
  ASSERT_TRUE(other.w->OpenBoardFile(board));
  ASSERT_EQ(other.w->levelCount(), 2);
  EXPECT_EQ(other.Code(4, 4), cell::Bomb);
  EXPECT_EQ(other.w->editor().level().title, "02-b");
  // Without its titles file a board's levels are known by their numbers.
  ASSERT_TRUE(QFile::remove(titles));
  ASSERT_TRUE(other.w->OpenBoardFile(board));
  EXPECT_EQ(other.w->editor().level().title, "Level 1");
  other.w->SelectLevel(1);
  EXPECT_EQ(other.Code(4, 4), cell::Floor);
}

// Play-testing runs the game's rules in the editor's view and gives the level back unchanged;
// proving finds the shortest solution, which can be watched.
TEST(EditorWindow, PlayToTheExitThenProveAndWatch) {
  Editor ed;
  ed.Tool("Tool_wall");
  ed.Drag(3, 2, 3, 13);  // the hero goes round
  const EditedLevel before = ed.w->editor().level();
  ASSERT_TRUE(ed.w->Play());
  PlayTestView* play = ed.w->playView();
  ASSERT_TRUE(ed.w->playing());
  // An arrow acts at its release, once no auto-repeat press follows it.
  auto tap = [&](Qt::Key key) {
    const std::pair<int, int> from(play->game().ZibRow, play->game().ZibCol);
    QTest::keyClick(play, key);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !play->busy() &&
                 (play->completed() || std::pair<int, int>(play->game().ZibRow, play->game().ZibCol) != from);
        },
        10000));
  };
  for (int i = 0; i < 12; ++i) tap(Qt::Key_Right);
  for (int i = 0; i < 11; ++i) tap(Qt::Key_Down);
  EXPECT_EQ(play->game().ZibRow, 13);
  EXPECT_EQ(play->game().ZibCol, 14);
  EXPECT_FALSE(play->completed());
  tap(Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return play->completed(); }, 10000));
  EXPECT_TRUE(play->status().contains(QStringLiteral("Completed in 24 moves")));
  QTest::keyClick(play, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->playing(); }, 10000));
  EXPECT_TRUE(SameLevel(ed.w->editor().level(), before));

  ASSERT_TRUE(ed.w->Prove());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->proving(); }, 60000));
  EXPECT_EQ(ed.w->proofKeys(), std::string(12, '>') + std::string(12, 'v'));
  // The verdict in plain words; the house rules' critique only behind Details.
  EXPECT_EQ(ed.w->proofText(), QStringLiteral("Solvable in 24 moves."));
  EXPECT_TRUE(ed.w->proofDetails().contains(QStringLiteral("shortest solution takes 24 keys")))
      << ed.w->proofDetails().toStdString();
  EXPECT_TRUE(ed.w->proofDetails().contains(QStringLiteral("verdict:")));
  auto* result = ed.Find<QMessageBox>("ProveResult");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->text(), QStringLiteral("Solvable in 24 moves."));
  EXPECT_FALSE(result->informativeText().contains(QStringLiteral("verdict")));
  EXPECT_EQ(result->detailedText(), ed.w->proofDetails());
  QTest::mouseClick(result->findChild<QPushButton*>(QStringLiteral("WatchButton")), Qt::LeftButton);
  ASSERT_TRUE(ed.w->playing());
  EXPECT_EQ(play->status(), QStringLiteral("Watching the shortest solution."));
  ASSERT_TRUE(QTest::qWaitFor([&] { return play->completed(); }, 30000));
  QTest::mouseClick(ed.Find<QPushButton>("PlayStop"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->playing(); }, 10000));
}

// The editor's own boxes ask without holding the event loop: each command returns at once and
// acts on the answer when the box closes, and a close of the window waits for it too.
TEST(EditorWindow, BoxesAnswerLaterWhileTheEventLoopRuns) {
  Editor ed(true);
  ed.Tool("Tool_wall");
  ed.Click(5, 5);
  ed.Trigger("EdNew");
  auto* question = ed.Box<QMessageBox>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->text(), QStringLiteral("Discard the changes not saved?"));
  EXPECT_EQ(ed.Code(5, 5), cell::Wall);
  question->button(QMessageBox::No)->click();
  ASSERT_TRUE(ed.NoBoxLeft());
  EXPECT_EQ(ed.Code(5, 5), cell::Wall);

  const QString file = ed.dir.filePath(QStringLiteral("kept.lvl"));
  ASSERT_TRUE(ed.w->SaveLevelTo(file));
  ed.Trigger("EdNew");  // nothing to lose: no question
  EXPECT_EQ(ed.Code(5, 5), cell::Floor);
  ed.Trigger("EdOpen");
  auto* chooser = ed.Box<QFileDialog>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Open Level"));
  EXPECT_EQ(ed.Code(5, 5), cell::Floor);
  chooser->selectFile(file);
  static_cast<QDialog*>(chooser)->accept();  // as its Open button does
  ASSERT_TRUE(ed.NoBoxLeft());
  EXPECT_EQ(ed.w->levelFile(), file);
  EXPECT_EQ(ed.Code(5, 5), cell::Wall);

  ed.Click(6, 6);
  EXPECT_FALSE(ed.w->close());  // asked first
  question = ed.Box<QMessageBox>();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(ed.w->isVisible());
  question->button(QMessageBox::Yes)->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ed.w->isVisible(); }));
  EXPECT_TRUE(ed.errors.isEmpty()) << ed.errors.join(QLatin1Char('\n')).toStdString();
}

// A proof cancelled ends at once for the editor, whose next proof runs beside the search that is
// still winding down.
TEST(EditorWindow, AProofCancelledLetsTheNextBegin) {
  Editor ed;
  ASSERT_TRUE(ed.w->Prove());
  EXPECT_TRUE(ed.w->proving());
  EXPECT_FALSE(ed.Find<QPushButton>("ProveButton")->isEnabled());
  EXPECT_FALSE(ed.w->Prove());  // one at a time
  ed.w->CancelProve();
  EXPECT_FALSE(ed.w->proving());
  EXPECT_TRUE(ed.Find<QPushButton>("ProveButton")->isEnabled());
  ASSERT_TRUE(ed.NoBoxLeft());
  EXPECT_TRUE(ed.w->proofText().isEmpty());  // nothing is told of a cancelled proof

  ASSERT_TRUE(ed.w->Prove());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->proving(); }, 60000));
  EXPECT_EQ(ed.w->proofKeys().size(), 24u);
  EXPECT_NE(ed.Box<QDialog>(), nullptr);
  EXPECT_TRUE(ed.errors.isEmpty());
}

// A newcomer reads every word of the editor whole: each tool's name under its picture, with a tip
// saying what it does, and the panel's labels never cut off, at the game's zoom too.
TEST(EditorWindow, EveryWordShowsWholeAtOneAndTwiceTheSize) {
  for (int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    Editor ed(false, [zoom](EditorWindow::Options& o) { o.zoom = zoom; });
    ed.w->resize(ed.w->sizeHint());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ed.w.get()));
    for (QToolButton* tool : ed.Find<QWidget>("Palette")->findChildren<QToolButton*>()) {
      SCOPED_TRACE(tool->objectName().toStdString());
      EXPECT_FALSE(tool->text().isEmpty());
      EXPECT_NE(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
      // The tip names the piece and says what it does.
      EXPECT_GT(tool->toolTip().size(), tool->text().size() + 20) << tool->toolTip().toStdString();
    }
    // Every text whole, at either zoom.
    EXPECT_GT(ExpectEveryTextWhole(*ed.w), 40);
    // At 1x the whole editor fits the smallest screen the game is made for.
    if (zoom == 1) {
      EXPECT_EQ(QSize(1024, 768).expandedTo(ed.w->wholeSize()), QSize(1024, 768))
          << ed.w->wholeSize().width() << "x" << ed.w->wholeSize().height();
    }
  }
}

// A level that cannot be completed, or whose shortest solution the search cannot finish, is told
// so in plain words, the rest behind Details. Where the shortest is out of reach, a way found by
// heading for the exit still proves the level, and is said not to be known as the shortest, also
// while it is watched.
TEST(EditorWindow, AProofWithoutAShortestSolutionSaysWhyInPlainWords) {
  const struct {
    const char* name;
    std::size_t limit;
    bool wallExit;
    QString says;
    bool watch;
  } cases[] = {
      {"no way out", 0, true, QStringLiteral("Not solvable: no way leads to the exit."), false},
      {"too big for the shortest", 10, false,
       QStringLiteral("Solvable: a solution takes 24 keys, not known to be the shortest."), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Editor ed(false, [&](EditorWindow::Options& o) { o.proofStates = c.limit; });
    if (c.wallExit) {
      ed.Tool("Tool_wall");
      ed.Click(13, 14);
      ed.Click(14, 13);
    }
    ASSERT_TRUE(ed.w->Prove());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->proving(); }, 60000));
    EXPECT_EQ(ed.w->proofText(), c.says);
    EXPECT_EQ(ed.w->proofKeys().empty(), !c.watch);
    auto* result = ed.Box<QMessageBox>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->text(), c.says);
    EXPECT_TRUE(result->detailedText().contains(QStringLiteral("positions")));
    EXPECT_TRUE(result->detailedText().contains(QStringLiteral("verdict:")));
    EXPECT_EQ(result->findChild<QPushButton*>(QStringLiteral("WatchButton")) != nullptr, c.watch);
    if (c.watch) {
      EXPECT_EQ(result->informativeText(), QStringLiteral("Watch plays that solution."));
      QTest::mouseClick(result->findChild<QPushButton*>(QStringLiteral("WatchButton")), Qt::LeftButton);
      ASSERT_TRUE(ed.w->playing());
      EXPECT_EQ(ed.w->playView()->status(), QStringLiteral("Watching a solution, not known to be the shortest."));
      ASSERT_TRUE(QTest::qWaitFor([&] { return ed.w->playView()->completed(); }, 30000));
      QTest::mouseClick(ed.Find<QPushButton>("PlayStop"), Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !ed.w->playing(); }, 10000));
    }
  }
}

// The play-test's words follow the level: a completion is forgotten once the level is restarted,
// and a camera's catch after it says nothing of one.
TEST(EditorWindow, ThePlayTestForgetsACompletionOnceTheLevelIsLeft) {
  Editor ed;
  ed.Tool("Tool_wall");
  ed.Drag(3, 2, 3, 13);
  ed.Click(5, 13);  // shields the way down column 14 from the camera
  ed.Tool("Tool_camera");
  ed.Click(5, 12);  // sees column 12 below row 3
  ASSERT_TRUE(ed.w->Play());
  PlayTestView* play = ed.w->playView();
  auto tap = [&](Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) {
      QTest::keyClick(play, key);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !play->busy() && !play->session().ReleasePending(); }, 10000));
    }
  };
  auto completed = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->completed(); }, 10000));
    EXPECT_TRUE(play->status().startsWith(QStringLiteral("Completed in 24 moves"))) << play->status().toStdString();
    EXPECT_TRUE(ed.w->windowTitle().startsWith(QStringLiteral("Completed in 24 moves")));
  };
  auto forgotten = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_FALSE(play->completed());
    EXPECT_FALSE(play->status().contains(QStringLiteral("Completed"))) << play->status().toStdString();
    EXPECT_TRUE(ed.w->windowTitle().startsWith(QStringLiteral("Playing New level")))
        << ed.w->windowTitle().toStdString();
  };
  tap(Qt::Key_Right, 12);
  tap(Qt::Key_Down, 12);
  completed();
  QTest::mouseClick(ed.Find<QPushButton>("PlayRestart"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !play->busy() && play->game().ZibCol == 2; }, 10000));
  forgotten("Restart");

  tap(Qt::Key_Right, 12);
  tap(Qt::Key_Down, 12);
  completed();
  QTest::mouseClick(ed.Find<QPushButton>("PlayUndo"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !play->busy() && !play->completed(); }, 10000));
  tap(Qt::Key_Up, 9);    // to (4, 14)
  tap(Qt::Key_Left, 2);  // into the camera's sight: caught, the level starts again
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !play->busy() && play->game().ZibRow == 2 && play->game().ZibCol == 2; }, 10000));
  forgotten("a camera's catch");
}

// The player's own folder: the file choosers open there, names get their extension, Play in the
// Game builds there; the game's own files are never written over, whatever path spells them.
TEST(EditorWindow, FilesGoToThePlayersFolderAndNeverOverTheGamesOwn) {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("data/sprungzib"));
  const QString game = root.filePath(QStringLiteral("game"));
  ASSERT_TRUE(QDir().mkpath(game + QStringLiteral("/boards")));
  const QString own = game + QStringLiteral("/SPRNGZIB.BRD");
  const QString progress = game + QStringLiteral("/boards/0123.ini");
  for (const QString& f : {own, progress}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the game's own");
  }
  QStringList played;
  Editor ed(true, [&](EditorWindow::Options& o) {
    o.folder = folder;
    o.guarded = {own, game + QStringLiteral("/boards")};
    o.playInGame = [&](const QString& board) { played << board; };
  });

  // Every spelling of the game's own files is refused with the reason, and nothing is written.
  ASSERT_TRUE(QFile::link(own, root.filePath(QStringLiteral("link.brd"))));
  ASSERT_TRUE(QFile::link(own, root.filePath(QStringLiteral("link.lvl"))));
  for (const char* hard : {"hard.brd", "hard.lvl"})
    ASSERT_EQ(::link(QFile::encodeName(own).constData(), QFile::encodeName(root.filePath(hard)).constData()), 0);
  const QString spellings[] = {own,
                               game + QStringLiteral("/./SPRNGZIB.BRD"),
                               game + QStringLiteral("/boards/../SPRNGZIB.BRD"),
                               root.filePath(QStringLiteral("link.brd")),
                               root.filePath(QStringLiteral("link")),
                               root.filePath(QStringLiteral("hard")),
                               progress};
  for (const QString& path : spellings) {
    SCOPED_TRACE(path.toStdString());
    ed.errors.clear();
    EXPECT_FALSE(ed.w->BuildBoardTo(path));
    EXPECT_FALSE(ed.w->SaveLevelTo(path));
    ASSERT_EQ(ed.errors.size(), 2);
    EXPECT_TRUE(ed.errors[0].contains(QStringLiteral("one of the game's own files"))) << ed.errors[0].toStdString();
  }
  for (const QString& f : {own, progress}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the game's own"));
  }

  // The choosers open in the player's folder, made for the player alone.
  ed.Trigger("EdBuild");
  auto* chooser = ed.Box<QFileDialog>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(QFileInfo(chooser->directory().absolutePath()).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                               QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  chooser->selectFile(folder + QStringLiteral("/mine"));  // no extension: .brd is added
  static_cast<QDialog*>(chooser)->accept();
  ASSERT_TRUE(ed.NoBoxLeft());
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/mine.brd")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/mine")));

  // Board files are listed whatever the case of their extension.
  for (const char* name : {"a.brd", "b.BRD", "c.Brd"})
    QFile(folder + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
  const QString filter = BoardFilter();
  const QString pattern = filter.mid(filter.indexOf('(') + 1).chopped(1);
  EXPECT_EQ(QDir(folder).entryList({pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name),
            (QStringList{"a.brd", "b.BRD", "c.Brd", "mine.brd"}));

  // Play in the Game: the set built into the player's folder, named after its title, and played.
  ed.Find<QLineEdit>("Title")->selectAll();
  QTest::keyClicks(ed.Find<QLineEdit>("Title"), QStringLiteral("My First Level!"));
  ed.Trigger("EdPlayInGame");
  const QString built = folder + QStringLiteral("/my-first-level.brd");
  ASSERT_EQ(played, QStringList{built});
  StoredLevel numbered = ed.w->editor().level().level;
  numbered.record.LevelNumber = 1;
  const std::vector<std::uint8_t> expected = WriteBoardFile({numbered});
  EXPECT_EQ(ReadRegularFile(built.toStdString(), MaxBoardFileBytes), std::string(expected.begin(), expected.end()));
  EXPECT_EQ(ReadRegularFile((folder + QStringLiteral("/my-first-level.ttl")).toStdString(), MaxTitlesFileBytes),
            "1 My First Level!\n");
}

// The editor opens at the game's zoom where the screen has room for it, a step smaller where it
// has not, and over the game's window.
TEST(EditorWindow, OpensAtTheGamesZoomOverTheGame) {
  const struct {
    QRect screen;
    int gameZoom, editorZoom;
  } cases[] = {
      {{0, 0, 3840, 2160}, 2, 2},
      {{0, 0, 3840, 2160}, 1, 1},
      {{0, 0, 1280, 1024}, 2, 1},  // the game fits twice its size, the editor does not
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameZoom);
    SCOPED_TRACE(c.screen.width());
    Window win({MakeLevel({"ZX"})}, true, {}, [&](MainWindow::Options& o) { o.screenArea = c.screen; });
    ASSERT_TRUE(win.created);
    win.w->SetZoom(c.gameZoom);
    win.w->show();
    win.w->EditLevelCommand();
    EditorWindow* ed = win.w->editorWindow();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->zoom(), c.editorZoom);
    EXPECT_TRUE(c.screen.contains(ed->geometry())) << ed->geometry().x() << "," << ed->geometry().y();
    EXPECT_EQ(ed->font().pointSizeF(), c.editorZoom * QApplication::font().pointSizeF());
    // Over the game: centred on it as far as the screen allows.
    const QPoint off = ed->geometry().center() - win.w->geometry().center();
    const bool fitsCentred = c.screen.contains(
        QRect(QPoint(), ed->size()).translated(win.w->geometry().center() - QRect(QPoint(), ed->size()).center()));
    if (fitsCentred) {
      EXPECT_LE(off.manhattanLength(), 2);
    }
    EXPECT_TRUE(ed->geometry().intersects(win.w->geometry()));
    ed->close();
  }
}

}  // namespace
}  // namespace zib::test
