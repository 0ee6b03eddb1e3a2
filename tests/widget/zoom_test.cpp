// The window at 1x to 4x: pictures by repeated pixels, text and controls at the larger size,
// the first start's choice, and the factor kept in the settings file.
#include "shell/zoom.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>

#include "progress/settings.h"
#include "shell/about_box.h"
#include "shell/help_viewer.h"
#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

// On this area the first start picks factor 4, so SetZoom can reach every tested factor.
const QRect kLargeScreen(0, 0, 3840, 2160);

// Returns a configure hook for the fixture that sets the screen area the window sizes itself
// against.
auto OnScreen(QRect area) {
  return [area](MainWindow::Options& o) { o.screenArea = area; };
}

TEST(Zoom, FirstStartChoosesTheLargestFactorWithinFourFifthsOfTheScreen) {
  const struct {
    QSize screen;
    int zoom;
  } cases[] = {
      {{800, 600}, 1},   {{1024, 768}, 1},  {{1366, 768}, 1},  {{1920, 1080}, 2},
      {{2560, 1440}, 2}, {{2880, 1800}, 3}, {{3840, 2160}, 4}, {{7680, 4320}, 4},
  };
  for (const auto& c : cases) {
    // Each screen is checked twice: once through the pure function, and once through a window
    // started on it.
    EXPECT_EQ(FirstZoom(c.screen), c.zoom) << c.screen.width() << "x" << c.screen.height();
    Window win({MakeLevel({"Z"})}, true, {}, OnScreen(QRect(QPoint(0, 0), c.screen)));
    EXPECT_EQ(win.w->zoom(), c.zoom);
  }
}

// The frame and the view, as the window shows them.
QImage BoardArea(Window& win) {
  // Copies the frame and grid square, 369 pixels at (143, 10) at 1x, scaled by the current factor
  // and converted to RGB32 so comparisons do not depend on the grab's format.
  const int k = win.w->zoom();
  return win.w->centralWidget()
      ->grab()
      .toImage()
      .copy(143 * k, 10 * k, 369 * k, 369 * k)
      .convertToFormat(QImage::Format_RGB32);
}

TEST(Zoom, TheBoardAreaIsTheSamePicturesWithEveryPixelRepeated) {
  Window win({MakeLevel({"Z#B", ".OS", "..C"})}, true, {}, OnScreen(kLargeScreen));
  win.w->show();
  // The window starts at 4 on this screen, so the reference picture is taken after an explicit
  // return to 1x.
  win.w->SetZoom(1);
  const QImage at1 = BoardArea(win);
  for (int k : {2, 3}) {
    win.w->SetZoom(k);
    ASSERT_EQ(win.w->zoom(), k);
    EXPECT_EQ(win.w->centralWidget()->size(), QSize(522, 389) * k);
    // FastTransformation scales nearest-neighbour, turning each 1x pixel into a k by k block; the
    // zoomed board must match that exactly.
    EXPECT_EQ(BoardArea(win), at1.scaled(at1.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation)) << k << "x";
  }
  // A move at 3x paints its cells the same way.
  win.Tap(Qt::Key_Down);
  const QImage moved3 = BoardArea(win);
  win.w->SetZoom(1);
  const QImage moved1 = BoardArea(win);
  // Confirms the move changed the picture, so the next comparison is not of two identical boards.
  EXPECT_NE(moved1, at1);
  EXPECT_EQ(moved3, moved1.scaled(moved1.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

TEST(Zoom, PanelTextAndDialogsGrowWithTheFactor) {
  Window win({MakeLevel({"Z"})}, true, {}, OnScreen(kLargeScreen));
  // Infers the menu font's 1x point size by dividing by the starting factor, 4 here; rounding
  // absorbs fractional sizes.
  const int menuPoints1 = qRound(win.w->menuBar()->font().pointSizeF() / win.w->zoom());
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    win.w->SetZoom(k);
    const QWidget* client = win.w->centralWidget();
    auto at = [&](const char* name) {
      const QWidget* w = win.Find<QWidget>(name);
      return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
    };
    EXPECT_EQ(at("Panel1"), QRect(QPoint(10, 10) * k, QSize(123, 369) * k));
    EXPECT_EQ(at("Button1"), QRect(QPoint(20, 322) * k, QSize(100, 40) * k));
    EXPECT_EQ(at("LEVEL"), QRect(QPoint(40, 202) * k, QSize(60, 40) * k));
    EXPECT_EQ(win.Find<QLabel>("LEVEL")->font().pixelSize(), 27 * k);
    EXPECT_EQ(win.Find<QPushButton>("Button1")->font().pixelSize(), 17 * k);
    EXPECT_EQ(win.Find<QPushButton>("SWMODE")->iconSize(), QSize(70, 30) * k);
    EXPECT_EQ(win.Find<QFrame>("Panel1")->lineWidth(), 3 * k);
    EXPECT_EQ(qRound(win.w->menuBar()->font().pointSizeF()), menuPoints1 * k);

    // Dialogs at this factor.
    AboutBox about(win.w.get());
    // ApplyZoom scales a dialog built at 1x, here from 443 by 336.
    ApplyZoom(&about, k);
    EXPECT_EQ(about.size(), QSize(443, 336) * k);
  }
  // Zoom Out and Actual Size are the menu's, with the shortcuts players expect.
  EXPECT_EQ(win.Find<QAction>("ZoomIn")->shortcuts().size(), 2);
  EXPECT_EQ(win.Find<QAction>("ZoomOut")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  win.Find<QAction>("ActualSize")->trigger();
  EXPECT_EQ(win.w->zoom(), 1);
  // At 1x there is no smaller factor, so Zoom Out is disabled.
  EXPECT_FALSE(win.Find<QAction>("ZoomOut")->isEnabled());
}

// Every box the game opens comes up at the game's factor: its text, its icon, its size.
TEST(Zoom, BoxesComeUpAtTheGamesFactor) {
  Window win({MakeLevel({"Z.X"}), MakeLevel({"Z"})}, true, {}, OnScreen(kLargeScreen));
  win.w->show();
  win.w->SetZoom(2);
  // Base application point size, taken at 2x; each box is expected at twice this size.
  const qreal text1 = QApplication::font().pointSizeF();
  const struct {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"Records", [&] { win.w->RecordsCommand(); }},
      {"HintAnswer", [&] { win.w->Tell("nothing to say"); }},
      {"StuckBox", [&] { win.w->OfferUndo(2, [] {}); }},
      {"OpenBoardDialog", [&] { win.w->OpenBoardCommand(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    QWidget* box = nullptr;
    // Some boxes open through a modal loop after the call returns, so the test polls for the
    // active modal widget and keeps it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()); }, 10000));
    EXPECT_EQ(box->objectName(), c.name);
    EXPECT_EQ(box->font().pointSizeF(), 2 * text1);
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      const int side = message->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, message);
      // A message box's icon must be the style's icon side times the factor, measured in
      // device-independent pixels.
      EXPECT_EQ(message->iconPixmap().deviceIndependentSize().toSize(), QSize(side, side) * 2);
    }
    // Each box is rejected, and the test waits until no modal widget remains, so the next case
    // cannot find the previous box.
    static_cast<QDialog*>(box)->reject();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000));
  }
}

TEST(Zoom, ZoomInStopsWhereTheWindowStillFits) {
  Window win({MakeLevel({"Z"})}, true, {}, OnScreen(QRect(0, 0, 1700, 1300)));  // 3x needs 1566 x 1224
  win.w->SetZoom(1);
  win.Find<QAction>("ZoomIn")->trigger();
  // Two triggers go from 1 to 2 to 3; 4x would not fit the 1700 by 1300 area.
  win.Find<QAction>("ZoomIn")->trigger();
  EXPECT_EQ(win.w->zoom(), 3);
  EXPECT_FALSE(win.Find<QAction>("ZoomIn")->isEnabled());
  // A further trigger leaves the factor at 3.
  win.Find<QAction>("ZoomIn")->trigger();
  EXPECT_EQ(win.w->zoom(), 3);
}

TEST(Zoom, TheHelpShowsTheGamesOwnPicturesAtTheFactor) {
  HelpViewer help(ZIB_HELP_FILE);
  // Help page 110 names the game's sprites through the sprite: URL scheme, which the viewer
  // resolves itself.
  help.Open(110);
  const QString html = help.browser()->toHtml();
  for (const char* sprite : {"WALL", "ARROWUP", "HOLE", "CAMERA", "EXIT", "DARK"})
    EXPECT_TRUE(html.contains(QStringLiteral("sprite:") + sprite)) << sprite;
  const QImage wall = QImage(QStringLiteral(":/sprites/WALL.xpm"));
  for (int k : {1, 2, 3}) {
    help.SetZoom(k);
    // The viewer serves a sprite scaled nearest-neighbour by its own factor, set separately from
    // the main window's.
    const QImage shown =
        help.browser()->loadResource(QTextDocument::ImageResource, QUrl("sprite:WALL")).value<QImage>();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              wall.scaled(wall.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .convertToFormat(QImage::Format_RGB32));
  }
  // Nothing but the game's sprites comes from that scheme.
  EXPECT_TRUE(help.browser()
                  ->loadResource(QTextDocument::ImageResource, QUrl("sprite:../../etc/passwd"))
                  .value<QImage>()
                  .isNull());
}

TEST(Zoom, TheFactorIsKeptInItsOwnSection) {
  Window win({MakeLevel({"Z"})}, true, {}, OnScreen(kLargeScreen));
  EXPECT_EQ(win.w->zoom(), 4);  // first start
  win.w->show();
  win.w->SetZoom(2);
  // Closing the window writes the settings file into the fixture's folder.
  EXPECT_TRUE(win.w->close());
  QFile f(win.dir.filePath("SPRNGZIB.INI"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  // Accepts either CRLF or LF after the section header.
  EXPECT_TRUE(text.contains(QRegularExpression("\\[VIEW\\]\r?\nZoom=2"))) << text.toStdString();
  EXPECT_TRUE(text.contains("[BOARD]")) << text.toStdString();
  // Reading the file back through LoadSettings gives the same factor as the raw text.
  EXPECT_EQ(LoadSettings(win.dir.filePath("SPRNGZIB.INI").toStdString(), 1).Zoom, 2);
}

}  // namespace
}  // namespace zib::test
