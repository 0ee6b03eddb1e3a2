/*
 * Paints the view's cells from the sprite each cell was last given, cells numbered from 1 row by
 * row. At 1x each cell's pixmap goes straight to the widget. When the view is magnified, by the
 * window's zoom or by a desktop scale, the cells are first composed into a 1x image, which SetCell
 * keeps current once it exists, and the part asked for is enlarged by repeating pixels.
 */
#include "shell/tile_grid.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "rules/script.h"
#include "shell/zoom.h"

namespace zib {

// The fixed size is the 1x size; ApplyZoom multiplies it along with the window.
TileGrid::TileGrid(const SpritePixmaps& pictures, QWidget* parent) : QWidget(parent), pictures_(pictures) {
  cells_.fill(Sprite::BLANK);
  setObjectName(QStringLiteral("TileGrid"));
  setFixedSize(ViewSide * Cell, ViewSide * Cell);
  // Every paint covers every pixel asked for, so the background need not be cleared first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TileGrid::Magnified() const { return zoom_ != 1 || devicePixelRatioF() != 1.0; }

// Built on the first call from the cells as they stand; from then on SetCell draws each change
// into it.
const QImage& TileGrid::Picture() {
  if (picture_.isNull()) {
    picture_ = QImage(ViewSide * Cell, ViewSide * Cell, QImage::Format_RGB32);
    QPainter p(&picture_);
    for (int cell = 1; cell <= ViewCellCount; ++cell) {
      const int i = cell - 1;
      p.drawPixmap((i % ViewSide) * Cell, (i / ViewSide) * Cell, pictures_[cells_[static_cast<std::size_t>(i)]]);
    }
  }
  return picture_;
}

QRect TileGrid::CellRect(int cell) const {
  // Example: cell 17 at zoom 2 has i 16, side 46, column 1 and row 1, giving (46, 46, 46, 46).
  const int i = cell - 1, side = Cell * zoom_;
  return {(i % ViewSide) * side, (i / ViewSide) * side, side, side};
}

void TileGrid::SetZoom(int k) {
  zoom_ = k;
  update();
}

void TileGrid::SetCell(int cell, Sprite sprite) {
  if (cell < 1 || cell > ViewCellCount) return;
  auto& slot = cells_[static_cast<std::size_t>(cell - 1)];
  // The same sprite again neither redraws nor repaints.
  if (slot == sprite) return;
  slot = sprite;
  // An image not built yet needs nothing: Picture makes it whole from cells_.
  if (!picture_.isNull()) {
    const int i = cell - 1;
    QPainter p(&picture_);
    p.drawPixmap((i % ViewSide) * Cell, (i / ViewSide) * Cell, pictures_[sprite]);
  }
  update(CellRect(cell));
}

void TileGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (!Magnified()) {
    for (int cell = 1; cell <= ViewCellCount; ++cell) {
      const QRect r = CellRect(cell);
      if (event->rect().intersects(r)) p.drawPixmap(r.topLeft(), pictures_[cells_[static_cast<std::size_t>(cell - 1)]]);
    }
    return;
  }
  const QImage& picture = Picture();
  const qreal dpr = devicePixelRatioF();
  if (dpr != std::floor(dpr)) {  // a fractional desktop scale: the whole view in one go keeps cells even
    DrawPixels(p, rect(), picture);
    return;
  }
  // Only the part asked for: the pixels of the picture that cover it, k times as large.
  const QRect r = event->rect();
  // The asked rect is widened to whole picture pixels. Example at zoom 3: x 70 to 137 maps to
  // picture columns 23 to 45, drawn back over 69 to 137.
  const QRect source(QPoint(r.left() / zoom_, r.top() / zoom_), QPoint(r.right() / zoom_, r.bottom() / zoom_));
  DrawPixels(p, QRect(source.topLeft() * zoom_, source.size() * zoom_), picture.copy(source));
}

}  // namespace zib
