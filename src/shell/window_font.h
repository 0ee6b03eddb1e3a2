// The one typeface of the window, its dialogs and the About box, at a size in pixels.
#pragma once

#include <QFont>

namespace zib {

inline QFont WindowFont(int px, bool bold = false, bool underline = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

}  // namespace zib
