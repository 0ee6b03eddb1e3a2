// The 15 by 15 view cells, painted as one widget: each cell shows the picture it was last given,
// at the window's zoom, by repeating pixels.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "shell/sprite_pixmaps.h"

namespace zib {

class TileGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int Cell = 23;  // at 1x
  TileGrid(const SpritePixmaps& pictures, QWidget* parent);
  void SetCell(int cell, Sprite sprite);  // cell 1..225
  Sprite CellSprite(int cell) const { return cells_[static_cast<std::size_t>(cell - 1)]; }
  QRect CellRect(int cell) const;  // at the zoom
  void SetZoom(int k);             // the widget's size follows the window's zoom; this sets the pictures'
  // The view at 1x, one pixel per picture pixel.
  const QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SpritePixmaps& pictures_;
  std::array<Sprite, 225> cells_;
  // Kept only where the view is drawn larger than 1x; at 1x the cells are painted as they are.
  QImage picture_;
  bool Magnified() const;
  int zoom_ = 1;
};

}  // namespace zib
