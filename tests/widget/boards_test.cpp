// Board files of the player's own: opened from the menu or at start, refused with the faults that
// zibtool check finds, remembered among the boards played last, and played with progress of their
// own that never touches the game's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "progress/board_progress.h"
#include "progress/password.h"
#include "progress/settings.h"
#include "rules/game.h"
#include "shell/boxes.h"
#include "shell/editor_boxes.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray BoardBytes(std::vector<StoredLevel> levels) {
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
  const std::vector<std::uint8_t> bytes = WriteBoardFile(levels);
  return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QString WriteBoard(const QString& path, const std::vector<StoredLevel>& levels) {
  Write(path, BoardBytes(levels));
  return path;
}

QByteArray Ini(int highest, int current) {
  return QByteArray::fromStdString("[GAME]\nHighLev=" + std::to_string(highest) +
                                   "\nHighPwd=" + LevelPassword(highest) + "\nCurLev=" + std::to_string(current) +
                                   "\nCurPwd=" + LevelPassword(current) + "\nSounds=0\n");
}

// A second window on the first one's folder and settings, as the next start of the program.
std::unique_ptr<Window> StartAgain(const Window& first, const QString& customBoard) {
  return std::make_unique<Window>(std::vector<StoredLevel>{MakeLevel({"Z"})}, false, nullptr,
                                  [&](MainWindow::Options& o) {
                                    o.boardPath = first.dir.filePath("SPRNGZIB.BRD");
                                    o.programDir = first.dir.path().toStdString() + "/";
                                    o.customBoard = customBoard;
                                  });
}

// The lines `zibtool check` says of the file, in the words the game must show: "level N: FAULT"
// and the reason a file cannot be read at all.
QStringList CheckSays(const QString& file) {
  FILE* pipe = popen((std::string(ZIBTOOL) + " check '" + file.toStdString() + "'").c_str(), "r");
  std::string out;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) out += static_cast<char>(ch);
  EXPECT_NE(pclose(pipe), 0) << "zibtool check passes " << file.toStdString();
  QStringList says;
  QString level;
  for (const QString& line : QString::fromStdString(out).split('\n')) {
    if (line.startsWith("level ")) level = line.section(':', 0, 0);
    if (line.startsWith("  FAULT ")) says << level + ": " + line.mid(8);
    if (line.startsWith("zibtool: ")) says << line.mid(9);
  }
  return says;
}

TEST(OtherBoard, ItsProgressIsKeptApartFromTheGamesOwn) {
  Window win({MakeLevel({"ZX"}), MakeLevel({"ZX"}), MakeLevel({"Z"})}, true,
             [](const QString& dir) { Write(dir + "/SPRNGZIB.INI", Ini(2, 2)); });
  ASSERT_TRUE(win.created);
  win.w->show();
  BoxCloser closer;
  const QString ini = win.dir.filePath("SPRNGZIB.INI");
  QTemporaryDir elsewhere;
  const QString mine =
      WriteBoard(elsewhere.filePath("mine.brd"), {MakeLevel({".ZX"}), MakeLevel({"Z.X"}), MakeLevel({"Z"})});

  ASSERT_TRUE(win.w->OpenBoard(mine));
  EXPECT_EQ(win.w->boardFile(), mine);
  EXPECT_EQ(win.w->windowTitle(), "mine.brd \u2014 SprungZib");
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  EXPECT_EQ(win.w->game().HighestLevel, 1);  // a board never played starts at its level 1
  EXPECT_EQ(win.w->game().LevelCount, 3);
  const QByteArray ownIni = ReadAll(ini);
  win.Tap(Qt::Key_Right);  // completes level 1 of the other board
  ASSERT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(ReadAll(ini), ownIni) << "the game's own progress changed";
  EXPECT_FALSE(QFile::exists(win.dir.filePath("SPRNGZIB.SOL")));
  // Its progress and its solution lie in the files kept for that board, written at once.
  const BoardProgressFiles files = BoardProgressPaths(
      win.dir.path().toStdString(), BoardKey(std::span(reinterpret_cast<const std::uint8_t*>(ReadAll(mine).data()),
                                                       static_cast<std::size_t>(ReadAll(mine).size()))));
  EXPECT_EQ(LoadSettings(files.settings, 3).HighestLevel, 2);
  EXPECT_EQ(ReadAll(QString::fromStdString(files.solutions.string())), QByteArray("1 >\n"));

  // The game's own levels come back where the player left them, with their own solutions.
  ASSERT_TRUE(win.w->PlayOwnLevels());
  EXPECT_TRUE(win.w->playingOwnLevels());
  EXPECT_EQ(win.w->windowTitle(), "SprungZib");
  EXPECT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(win.w->game().HighestLevel, 2);
  EXPECT_TRUE(win.w->solutions()->Best().empty());
  // The other board again: at the highest level reached there, with its records.
  ASSERT_TRUE(win.w->OpenBoard(mine));
  EXPECT_EQ(win.w->game().LevelNumber, 2);
  EXPECT_EQ(win.w->solutions()->Best(), (SolutionList{{1, ">"}}));
  win.Tap(Qt::Key_Right);
  win.Tap(Qt::Key_Right);  // completes its level 2
  ASSERT_EQ(win.w->game().LevelNumber, 3);
  EXPECT_TRUE(win.w->close());
  const Settings own = LoadSettings(ini.toStdString(), 3);
  EXPECT_EQ(own.HighestLevel, 2);
  EXPECT_EQ(own.LevelNumber, 2);
  EXPECT_FALSE(QFile::exists(win.dir.filePath("SPRNGZIB.SOL")));
  win.w.reset();

  // The next start with that board (named relative to the working folder) goes on there; a
  // plain start plays the game's own levels as before.
  const QString working = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());
  std::unique_ptr<Window> later = StartAgain(win, "mine.brd");
  QDir::setCurrent(working);
  ASSERT_TRUE(later->created);
  EXPECT_EQ(later->w->boardFile(), mine);
  EXPECT_EQ(later->w->game().LevelNumber, 3);
  EXPECT_EQ(later->w->game().HighestLevel, 3);
  later.reset();
  std::unique_ptr<Window> plain = StartAgain(win, {});
  ASSERT_TRUE(plain->created);
  EXPECT_TRUE(plain->w->playingOwnLevels());
  EXPECT_EQ(plain->w->game().LevelNumber, 2);
  EXPECT_EQ(plain->w->game().HighestLevel, 2);
  EXPECT_TRUE(plain->errors.isEmpty()) << plain->errors.join(" ").toStdString();
}

TEST(OtherBoard, ARefusedBoardIsListedWithItsFaultsAndTheGameGoesOn) {
  QTemporaryDir elsewhere;
  StoredLevel bad = MakeLevel({"Z"});
  bad.record.Board[SquareIndex(2, 2)] = 230;  // no such square
  StoredLevel worse = MakeLevel({"Z"});
  for (int col = 1; col <= 15; ++col) worse.record.Board[SquareIndex(3, col)] = 230;
  const QByteArray good = BoardBytes({MakeLevel({"Z"}), MakeLevel({"Z"})});
  const struct {
    const char* what;
    std::function<void(const QString& path)> make;
  } cases[] = {
      {"missing", [](const QString&) {}},
      {"a folder", [](const QString& p) { QDir().mkdir(p); }},
      {"a level with a square of no meaning",
       [&](const QString& p) {
         WriteBoard(p, {MakeLevel({"Z"}), bad});
       }},
      {"more faults than the box shows", [&](const QString& p) { WriteBoard(p, {worse}); }},
      {"cut short", [&](const QString& p) { Write(p, good.left(good.size() - 100)); }},
      {"no levels", [](const QString& p) { Write(p, QByteArray(2, '\0')); }},
  };
  Window win({MakeLevel({"Z.X"}), MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  win.w->show();
  win.Tap(Qt::Key_Right);
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = elsewhere.filePath(QStringLiteral("board%1.brd").arg(++n));
    c.make(path);
    const QStringList says = CheckSays(path);
    ASSERT_FALSE(says.isEmpty());
    win.errors.clear();
    EXPECT_FALSE(win.w->OpenBoard(path));
    ASSERT_EQ(win.errors.size(), 1);
    const QString& box = win.errors[0];
    EXPECT_TRUE(box.startsWith("The board file " + path + " cannot be played:")) << box.toStdString();
    for (qsizetype i = 0; i < std::min<qsizetype>(says.size(), 12); ++i)
      EXPECT_TRUE(box.contains(says[i])) << says[i].toStdString() << "\nnot in\n" << box.toStdString();
    if (says.size() > 12) {
      EXPECT_TRUE(box.contains(QStringLiteral("and %1 more").arg(says.size() - 12)));
    }
    EXPECT_TRUE(box.endsWith("The game goes on with the board it had."));
    // Nothing changed: the board, the level, the hero, and the moves to undo.
    EXPECT_TRUE(win.w->playingOwnLevels());
    EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
    EXPECT_TRUE(win.w->history().CanUndo());
    EXPECT_TRUE(win.w->recentBoards().empty());
  }
  BoxCloser closer;
  win.Tap(Qt::Key_Right);  // still plays on
  EXPECT_EQ(win.w->game().LevelNumber, 2);

  // The game's own board file gone meanwhile: going back to it is refused the same way.
  const QString mine = WriteBoard(elsewhere.filePath("mine.brd"), {MakeLevel({"Z.X"})});
  ASSERT_TRUE(win.w->OpenBoard(mine));
  ASSERT_TRUE(QFile::remove(win.dir.filePath("SPRNGZIB.BRD")));
  win.errors.clear();
  EXPECT_FALSE(win.w->PlayOwnLevels());
  ASSERT_EQ(win.errors.size(), 1);
  EXPECT_TRUE(win.errors[0].startsWith("The game's own levels cannot be played: Cannot read the board file"))
      << win.errors[0].toStdString();
  EXPECT_EQ(win.w->boardFile(), mine);
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));

  // At start, the box comes first and then the game's own levels.
  const QString refused = elsewhere.filePath("board3.brd");
  Window started({MakeLevel({"Z"})}, true, nullptr, [&](MainWindow::Options& o) { o.customBoard = refused; });
  ASSERT_TRUE(started.created);
  ASSERT_EQ(started.errors.size(), 1);
  EXPECT_TRUE(started.errors[0].contains(CheckSays(refused).front()));
  EXPECT_TRUE(started.errors[0].endsWith("The game starts with its own levels."));
  EXPECT_TRUE(started.w->playingOwnLevels());
  EXPECT_EQ(started.w->game().LevelCount, 1);
}

TEST(OtherBoard, TheBoardsPlayedLastAreOfferedAndKept) {
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  win.w->show();
  QTemporaryDir elsewhere;
  QStringList boards;
  for (int i = 1; i <= 6; ++i)
    boards << WriteBoard(elsewhere.filePath(QStringLiteral("b%1.brd").arg(i)),
                         std::vector<StoredLevel>(i, MakeLevel({"Z"})));
  for (const QString& b : boards) ASSERT_TRUE(win.w->OpenBoard(b));
  ASSERT_TRUE(win.w->OpenBoard(boards[1]));
  auto items = [&] {
    QStringList out;
    for (QAction* a : win.Find<QMenu>("mnuRecentBoards")->actions()) out << a->text();
    return out;
  };
  // The last five, the latest first; the game's own levels are not among them.
  const QStringList expected = {"&1 " + boards[1], "&2 " + boards[5], "&3 " + boards[4], "&4 " + boards[3],
                                "&5 " + boards[2]};
  EXPECT_EQ(items(), expected);
  ASSERT_TRUE(win.w->PlayOwnLevels());
  EXPECT_EQ(items(), expected);

  // Chosen from the menu, the board is played and comes first.
  win.Find<QAction>("mnuRecentBoard3")->trigger();
  EXPECT_EQ(win.w->boardFile(), boards[4]);
  EXPECT_EQ(win.w->game().LevelCount, 5);
  EXPECT_EQ(items().front(), "&1 " + boards[4]);
  // A board that is gone is refused and no longer offered.
  QFile::remove(boards[3]);
  win.Find<QAction>("mnuRecentBoard4")->trigger();
  EXPECT_EQ(win.w->boardFile(), boards[4]);
  EXPECT_EQ(win.errors.size(), 1);
  EXPECT_EQ(items(), (QStringList{"&1 " + boards[4], "&2 " + boards[1], "&3 " + boards[5], "&4 " + boards[2]}));

  // The list is in the settings, and the next start offers it.
  win.w.reset();
  std::unique_ptr<Window> later = StartAgain(win, {});
  ASSERT_TRUE(later->created);
  QStringList kept;
  for (const std::string& b : later->w->recentBoards()) kept << QString::fromStdString(b);
  EXPECT_EQ(kept, (QStringList{boards[4], boards[1], boards[5], boards[2]}));
  EXPECT_FALSE(later->Find<QAction>("mnuOwnLevels")->isEnabled());

  // File > Open Board asks for the file in the folder of the board played last.
  later->Find<QAction>("mnuOpenBoard")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 10000));
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  EXPECT_EQ(dialog->objectName(), "OpenBoardDialog");
  const QString asked = dialog->directory().absolutePath();
  dialog->selectFile(boards[0]);
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_TRUE(QTest::qWaitFor([&] { return later->w->boardFile() == boards[0]; }, 10000));
  EXPECT_EQ(asked, elsewhere.path());
  EXPECT_EQ(later->w->boardFile(), boards[0]);
  EXPECT_TRUE(later->Find<QAction>("mnuOwnLevels")->isEnabled());
  EXPECT_EQ(later->w->recentBoards().front(), boards[0].toStdString());
}

// The game's own ending belongs to its own levels; a board of the player's own ends in its own
// words, and gives nothing of the game's away.
TEST(OtherBoard, ABoardOfThePlayersOwnEndsInItsOwnWords) {
  Window win({MakeLevel({"ZX"})});
  ASSERT_TRUE(win.created);
  win.w->show();
  QStringList said;  // the information boxes, closed as they come, as every other box
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    if (auto* message = qobject_cast<QMessageBox*>(box)) said << message->text();
    box->accept();
  });
  poll.start(20);
  QTemporaryDir elsewhere;
  const struct {
    QString board;  // empty: the game's own
    QString ending;
  } cases[] = {
      {{}, BoxText(ClosingMessage())},
      {WriteBoard(elsewhere.filePath("mine.brd"), {MakeLevel({"ZX"})}),
       QStringLiteral("You have completed every level of mine.brd.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board.toStdString());
    if (!c.board.isEmpty()) {
      ASSERT_TRUE(win.w->OpenBoard(c.board));
    }
    said.clear();
    win.Tap(Qt::Key_Right);  // completes the board's only level
    ASSERT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 10000));
    EXPECT_EQ(said.front(), c.ending);
    EXPECT_EQ(said.size(), 1);
  }
}

// File > Open Board starts in the player's own folder, with the folders of the boards played last
// beside it, and lists board files whatever the case of their extension.
TEST(OtherBoard, OpenBoardStartsInThePlayersFolder) {
  QTemporaryDir data, elsewhere;
  const QString mine = data.filePath(QStringLiteral("sprungzib"));
  Window win({MakeLevel({"Z"})}, true, {}, [&](MainWindow::Options& o) { o.playerFolder = mine; });
  ASSERT_TRUE(win.created);
  win.w->show();
  ASSERT_TRUE(win.w->OpenBoard(WriteBoard(elsewhere.filePath(QStringLiteral("B.BRD")), {MakeLevel({"Z"})})));
  win.Find<QAction>("mnuOpenBoard")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 10000));
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  EXPECT_EQ(dialog->directory().absolutePath(), mine);
  EXPECT_TRUE(QFileInfo(mine).isDir());
  const QList<QUrl> side = dialog->sidebarUrls();
  ASSERT_GE(side.size(), 2);
  EXPECT_EQ(side[0], QUrl::fromLocalFile(mine));
  EXPECT_EQ(side[1], QUrl::fromLocalFile(elsewhere.path()));
  EXPECT_EQ(dialog->nameFilters().value(0), BoardFilter());
  dialog->reject();
}

}  // namespace
}  // namespace zib::test
