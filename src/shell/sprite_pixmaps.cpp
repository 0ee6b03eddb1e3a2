#include "shell/sprite_pixmaps.h"

#include <QString>

// The pictures are compiled into a static library: their resource must be registered by hand.
static void InitSpriteResources() { Q_INIT_RESOURCE(sprites); }

namespace zib {

SpritePixmaps::SpritePixmaps() {
  InitSpriteResources();
  for (int i = 0; i < SpriteCount; ++i) {
    const auto name = SpriteName(static_cast<Sprite>(i));
    pixmaps_[static_cast<std::size_t>(i)] =
        QPixmap(QStringLiteral(":/sprites/") + QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
                QStringLiteral(".xpm"));
  }
}

QPixmap FramePiece(const char* name) {
  return QPixmap(QStringLiteral(":/frame/") + QString::fromLatin1(name) + QStringLiteral(".xpm"));
}

QPixmap ProgramIcon(int size) {
  return QPixmap(size == 32 ? QStringLiteral(":/icon/sprungzib.xpm")
                            : QStringLiteral(":/icon/sprungzib-%1.xpm").arg(size));
}

}  // namespace zib
