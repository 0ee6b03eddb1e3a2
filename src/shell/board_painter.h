// What the mouse does on the editor's board with the palette's tool: paints squares (a drag makes
// one step of the history), rests objects on them, places moving walls and the hero's start,
// leads a teleporter to the square chosen next, clears a square with the right button, and says
// what lies under the mouse.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

#include "shell/editor_palette.h"

namespace zib {

class BoardView;
class LevelSet;

class BoardPainter : public QObject {
  Q_OBJECT
 public:
  BoardPainter(LevelSet& set, BoardView* board, const EditorPalette* palette, QObject* parent);

  void SetTool(EditTool tool);
  // Forgets a teleporter's square chosen and the board's marks, as another level comes to edit.
  void Reset();
  // Escape: a teleporter's square chosen is given up; false when none was.
  bool CancelTeleporter();

 signals:
  void edited();
  void status(const QString& text);

 private:
  void Press(int row, int col, Qt::MouseButton button);
  void Drag(int row, int col);
  void Apply(int row, int col);
  void Hover(int row, int col);
  void PickTeleporter(int row, int col);

  LevelSet& set_;
  BoardView* board_;
  const EditorPalette* palette_;
  EditTool tool_;
  std::optional<std::pair<int, int>> teleporterFrom_;  // the teleporter tool's chosen square
};

}  // namespace zib
