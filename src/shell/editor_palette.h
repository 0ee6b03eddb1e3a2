// The editor's palette: a button for every square the level text names, the objects that rest
// on a square, the teleporter, the moving wall with its group and first direction, and the
// hero's start. It shows which tool is chosen; what the tool does to the board is the painter's.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "level/cells.h"
#include "shell/sprite_pixmaps.h"

class QComboBox;
class QSpinBox;
class QToolButton;

namespace zib {

// What a click on the board does.
struct EditTool {
  enum Kind { Square, Object, Teleporter, MovingWall, Hero } kind = Square;
  CellCode code = cell::Wall;  // the square, or the object resting on one
};

class EditorPalette : public QWidget {
  Q_OBJECT
 public:
  EditorPalette(const SpritePixmaps& pictures, int zoom, QWidget* parent);

  void Show(EditTool tool);  // checks the tool's button alone
  int wallGroup() const;     // 1 to 4
  Direction wallDirection() const;

 signals:
  void chosen(EditTool tool);

 private:
  QSpinBox* wallGroup_ = nullptr;
  QComboBox* wallDirection_ = nullptr;
  std::vector<std::pair<QToolButton*, EditTool>> buttons_;
};

}  // namespace zib
