#include "shell/tile_grid.h"

#include <QPaintEvent>
#include <QPainter>

namespace zib {

TileGrid::TileGrid(const SpritePixmaps& pictures, QWidget* parent) : QWidget(parent), pictures_(pictures) {
  cells_.fill(Sprite::BLANK);
  setObjectName(QStringLiteral("TileGrid"));
  setFixedSize(15 * Cell, 15 * Cell);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TileGrid::CellRect(int cell) const {
  const int k = cell - 1;
  return {(k % 15) * Cell, (k / 15) * Cell, Cell, Cell};
}

void TileGrid::SetCell(int cell, Sprite sprite) {
  if (cell < 1 || cell > 225) return;
  auto& slot = cells_[static_cast<std::size_t>(cell - 1)];
  if (slot == sprite) return;
  slot = sprite;
  update(CellRect(cell));
}

void TileGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  for (int cell = 1; cell <= 225; ++cell) {
    const QRect r = CellRect(cell);
    if (event->rect().intersects(r)) p.drawPixmap(r.topLeft(), pictures_[cells_[static_cast<std::size_t>(cell - 1)]]);
  }
}

}  // namespace zib
