// The Go To Level and password dialogs, driven as a player drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "progress/password.h"
#include "rules/view.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

QString Pwd(int level) { return QString::fromStdString(LevelPassword(static_cast<std::uint8_t>(level))); }

struct GoToRun {
  QStringList boxes;       // every box shown, "caption: text"
  bool cancelled = false;  // the dialog had to be cancelled after an error
  QString reached;         // "You have reached level:"
  bool startedEmpty = false;
};

// Opens File > GoTo Level, types the entries, presses OK; after an error box, presses Cancel.
GoToRun GoTo(Window& win, const QString& level, const QString& password) {
  GoToRun run;
  bool typed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      run.boxes << box->windowTitle() + ": " + box->text();
      box->accept();
      return;
    }
    if (!modal || modal->objectName() != "PSWDGET") return;
    auto* edit1 = modal->findChild<QLineEdit*>("Edit1");
    auto* edit2 = modal->findChild<QLineEdit*>("Edit2");
    if (!typed) {
      if (!modal->isActiveWindow()) return;  // the dialog places the cursor when it is activated
      typed = true;
      run.reached = modal->findChild<QLabel*>("GOT2LEVEL")->text();
      run.startedEmpty = edit1->text().isEmpty() && edit2->text().isEmpty() && QApplication::focusWidget() == edit1;
      QTest::keyClicks(edit1, level);
      QTest::keyClicks(edit2, password);
      // Clicked from the event loop: an error box it opens must not block this timer's handler.
      QPushButton* ok = modal->findChild<QPushButton*>("BitBtn1");
      QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    } else {
      EXPECT_EQ(edit1->text(), level);  // the entries stay as typed
      run.cancelled = true;
      QTest::mouseClick(modal->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    }
  });
  poll.start(20);
  win.w->GoToLevelCommand();
  // Done once the dialog and every box it led to are closed (an information box of the jump too).
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return typed && !QApplication::activeModalWidget() && !win.w->turnRunning(); }, 10000));
  return run;
}

TEST(GoToDialog, EntriesAndTheirResults) {
  std::vector<StoredLevel> levels;
  for (int i = 1; i <= 20; ++i) levels.push_back(MakeLevel({"Z"}, 15, 15, i == 7 ? 1 : 0, "seven"));
  Window win(levels);
  win.w->show();
  const QString invalidLevel = "Error: Invalid Level.  Try Again.";
  const QString invalidPassword = "Error: Invalid Password.  Try Again.";
  const QString lucky = "Information: OK, you got lucky guessing that password.  I don't have that many levels!";
  const struct {
    QString level, password;
    int goesTo;  // 0: stays on the level it was on
    QStringList boxes;
  } cases[] = {
      {"3", "", 3, {}},
      {"5", "", 5, {}},
      {"   2", "", 2, {}},             // leading spaces are fine
      {"7", Pwd(7).toLower(), 7, {}},  // above the highest, password in lower case; no message
      {"6", "AA1110", 0, {invalidPassword}},
      {"abc", "", 0, {invalidLevel}},
      {"", "", 0, {invalidLevel}},
      {"4 ", "", 0, {invalidLevel}},  // a trailing space is not a number
      {"257", "", 1, {}},             // modulo 256
      {"0", "", 0, {"Error: There is no level 0.  Try Again."}},
      {"256", Pwd(0), 0, {"Error: There is no level 0.  Try Again."}},
      {"-1", Pwd(255), 0, {lucky}},  // 255, above the levels the file holds
      {"-1", "", 0, {invalidPassword}},
      {"21", Pwd(21), 0, {lucky}},
      {"21", Pwd(20), 0, {invalidPassword}},
      {"20", Pwd(20), 20, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(("'" + c.level + "' '" + c.password + "'").toStdString());
    win.w->scriptPlayer().Play(StartLevel(win.w->game(), 9, 5), {});
    const GoToRun run = GoTo(win, c.level, c.password);
    EXPECT_EQ(run.reached, "5");
    EXPECT_TRUE(run.startedEmpty);
    EXPECT_EQ(run.boxes, c.boxes);
    EXPECT_EQ(run.cancelled, c.boxes.size() == 1 && c.boxes[0].startsWith("Error"));
    EXPECT_EQ(win.w->game().LevelNumber, c.goesTo ? c.goesTo : 9);
    EXPECT_EQ(win.w->game().HighestLevel, 5);  // a jump never raises it
    EXPECT_EQ(win.Find<QLabel>("LEVEL")->text(), QString::number(win.w->game().LevelNumber));
  }
  EXPECT_TRUE(win.fatals.isEmpty());
}

TEST(PasswordDialog, ShowsTheReachedLevelCentred) {
  Window win({MakeLevel({"ZX"}), MakeLevel({"Z"}), MakeLevel({"Z"}), MakeLevel({"ZX"}), MakeLevel({"Z"})});
  win.w->show();
  win.w->scriptPlayer().Play(StartLevel(win.w->game(), 4, 4), {});
  QString shown;
  QPoint at, expected;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == "PSWDSHOW") {
      shown = modal->findChild<QLineEdit*>("Edit1")->text() + " " + modal->findChild<QLineEdit*>("Edit2")->text();
      const QRect m = win.w->frameGeometry();
      at = modal->pos();
      expected = {m.left() + (m.width() - modal->frameGeometry().width()) / 2,
                  m.top() + (m.height() - modal->frameGeometry().height()) / 2};
      QTest::keyClick(modal, Qt::Key_Return);
    }
  });
  poll.start(20);
  win.Tap(Qt::Key_Right);  // completes level 4
  EXPECT_EQ(shown, "5 " + Pwd(5));
  EXPECT_EQ(at, expected);
  EXPECT_EQ(win.w->game().LevelNumber, 5);
  EXPECT_EQ(win.w->game().HighestLevel, 5);
}

}  // namespace
}  // namespace zib::test
