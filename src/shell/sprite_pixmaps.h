// The pictures of the sprites and frame pieces, from the program's compiled-in resources.
#pragma once

#include <QPixmap>
#include <array>

#include "display/sprites.h"

namespace zib {

class SpritePixmaps {
 public:
  SpritePixmaps();
  const QPixmap& operator[](Sprite s) const { return pixmaps_[static_cast<std::size_t>(s)]; }

 private:
  std::array<QPixmap, SpriteCount> pixmaps_;
};

QPixmap FramePiece(const char* name);  // TLCorn, THoriz, ...
QPixmap ProgramIcon(int size = 32);

}  // namespace zib
