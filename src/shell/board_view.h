// The editor's picture of a whole board: every square with the game's own sprites, marks for
// what the game does not show (hidden items, teleporters, moving walls, objects on squares), the
// hero, the view's frame, the faults, and a selected teleporter's way. It only draws and reports
// where the mouse is; the editor window decides what a click does.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "authoring/level_edit.h"
#include "shell/sprite_pixmaps.h"

namespace zib {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  BoardView(const SpritePixmaps& pictures, QWidget* parent);

  void SetLevel(const EditedLevel& level, const std::vector<EditFault>& faults);
  void SetZoom(int k);
  // The selected square (a teleporter shows an arrow to where it leads), and the squares to mark
  // as choices (the destinations a teleporter can have).
  void SetSelected(std::optional<std::pair<int, int>> square);
  void SetChoices(std::vector<std::pair<int, int>> squares);

  QRect SquareRect(int row, int col) const;
  std::optional<std::pair<int, int>> SquareAt(QPoint p) const;

 signals:
  // A button went down on a square, the mouse moved onto another with it held, it came up.
  void pressed(int row, int col, Qt::MouseButton button);
  void dragged(int row, int col);
  void released();
  void hovered(int row, int col);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int Side() const;
  void DrawSquare(QPainter& p, int row, int col) const;

  const SpritePixmaps& pictures_;
  EditedLevel level_;
  std::vector<EditFault> faults_;
  std::optional<std::pair<int, int>> selected_;
  std::vector<std::pair<int, int>> choices_;
  std::optional<std::pair<int, int>> last_;  // the square of the drag so far
  bool down_ = false;
  int zoom_ = 1;
};

}  // namespace zib
