// The help window as a player meets it: every topic opened or followed lands with its heading at
// the top, Escape closes it, it opens at the game's zoom over the game's window, and the help file
// names every menu item and shortcut of the game and of the level editor.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "shell/editor_window.h"
#include "shell/help_viewer.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// Every topic of the help file, with its heading.
const struct Topic {
  int anchor;
  const char* heading;
} kTopics[] = {
    {101, "SprungZib Help: Contents"},
    {105, "How To Play"},
    {106, "Commands"},
    {110, "The Squares at a Glance"},
    {111, "Arrows, Holes and Bridges"},
    {112, "Pushing Blocks and Planks"},
    {113, "Carrying Things: Bombs, Switch Tools and the Detonator"},
    {114, "Security Cameras"},
    {115, "Teleporters and Moving Walls"},
    {116, "Dark Levels and Level Messages"},
    {117, "Passwords, Go To Level and Saving"},
    {118, "Sound Options"},
    {119, "Hints for Getting Unstuck"},
    {HelpViewer::EditorContext, "The Level Editor"},
    {121, "Undo, Hints and Solutions"},
    {122, "Boards of Your Own"},
    {123, "The Window's Size"},
};

QTextBlock Heading(const QTextDocument* doc, const QString& text) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() == 1 && b.text().trimmed() == text) return b;
  return {};
}

// Where the heading's first line is within the window: 0 at its very top.
int HeadingY(const QTextBrowser* browser, const QString& heading) {
  const QTextBlock block = Heading(browser->document(), heading);
  if (!block.isValid()) {
    ADD_FAILURE() << "no heading " << heading.toStdString();
    return -1000;
  }
  return browser->cursorRect(QTextCursor(block)).top();
}

// The text of a topic: from its heading to the next topic's.
QString TopicText(const QTextDocument* doc, const QString& heading) {
  const QTextBlock from = Heading(doc, heading);
  if (!from.isValid()) return {};
  QTextBlock to = from.next();
  while (to.isValid() && to.blockFormat().headingLevel() != 1) to = to.next();
  QTextCursor c(from);
  c.setPosition(to.isValid() ? to.position() : doc->characterCount() - 1, QTextCursor::KeepAnchor);
  return c.selectedText();
}

QString Caption(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

// Every caption and shortcut of a menu bar, submenus by their titles (their items are the
// player's files).
QStringList MenuWords(const QMenuBar* bar) {
  QStringList words;
  for (const QAction* top : bar->actions()) {
    words << Caption(top->text());
    for (const QAction* a : top->menu()->actions()) {
      if (a->isSeparator()) continue;
      // A caption may show a key handled elsewhere after a tab.
      words << Caption(a->text().section('\t', 0, 0));
      if (a->text().contains('\t')) words << a->text().section('\t', 1);
      for (const QKeySequence& k : a->shortcuts()) words << k.toString(QKeySequence::PortableText);
    }
  }
  return words;
}

TEST(Help, EveryTopicOpensWithItsHeadingAtTheTopAtAnyZoom) {
  HelpViewer help(ZIB_HELP_FILE);
  for (int k : {1, 2}) {
    help.SetZoom(k);
    for (const Topic& t : kTopics) {
      SCOPED_TRACE(testing::Message() << t.anchor << " at " << k << "x");
      help.Open(t.anchor);
      EXPECT_NEAR(HeadingY(help.browser(), t.heading), 0, 2);
    }
  }
  // A taller window keeps the topic where it was, the last one too.
  help.Open(123);
  help.resize(help.width() + 100, help.height() + 300);
  EXPECT_NEAR(HeadingY(help.browser(), "The Window's Size"), 0, 2);
  help.Open(105);
  help.resize(help.width() - 200, help.height());
  EXPECT_NEAR(HeadingY(help.browser(), "How To Play"), 0, 2);
}

TEST(Help, LinksLandWithTheirHeadingAtTheTopAndLeadToTopicsThatExist) {
  HelpViewer help(ZIB_HELP_FILE);
  help.Open(HelpViewer::ContentsContext);
  QTextBrowser* browser = help.browser();
  const QTextDocument* doc = browser->document();
  // Every internal link of the file leads somewhere.
  QStringList targets;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QString href = it.fragment().charFormat().anchorHref();
      if (href.startsWith('#') && !targets.contains(href.mid(1))) targets << href.mid(1);
    }
  EXPECT_GE(targets.size(), static_cast<qsizetype>(std::size(kTopics)) - 1);  // all but Contents, from Contents
  for (const QString& t : targets) EXPECT_TRUE(help.browser()->AnchorPosition(t).has_value()) << t.toStdString();

  // Clicked with the mouse, each link of the contents leads to its topic's heading.
  for (const Topic& t : kTopics) {
    if (t.anchor == HelpViewer::ContentsContext) continue;
    SCOPED_TRACE(t.anchor);
    help.Open(HelpViewer::ContentsContext);
    QTextCursor link = browser->document()->find(t.heading, 0, QTextDocument::FindCaseSensitively);
    ASSERT_FALSE(link.isNull());
    ASSERT_EQ(link.charFormat().anchorHref(), QStringLiteral("#%1").arg(t.anchor));
    link.setPosition(link.selectionStart());  // before its first letter
    browser->setTextCursor(link);
    browser->ensureCursorVisible();
    const QPoint at = browser->cursorRect(link).center() + QPoint(4, 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    EXPECT_NEAR(HeadingY(browser, t.heading), 0, 2);
  }
}

TEST(Help, EscapeAndCtrlWClose) {
  HelpViewer help(ZIB_HELP_FILE);
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    SCOPED_TRACE(key.toString().toStdString());
    help.Open(HelpViewer::HowToPlayContext);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    help.browser()->setFocus();
    QTest::keySequence(help.browser(), key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help.isVisible(); }, 5000));
  }
}

TEST(Help, OpensAtTheGamesZoomOverItsWindowWithinItsScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget game;
  game.setGeometry(area.x() + area.width() / 2 - 150, area.y() + area.height() / 2 - 100, 300, 200);
  game.show();
  HelpViewer help(ZIB_HELP_FILE);
  auto headingHeight = [&] {
    return help.browser()->cursorRect(QTextCursor(Heading(help.browser()->document(), "How To Play"))).height();
  };
  // The window's frame is known once it is shown; the centre may be off by that much before.
  auto frame = [&] { return help.frameGeometry().size() - help.size(); };
  auto offCentre = [&] { return (help.frameGeometry().center() - game.frameGeometry().center()).manhattanLength(); };
  help.PlaceBeside(&game);
  help.Open(HelpViewer::HowToPlayContext);
  EXPECT_EQ(help.size(), HelpViewer::SizeAt1x.boundedTo(area.size() - frame()));
  EXPECT_LE(offCentre(), frame().width() + frame().height());
  const qreal text1x = help.browser()->document()->defaultFont().pointSizeF();
  const int heading1x = headingHeight();

  // The text, not only the pictures, at the factor; the open window grows with it, on the screen.
  help.SetZoom(2);
  EXPECT_DOUBLE_EQ(help.browser()->document()->defaultFont().pointSizeF(), 2 * text1x);
  EXPECT_NEAR(headingHeight(), 2 * heading1x, heading1x / 4);
  EXPECT_EQ(help.size(), (HelpViewer::SizeAt1x * 2).boundedTo(area.size() - frame()));
  EXPECT_TRUE(area.contains(help.frameGeometry())) << help.frameGeometry().x() << "," << help.frameGeometry().y();
  EXPECT_NEAR(HeadingY(help.browser(), "How To Play"), 0, 2);  // the topic read stays in view

  // Over a game in the screen's corner it is kept whole within the screen.
  help.close();
  game.move(area.topLeft());
  help.SetZoom(1);
  help.PlaceBeside(&game);
  help.Open(HelpViewer::ContentsContext);
  EXPECT_TRUE(area.contains(help.frameGeometry()));
  EXPECT_EQ(help.size(), HelpViewer::SizeAt1x.boundedTo(area.size() - frame()));
  // Shown again over a game in the middle, now that its frame is known, exactly centred.
  help.close();
  game.move(area.center() - QPoint(150, 100));
  help.PlaceBeside(&game);
  help.Open(HelpViewer::ContentsContext);
  EXPECT_LE(offCentre(), 1);
}

// The menus as the game and the editor build them, each caption and shortcut found in the topic
// that describes them.
TEST(Help, CommandsNameEveryMenuItemAndShortcutOfTheGame) {
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  const QStringList words = MenuWords(win.w->menuBar());
  for (const char* sure : {"Edit Level...", "Show Solution", "Actual Size", "Ctrl+Shift+Z", "Backspace", "F1"})
    ASSERT_TRUE(words.contains(sure)) << sure;
  HelpViewer help(ZIB_HELP_FILE);
  help.Open(HelpViewer::CommandsContext);
  const QString text = TopicText(help.browser()->document(), "Commands");
  for (const QString& w : words) EXPECT_TRUE(text.contains(w)) << w.toStdString();
}

TEST(Help, TheEditorTopicNamesEveryMenuItemAndShortcutOfTheEditor) {
  EditorWindow editor(EditorWindow::Options{});
  const QStringList words = MenuWords(editor.menuBar());
  for (const char* sure : {"Build Board File...", "Prove", "F5", "Ctrl+B"}) ASSERT_TRUE(words.contains(sure)) << sure;
  HelpViewer help(ZIB_HELP_FILE);
  help.Open(HelpViewer::EditorContext);
  EXPECT_NEAR(HeadingY(help.browser(), "The Level Editor"), 0, 2);
  const QString text = TopicText(help.browser()->document(), "The Level Editor");
  for (const QString& w : words) EXPECT_TRUE(text.contains(w)) << w.toStdString();
}

}  // namespace
}  // namespace zib::test

namespace zib::test {
namespace {

// The game's help comes up at its zoom over its window, and closing the game closes the help
// and ends the program: the game never outlives its window.
TEST(Help, ClosingTheGameClosesItsHelpAndEndsTheProgram) {
  int ended = -1;
  Window win({MakeLevel({"Z"})}, true, {}, [&](MainWindow::Options& o) {
    o.screenArea = QRect(0, 0, 1920, 1080);
    o.quit = [&](int status) { ended = status; };
  });
  win.w->show();
  win.w->SetZoom(2);
  win.w->OpenHelp(HelpViewer::CommandsContext);
  HelpViewer* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = qobject_cast<HelpViewer*>(w); h && h->isVisible()) help = h;
  ASSERT_TRUE(help);
  EXPECT_EQ(help->size(),
            (HelpViewer::SizeAt1x * 2).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size()))
      << "at the game's zoom";
  EXPECT_TRUE(win.w->close());
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace zib::test
