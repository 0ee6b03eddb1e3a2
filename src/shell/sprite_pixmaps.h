// The pictures of the sprites and frame pieces, from the program's compiled-in resources.
#pragma once

#include <QPixmap>
#include <array>

#include "display/sprites.h"

namespace zib {

// Each picture is read on first use: the first frame needs only a few of them.
class SpritePixmaps {
 public:
  SpritePixmaps();
  const QPixmap& operator[](Sprite s) const;

 private:
  mutable std::array<QPixmap, SpriteCount> pixmaps_;
};

QPixmap FramePiece(const char* name);  // TLCorn, THoriz, ...
QPixmap ProgramIcon(int size = 32);

}  // namespace zib
