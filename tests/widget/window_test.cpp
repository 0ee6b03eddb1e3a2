// The main window on the offscreen platform: layout, colours, menus, key routing, waits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "progress/password.h"
#include "session/key_routing.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// Maps the widget's origin into the client area and pairs it with the widget's own size, so every
// expected rectangle is read relative to the central widget and not to each piece's parent.
QRect In(const QWidget* w, const QWidget* client) { return QRect(w->mapTo(client, QPoint(0, 0)), w->size()); }

TEST(Layout, EveryPieceAtItsPlace) {
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  const QWidget* client = win.w->centralWidget();
  // Client size follows from the table: the frame ends at 143 + 12 + 345 + 12 = 512, plus a
  // 10-pixel margin, giving 522; down it is 10 + 369 + 10 = 389.
  EXPECT_EQ(client->size(), QSize(522, 389));
  // The frame is 12-pixel corners and edges around a 345-pixel square grid at (155, 22). 345 is 15
  // cells of 23 pixels, the cell size the picture test copies.
  const struct {
    const char* name;
    QRect rect;
  } expected[] = {
      {"Panel1", {10, 10, 123, 369}},    {"TLCorn", {143, 10, 12, 12}},   {"THoriz", {155, 10, 345, 12}},
      {"TRCorn", {500, 10, 12, 12}},     {"LVert", {143, 22, 12, 345}},   {"RVert", {500, 22, 12, 345}},
      {"BLCorn", {143, 367, 12, 12}},    {"BHoriz", {155, 367, 345, 12}}, {"BRCorn", {500, 367, 12, 12}},
      {"TileGrid", {155, 22, 345, 345}}, {"SWMODE", {20, 74, 100, 40}},   {"LEVEL", {40, 202, 60, 40}},
      {"Button1", {20, 322, 100, 40}},   {"Label1", {20, 34, 100, 20}},   {"Label2", {20, 178, 100, 20}},
  };
  // Find looks each piece up by object name, so a renamed widget fails here with its name before
  // any rectangle is compared.
  for (const auto& e : expected) {
    const QWidget* w = win.Find<QWidget>(e.name);
    ASSERT_NE(w, nullptr) << e.name;
    EXPECT_EQ(In(w, client), e.rect) << e.name;
  }
  const TileGrid* grid = win.w->tileGrid();
  // CellRect is in grid coordinates and is shifted by the grid's offset. Cells run row by row from
  // 1, 15 to a row. Cell 16 opens row 2 at (155, 22 + 23). Cell 225 is at (155 + 14*23, 22 +
  // 14*23) = (477, 344).
  EXPECT_EQ(grid->CellRect(16).translated(155, 22).topLeft(), QPoint(155, 45));
  EXPECT_EQ(grid->CellRect(225).translated(155, 22).topLeft(), QPoint(477, 344));
  EXPECT_EQ(win.w->windowTitle(), "SprungZib");
  EXPECT_FALSE(win.w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// Grabs the shown client area and samples fixed pixels: the ground in both margins, then the three
// bands of the frame's top edge (y 10 to 21) and bottom edge (y 367 to 378).
TEST(Layout, ColoursAndPicturesAsPainted) {
  Window win({MakeLevel({"Z#", ".O"})});
  win.w->show();
  const QImage img = win.w->centralWidget()->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(128, 64, 64));  // the ground
  EXPECT_EQ(img.pixelColor(515, 200), QColor(128, 64, 64));
  EXPECT_EQ(img.pixelColor(300, 11), QColor(255, 255, 255));   // top edge, outside in: white,
  EXPECT_EQ(img.pixelColor(300, 15), QColor(128, 0, 0));       // dark red,
  EXPECT_EQ(img.pixelColor(300, 21), QColor(128, 128, 128));   // grey
  EXPECT_EQ(img.pixelColor(300, 368), QColor(255, 255, 255));  // bottom edge, inside out
  EXPECT_EQ(img.pixelColor(300, 373), QColor(128, 0, 0));
  EXPECT_EQ(img.pixelColor(300, 378), QColor(128, 128, 128));
  // Each cell shows its sprite's picture exactly, pixel for pixel.
  const QImage zib = QImage(QStringLiteral(":/sprites/ZIBPIC.xpm")).convertToFormat(img.format());
  // Each sprite is converted to the grab's pixel format, so the equality below compares pixels in
  // one format.
  const QImage wall = QImage(QStringLiteral(":/sprites/WALL.xpm")).convertToFormat(img.format());
  const QImage hole = QImage(QStringLiteral(":/sprites/HOLE.xpm")).convertToFormat(img.format());
  // Row "Z#" fills the cells at x 155 and 178 of the first row. The hole in ".O" is the second
  // row's second cell, 23 pixels lower.
  EXPECT_EQ(img.copy(155, 22, 23, 23), zib);
  EXPECT_EQ(img.copy(178, 22, 23, 23), wall);
  EXPECT_EQ(img.copy(178, 45, 23, 23), hole);
}

// With writeBoard false the fixture writes no board file, so Start fails and the one fatal text is
// collected through the Options callback.
TEST(Layout, MissingBoardFileIsFatal000) {
  Window win({MakeLevel({"Z"})}, false);
  EXPECT_FALSE(win.created);
  EXPECT_EQ(win.fatals, QStringList{"Fatal Error #000.\nCannot find file SPRNGZIB.BRD"});
}

TEST(Layout, DamagedLevelIsFatalWithItsReason) {
  StoredLevel bad = MakeLevel({"Z"});
  // Writing 230 into square (2, 2) of the only level is what the loader reports as damage.
  bad.record.Board[SquareIndex(2, 2)] = 230;
  Window win({bad});
  EXPECT_FALSE(win.created);
  ASSERT_EQ(win.fatals.size(), 1);
  // startsWith is used because the message goes on after the square with the reason.
  EXPECT_TRUE(win.fatals[0].startsWith("Fatal Error #005.\nLevel 1 is damaged at square (2, 2)"))
      << win.fatals[0].toStdString();
  // The folder is the fixture's own temporary directory, so any INI in it could only have come
  // from this window.
  EXPECT_FALSE(QFile::exists(win.dir.filePath("SPRNGZIB.INI")));  // nothing had been played
}

// Captions are read as Qt stores them, with their & mnemonics; separators are written as "-".
TEST(Menus, CaptionsChecksAndShortcut) {
  Window win({MakeLevel({"Z"})});
  QStringList tops;
  for (QAction* a : win.w->menuBar()->actions()) tops << a->text();
  EXPECT_EQ(tops, (QStringList{"&File", "&Move", "&Options", "&View", "&Help"}));
  auto items = [&](const char* menu) {
    QStringList out;
    // Menus are looked up by object name, which differs from their captions.
    for (QAction* a : win.Find<QMenu>(menu)->actions()) out << (a->isSeparator() ? "-" : a->text());
    return out;
  };
  EXPECT_EQ(items("mnuFile"), (QStringList{"&GoTo Level", "&Edit Level...", "-", "&Open Board...", "Recent &Boards",
                                           "The Game's Own &Levels", "-", "E&xit"}));
  EXPECT_EQ(items("ViewMenu"),
            (QStringList{"Zoom &In", "Zoom &Out", "&Actual Size", "&Full Screen", "-", "&Move Counter"}));
  EXPECT_EQ(items("mnuOptions"), (QStringList{"&Beeps", "Sound &Effects", "&Comedic Sounds", "-", "&Preferences..."}));
  EXPECT_EQ(items("mnuHelp"), (QStringList{"&Contents", "&How To Play", "C&ommands", "-", "&About ZiB"}));
  EXPECT_EQ(win.Find<QAction>("mnuContents")->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_TRUE(win.Find<QAction>("mnuBeeps")->isChecked());
  EXPECT_FALSE(win.Find<QAction>("mnuSoundEffects")->isChecked());
  // Choosing another option moves the check; choosing the checked one clears them all.
  win.Find<QAction>("mnuComedicSounds")->trigger();
  // The three sound actions act as one choice held in soundOption(). Choosing Comedic Sounds while
  // Beeps is checked takes the check off Beeps.
  EXPECT_EQ(win.w->soundOption(), SoundOption::ComedicSounds);
  EXPECT_FALSE(win.Find<QAction>("mnuBeeps")->isChecked());
  win.Find<QAction>("mnuComedicSounds")->trigger();
  EXPECT_EQ(win.w->soundOption(), SoundOption::None);
  // Once the option is None, all three actions read unchecked.
  for (const char* n : {"mnuBeeps", "mnuSoundEffects", "mnuComedicSounds"})
    EXPECT_FALSE(win.Find<QAction>(n)->isChecked());
}

TEST(Keys, RoutingTable) {
  // RouteKey is tested alone, without a window. An arrow is swallowed on press and on an
  // auto-repeat release, and yields Release only on a real release. A keypad digit yields Press on
  // every press, repeats included, and is swallowed on release. Return, Enter, Tab, Backtab,
  // Shift, Control and Alt are swallowed; Meta is not.
  const struct {
    bool press;
    int key;
    Qt::KeyboardModifiers mods;
    bool repeat;
    KeyRoute::Kind kind;
    int code;
  } cases[] = {
      {true, Qt::Key_Right, Qt::NoModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Right, Qt::NoModifier, true, KeyRoute::Swallow, 0},
      {false, Qt::Key_Right, Qt::NoModifier, true, KeyRoute::Swallow, 0},
      {false, Qt::Key_Right, Qt::NoModifier, false, KeyRoute::Release, 39},
      {false, Qt::Key_Up, Qt::KeypadModifier, false, KeyRoute::Release, 38},  // keypad 8, Num Lock off
      {true, Qt::Key_8, Qt::KeypadModifier, false, KeyRoute::Press, 104},
      {true, Qt::Key_6, Qt::KeypadModifier, true, KeyRoute::Press, 102},
      {false, Qt::Key_6, Qt::KeypadModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_8, Qt::NoModifier, false, KeyRoute::Press, 56},
      {true, Qt::Key_O, Qt::ShiftModifier, false, KeyRoute::Press, 79},
      {true, Qt::Key_R, Qt::NoModifier, true, KeyRoute::Press, 82},
      {true, Qt::Key_Return, Qt::NoModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Enter, Qt::KeypadModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Tab, Qt::NoModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Backtab, Qt::ShiftModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Space, Qt::NoModifier, false, KeyRoute::Press, 32},
      {true, Qt::Key_Escape, Qt::NoModifier, false, KeyRoute::Press, 27},
      {true, Qt::Key_Shift, Qt::ShiftModifier, false, KeyRoute::Swallow, 0},  // a modifier begins a shortcut
      {true, Qt::Key_Control, Qt::ControlModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Alt, Qt::AltModifier, false, KeyRoute::Swallow, 0},
      {true, Qt::Key_Meta, Qt::MetaModifier, false, KeyRoute::Press, 91},
      {true, Qt::Key_Backspace, Qt::NoModifier, false, KeyRoute::Press, 8},     // when Undo is greyed out: cue 5
      {true, Qt::Key_Apostrophe, Qt::NoModifier, false, KeyRoute::Press, 255},  // not the right arrow
      {true, Qt::Key_ParenLeft, Qt::NoModifier, false, KeyRoute::Press, 255},   // not the down arrow
  };
  for (const auto& c : cases) {
    const KeyRoute r = RouteKey(c.press, c.key, c.mods, c.repeat);
    EXPECT_EQ(r.kind, c.kind) << std::hex << c.key;
    // Swallowed rows list code 0, and that code is not checked; only Press and Release routes have
    // their code compared.
    if (r.kind != KeyRoute::Swallow) {
      EXPECT_EQ(r.code, c.code) << std::hex << c.key;
    }
  }
}

// One synthetic key event with a chosen timestamp, so a test can replay exact press and release
// sequences.
struct KeyAt {
  QEvent::Type type;
  int key;
  quint64 time;
  bool autoRepeat = false;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};

TEST(Keys, ArrowsMoveOnReleaseKeypadOnPress) {
  Window win({MakeLevel({"Z...", "....", "...."}, 15, 15)});
  // Raw QKeyEvents go straight to the focus button, bypassing QTest, so a release and a press can
  // share one timestamp.
  auto send = [&](KeyAt k) {
    QKeyEvent e(k.type, k.key, k.mods, QString(), k.autoRepeat);
    e.setTimestamp(k.time);
    QApplication::sendEvent(win.FocusButton(), &e);
  };
  send(KeyAt{QEvent::KeyPress, Qt::Key_Right, 100});
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));  // held: nothing yet
  // X's auto-repeat: a release and a press with one time stamp, flagged or not.
  send(KeyAt{QEvent::KeyRelease, Qt::Key_Right, 600, true});
  send(KeyAt{QEvent::KeyPress, Qt::Key_Right, 600, true});
  // The second pair carries no auto-repeat flag; only its shared time, 640, marks it as a repeat.
  // After both pairs no release is pending and Zib has not moved.
  send(KeyAt{QEvent::KeyRelease, Qt::Key_Right, 640});
  send(KeyAt{QEvent::KeyPress, Qt::Key_Right, 640});
  EXPECT_FALSE(win.w->releasePending());
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  send(KeyAt{QEvent::KeyRelease, Qt::Key_Right, 900});  // the real release: one step
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  // The step comes only after the pending-release wait ends, so the test polls releasePending
  // before reading Zib.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->releasePending(); }, 5000));
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  // A new press right after a release is a new key: the release acts first.
  send(KeyAt{QEvent::KeyPress, Qt::Key_Right, 950});
  send(KeyAt{QEvent::KeyRelease, Qt::Key_Right, 990});
  // The Down press at 991, one millisecond after the Right release, makes that release act at
  // once: Zib is at (1, 3) before Down is released.
  send(KeyAt{QEvent::KeyPress, Qt::Key_Down, 991});
  EXPECT_EQ(win.Zib(), std::make_pair(1, 3));
  send(KeyAt{QEvent::KeyRelease, Qt::Key_Down, 995});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !win.w->releasePending(); }, 5000));
  EXPECT_EQ(win.Zib(), std::make_pair(2, 3));
  // Keypad keys with Num Lock act on each press, auto-repeats included.
  win.Press(Qt::Key_2, Qt::KeypadModifier);
  EXPECT_EQ(win.Zib(), std::make_pair(3, 3));
  // A flagged auto-repeat press of keypad 2 still moves one row, to (4, 3).
  send(KeyAt{QEvent::KeyPress, Qt::Key_2, 2000, true, Qt::KeypadModifier});
  EXPECT_EQ(win.Zib(), std::make_pair(4, 3));
  win.Tap(Qt::Key_R);  // restart
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  win.Tap(Qt::Key_O);
  // After O, SwitchMode reads 1, the value the SWMODE button gives in the panel test.
  EXPECT_EQ(win.w->game().SwitchMode, 1);
}

// Plays the same keys on the window and on an engine-only Play, and compares all 225 cells after
// each key. '>', '<' and '^' map to arrows; any other letter maps to Down.
TEST(Keys, CellsFollowTheEngine) {
  const StoredLevel lv = MakeLevel({"Z.B.#", ".S..O", "..C.."}, 20, 20);
  Window win({lv});
  Play engine(lv);
  for (char k : std::string(">>v<<^>>>>")) {
    const int qtKey = k == '>' ? Qt::Key_Right : k == '<' ? Qt::Key_Left : k == '^' ? Qt::Key_Up : Qt::Key_Down;
    win.Tap(qtKey);
    engine.Key(k);
    for (int cell = 1; cell <= 225; ++cell)
      ASSERT_EQ(win.w->tileGrid()->CellSprite(cell), engine.view.cell[cell]) << "cell " << cell << " after " << k;
  }
  // The LEVEL label shows the current level's number, 1 for the only level.
  EXPECT_EQ(win.Find<QLabel>("LEVEL")->text(), "1");
}

TEST(Waits, KeysAreDroppedAndClicksWaitForTheTurnsEnd) {
  Window win({MakeLevel({"ZO.", "..."})});
  win.w->show();
  bool checkedDuringWait = false;
  // The 300 ms single shot fires while Tap is inside Settle's wait loop, so its checks run during
  // the turn.
  QTimer::singleShot(300, [&] {
    EXPECT_TRUE(win.w->turnRunning());
    win.Press(Qt::Key_Down);  // dropped
    win.Release(Qt::Key_Down);
    // The click arrives mid-turn; the test expects it to be held, not lost.
    QTest::mousePress(win.Find<QPushButton>("SWMODE"), Qt::LeftButton);
    QTest::mouseRelease(win.Find<QPushButton>("SWMODE"), Qt::LeftButton);
    EXPECT_EQ(win.w->game().SwitchMode, 0);  // not in the middle of the turn
    checkedDuringWait = true;
  });
  QElapsedTimer clock;
  clock.start();
  win.Tap(Qt::Key_Right);  // into the hole: an 11-tick wait, then the level restarts
  // The turn lasts at least a second, which lets the 300 ms single shot land inside it.
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_TRUE(checkedDuringWait);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  EXPECT_EQ(win.w->game().SwitchMode, 1);  // the click ran once the turn had ended
  // After the held click has run, focus is back on the focus button, so later keys still reach the
  // game.
  EXPECT_EQ(QApplication::focusWidget(), win.FocusButton());
}

TEST(Panel, MousePressRunsTheCommandOnceAndKeepsTheKeyboard) {
  Window win({MakeLevel({"Z.."})});
  win.w->show();
  win.Tap(Qt::Key_Right);
  QTest::mousePress(win.Find<QPushButton>("Button1"), Qt::LeftButton);
  // Button1 acts on the press: Zib, at (1, 2) after the first tap, is already back at (1, 1)
  // before the release.
  EXPECT_EQ(win.Zib(), std::make_pair(1, 1));
  QTest::mouseRelease(win.Find<QPushButton>("Button1"), Qt::LeftButton);
  win.Tap(Qt::Key_Right);
  // The next arrow still moves Zib, so the click left the keyboard with the focus button.
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  QTest::mouseClick(win.Find<QPushButton>("SWMODE"), Qt::LeftButton);
  EXPECT_EQ(win.w->game().SwitchMode, 1);
}

TEST(Boxes, InformationAndAbout) {
  // Level 2's text is given with a carriage return, and the Information box shows it as a line
  // break.
  Window win({MakeLevel({"ZX"}), MakeLevel({"Z"}, 15, 15, 1, "Look\rout")});
  win.w->show();
  QStringList seen;
  QTimer poll;  // the dialogs come after the exit's short wait
  // Records each message box and the PSWDSHOW password box by title and text, then accepts it, so
  // the turn can finish and Tap's wait ends.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle() + ": " + box->text();
      box->accept();
    } else if (modal && modal->objectName() == "PSWDSHOW") {
      seen << modal->windowTitle() + ": " + modal->findChild<QLineEdit*>("Edit1")->text() + " " +
                  modal->findChild<QLineEdit*>("Edit2")->text();
      static_cast<QDialog*>(modal)->accept();
    }
  });
  poll.start(50);
  win.Tap(Qt::Key_Right);  // completes level 1: the password of level 2, then its message
  // Order counts: the password box for level 2 comes before that level's message.
  EXPECT_EQ(seen, (QStringList{"Password: 2 " + QString::fromStdString(LevelPassword(2)), "Information: Look\nout"}));
  EXPECT_EQ(win.w->game().LevelNumber, 2);

  AboutBox about(win.w.get());
  EXPECT_EQ(about.windowTitle(), "About SprungZib");
  // 443 by 336 is the box's size at factor 1.
  EXPECT_EQ(about.size(), QSize(443, 336));
  EXPECT_EQ(about.findChild<QLabel*>("Version")->text(), "v2.1  11-28-95");
  EXPECT_EQ(about.findChild<QLabel*>("Comments")->text(), "If you have comments or suggestions, let me know.");
  // Moving the box to (0, 0) first keeps the centring check from passing by chance.
  about.move(0, 0);
  CentreOverMainWindow(&about, win.w.get());
  const QRect m = win.w->frameGeometry();
  // The expected position is the centre of the two frame geometries, using integer division as the
  // call under test does.
  EXPECT_EQ(about.pos(), QPoint(m.left() + (m.width() - about.frameGeometry().width()) / 2,
                                m.top() + (m.height() - about.frameGeometry().height()) / 2));
}

}  // namespace
}  // namespace zib::test
