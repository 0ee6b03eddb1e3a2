// Whole-window zoom by whole factors: the window's widgets, fonts and pictures at k times their
// size, pictures by repeating pixels, text drawn at the larger size.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QPainter;

namespace zib {

inline constexpr int MinZoom = 1;
inline constexpr int MaxZoom = 4;
// The window at 1x, menu bar included.
inline constexpr QSize WindowAt1x{522, 408};

// The largest factor whose window fits in `share` (0 to 1) of the available area; at least 1.
int LargestZoomWithin(QSize available, double share = 1.0);
// What a first start chooses: the largest factor that fits within 80 % of the available area.
inline int FirstZoom(QSize available) { return LargestZoomWithin(available, 0.8); }

// Sets every widget of the tree (root included) to k times the size it was laid out at:
// geometry, fixed sizes, fonts set on the widget, frame lines, button icons and label pictures.
// The sizes at 1x are remembered on the first call, so factors may be changed back and forth.
void ApplyZoom(QWidget* root, int k);

// A picture k times as large, by repeating pixels.
QPixmap ScalePixels(const QPixmap& picture, int k);

// Draws `image` stretched over `target` (logical pixels) by repeating pixels at the device's
// own resolution: crisp at any factor and any desktop scale.
void DrawPixels(QPainter& painter, const QRect& target, const QImage& image);

// A picture that fills the widget by repeating its pixels (the frame pieces).
class PixelPicture : public QWidget {
 public:
  PixelPicture(const QImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace zib
