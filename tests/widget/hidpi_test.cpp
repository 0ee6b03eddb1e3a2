// A desktop scaled to 150 %: the view is still drawn at whole device pixels by repeating pixels,
// with no blurred edges. (The test's process runs with QT_SCALE_FACTOR=1.5.)
#include <gtest/gtest.h>

#include <QSet>

#include "shell/tile_grid.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

TEST(HighDensity, TheViewIsSharpAtAFractionalDesktopScale) {
  Window win({MakeLevel({"Z#B", ".OS", "..C", "X|-"})}, true, {},
             [](MainWindow::Options& o) { o.screenArea = QRect(0, 0, 3840, 2160); });
  win.w->show();
  TileGrid* grid = win.w->tileGrid();
  ASSERT_EQ(grid->devicePixelRatioF(), 1.5);
  const QImage picture = grid->Picture().convertToFormat(QImage::Format_RGB32);
  QSet<QRgb> palette;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) palette.insert(picture.pixel(x, y));
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    win.w->SetZoom(k);
    const QImage shown = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize device(qRound(345 * k * 1.5), qRound(345 * k * 1.5));
    ASSERT_EQ(shown.size(), device);
    int blended = 0;  // colours that no sprite has: the mark of smoothing
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) blended += !palette.contains(shown.pixel(x, y));
    EXPECT_EQ(blended, 0);
    EXPECT_EQ(shown, picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
}

}  // namespace
}  // namespace zib::test
