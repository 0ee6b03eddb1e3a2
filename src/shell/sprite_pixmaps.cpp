/*
 * Loads pictures from the compiled-in resources. Sprites go through a per-instance cache that
 * reads each picture on its first use; frame pieces and the program icon are read anew on each
 * call.
 */
#include "shell/sprite_pixmaps.h"

#include <QString>

// The pictures are compiled into a static library: their resource must be registered by hand.
static void InitSpriteResources() { Q_INIT_RESOURCE(sprites); }

namespace zib {

SpritePixmaps::SpritePixmaps() { InitSpriteResources(); }

// Const, yet it fills the mutable cache. A picture that failed to load stays null and is tried
// again at its next use.
const QPixmap& SpritePixmaps::operator[](Sprite s) const {
  QPixmap& pixmap = pixmaps_[static_cast<std::size_t>(s)];
  if (pixmap.isNull()) {
    const auto name = SpriteName(s);
    pixmap = QPixmap(QStringLiteral(":/sprites/") +
                     QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(".xpm"));
  }
  return pixmap;
}

QPixmap FramePiece(const char* name) {
  return QPixmap(QStringLiteral(":/frame/") + QString::fromLatin1(name) + QStringLiteral(".xpm"));
}

// Example: size 32 gives the plain sprungzib.xpm, while 16 gives sprungzib-16.xpm.
QPixmap ProgramIcon(int size) {
  return QPixmap(size == 32 ? QStringLiteral(":/icon/sprungzib.xpm")
                            : QStringLiteral(":/icon/sprungzib-%1.xpm").arg(size));
}

}  // namespace zib
