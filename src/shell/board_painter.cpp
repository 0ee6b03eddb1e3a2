/*
 * Turns the board view's mouse signals into edits through the level set's editor, according to the
 * current tool, and reports each change with edited and a hint with status. A left press begins a
 * stroke, drags apply painting tools to each square passed, and the view's release ends the
 * stroke; the right button paints floor. The teleporter tool instead takes two clicks, keeping the
 * first square in teleporterFrom_ and marking on the view every square a teleporter can lead to
 * until the second.
 */
#include "shell/board_painter.h"

#include <algorithm>
#include <vector>

#include "authoring/level_set.h"
#include "level/destinations.h"
#include "shell/board_view.h"

namespace zib {
namespace {

// Every square some teleporter leads to: the choices of a teleporter's destination.
std::vector<std::pair<int, int>> Destinations(const LevelRecord& r) {
  std::vector<std::pair<int, int>> out;
  for (int c = cell::TeleporterFirst; c <= cell::TeleporterLast; ++c) {
    const std::pair<int, int> to(TeleportRow(static_cast<CellCode>(c)), TeleportCol(static_cast<CellCode>(c)));
    // A destination past the level's rows or columns cannot be clicked on this level, and each
    // square is offered once.
    if (to.first <= r.RowCount && to.second <= r.ColCount && std::find(out.begin(), out.end(), to) == out.end())
      out.push_back(to);
  }
  return out;
}

}  // namespace

BoardPainter::BoardPainter(LevelSet& set, BoardView* board, const EditorPalette* palette, QObject* parent)
    : QObject(parent), set_(set), board_(board), palette_(palette) {
  connect(board_, &BoardView::pressed, this, &BoardPainter::Press);
  connect(board_, &BoardView::dragged, this, &BoardPainter::Drag);
  connect(board_, &BoardView::released, this, [this] {
    // Every release ends the stroke, so a press and its whole drag form one step of the history.
    set_.editor().EndStroke();
    emit edited();
  });
  connect(board_, &BoardView::hovered, this, &BoardPainter::Hover);
}

void BoardPainter::SetTool(EditTool tool) {
  tool_ = tool;
  // A new tool drops any half-chosen teleporter and its marks on the board.
  Reset();
  emit status(tool.kind == EditTool::Teleporter ? tr("Click the teleporter's square.") : QString());
}

void BoardPainter::Reset() {
  teleporterFrom_.reset();
  board_->SetChoices({});
  board_->SetSelected(std::nullopt);
}

bool BoardPainter::CancelTeleporter() {
  if (!teleporterFrom_) return false;
  Reset();
  emit status(tr("Click the teleporter's square."));
  return true;
}

void BoardPainter::Press(int row, int col, Qt::MouseButton button) {
  LevelEditor& ed = set_.editor();
  if (button == Qt::RightButton) {  // the right button clears a square to floor
    ed.BeginStroke();
    ed.Paint(row, col, cell::Floor);
    emit edited();
    return;
  }
  if (button != Qt::LeftButton) return;
  // The teleporter tool begins no stroke: its clicks go to PickTeleporter.
  if (tool_.kind == EditTool::Teleporter) return PickTeleporter(row, col);
  ed.BeginStroke();
  Apply(row, col);
}

// The first click chooses the teleporter's square, the second where it leads.
void BoardPainter::PickTeleporter(int row, int col) {
  LevelEditor& ed = set_.editor();
  if (!teleporterFrom_) {
    // Any square is taken as the first choice; the status says whether it is already a teleporter.
    const CellCode code = ed.record().Board[SquareIndex(row, col)];
    teleporterFrom_ = std::pair(row, col);
    board_->SetSelected(teleporterFrom_);
    board_->SetChoices(Destinations(ed.record()));
    emit status(
        IsTeleporter(code)
            ? tr("%1. Click another marked square to lead it there.").arg(QString::fromStdString(SquareName(code)))
            : tr("Now click the square it leads to (a marked one)."));
    return;
  }
  const auto [fr, fc] = *teleporterFrom_;
  // When both give false, the first square stays chosen, so another destination can be tried.
  if (!ed.PlaceTeleporter(fr, fc, row, col) && !TeleporterTo(row, col)) {
    emit status(tr("No teleporter leads to (%1, %2); the marked squares are where one can lead.").arg(row).arg(col));
    return;
  }
  teleporterFrom_.reset();
  board_->SetChoices({});
  board_->SetSelected(std::pair(fr, fc));  // its arrow shows where it now leads
  emit status(tr("Click the teleporter's square."));
  emit edited();
}

void BoardPainter::Drag(int row, int col) {
  // Hero and teleporter act on the press alone, not along a drag.
  if (tool_.kind == EditTool::Square || tool_.kind == EditTool::Object || tool_.kind == EditTool::MovingWall)
    Apply(row, col);
}

void BoardPainter::Apply(int row, int col) {
  LevelEditor& ed = set_.editor();
  switch (tool_.kind) {
    case EditTool::Square: ed.Paint(row, col, tool_.code); break;
    case EditTool::Object: ed.PlaceObject(row, col, tool_.code); break;
    // The wall's group and direction are read from the palette at each square it is placed on.
    case EditTool::MovingWall: ed.PlaceMovingWall(row, col, palette_->wallGroup(), palette_->wallDirection()); break;
    case EditTool::Hero: ed.PlaceHero(row, col); break;
    case EditTool::Teleporter: break;
  }
  emit edited();
}

void BoardPainter::Hover(int row, int col) {
  if (tool_.kind == EditTool::Teleporter && teleporterFrom_) return;  // the instructions stay
  const LevelRecord& r = set_.editor().record();
  QString text =
      tr("(%1, %2): %3").arg(row).arg(col).arg(QString::fromStdString(SquareName(r.Board[SquareIndex(row, col)])));
  if (row == r.ZibRow && col == r.ZibCol) text += tr(", the hero's start");
  emit status(text);
}

}  // namespace zib
