/*
 * Draws an edited level at a zoomable square size and turns mouse events into signals by row and
 * column, both counted from 1. SetLevel copies the level and its faults and fixes the widget's
 * size; each setter repaints. paintEvent draws every square, then the start view, the teleporter
 * choices, the fault frames and the selection, later marks over earlier ones. A press starts a
 * drag, each move reports every square crossed since the last, and a release ends it.
 */
#include "shell/board_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "level/destinations.h"
#include "shell/tile_grid.h"

namespace zib {
namespace {

constexpr const char* kArrowGlyphs[] = {"\u2191", "\u2193", "\u2190", "\u2192"};  // up, down, left, right

}  // namespace

BoardView::BoardView(const SpritePixmaps& pictures, QWidget* parent) : QWidget(parent), pictures_(pictures) {
  setObjectName(QStringLiteral("EditorBoard"));
  setMouseTracking(true);
  // A new level and no faults give the widget a size and something to paint from the start.
  SetLevel(NewLevel(), {});
}

int BoardView::Side() const { return TileGrid::Cell * zoom_; }

void BoardView::SetLevel(const EditedLevel& level, const std::vector<EditFault>& faults) {
  level_ = level;
  faults_ = faults;
  // E.g. 20 columns by 15 rows at a side of 32 px make the widget 640x480.
  setFixedSize(level_.level.record.ColCount * Side(), level_.level.record.RowCount * Side());
  update();
}

void BoardView::SetZoom(int k) {
  // A zoom below 1 counts as 1.
  zoom_ = std::max(1, k);
  SetLevel(level_, faults_);
}

void BoardView::SetSelected(std::optional<std::pair<int, int>> square) {
  selected_ = square;
  update();
}

void BoardView::SetChoices(std::vector<std::pair<int, int>> squares) {
  choices_ = std::move(squares);
  update();
}

// Rows and columns start at 1: (1,1) is at the origin, (2,3) at x = 2 sides, y = 1 side.
QRect BoardView::SquareRect(int row, int col) const { return {(col - 1) * Side(), (row - 1) * Side(), Side(), Side()}; }

std::optional<std::pair<int, int>> BoardView::SquareAt(QPoint p) const {
  // Checked before dividing, since division toward zero would put x = -5 in column 1.
  if (p.x() < 0 || p.y() < 0) return std::nullopt;
  const int row = p.y() / Side() + 1, col = p.x() / Side() + 1;
  if (row > level_.level.record.RowCount || col > level_.level.record.ColCount) return std::nullopt;
  return std::pair(row, col);
}

void BoardView::DrawSquare(QPainter& p, int row, int col) const {
  const LevelRecord& r = level_.level.record;
  const CellCode code = r.Board[SquareIndex(row, col)];
  const QRect box = SquareRect(row, col);
  const bool on = r.SwitchMode != 0;
  // Sprites follow the level's switch state; a code without a sprite draws blank.
  auto sprite = [&](CellCode c) { return pictures_[SpriteFor(c, on, false).value_or(Sprite::BLANK)]; };
  auto mark = [&](const QString& text, QColor colour, Qt::Alignment where = Qt::AlignCenter) {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(8, Side() / 2));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box.adjusted(1, 0, -1, 0), static_cast<int>(where), text);
  };
  if (RestsOnSquare(code)) {
    // The square beneath, and the object over it a little smaller, so that both show.
    p.drawPixmap(box, sprite(static_cast<CellCode>(code % BlockOffset)));
    // The object is inset by a fifth of a side on each edge.
    p.drawPixmap(box.adjusted(Side() / 5, Side() / 5, -Side() / 5, -Side() / 5), sprite(code));
  } else {
    p.drawPixmap(box, sprite(code));
  }
  if (code == cell::HiddenBomb || code == cell::HiddenSwitch) {
    p.setOpacity(0.45);
    // A hidden bomb or switch shows its visible form faintly over its square.
    p.drawPixmap(box, sprite(code == cell::HiddenBomb ? cell::Bomb : cell::SwitchTool));
    p.setOpacity(1.0);
  } else if (IsTeleporter(code)) {
    p.fillRect(box.adjusted(2, 2, -2, -2), QColor(120, 60, 200, 90));
    mark(QStringLiteral("T"), QColor(90, 30, 170));
  } else if (IsMovingWall(code)) {
    // The group number goes at the top left, the direction arrow at the bottom right.
    mark(QString::number(WallGroup(code)), Qt::white, Qt::AlignLeft | Qt::AlignTop);
    mark(QString::fromUtf8(kArrowGlyphs[WallDirection(code)]), Qt::white, Qt::AlignRight | Qt::AlignBottom);
  }
  if (row == r.ZibRow && col == r.ZibCol) {
    if (code != cell::Floor) p.setOpacity(0.75);  // what he stands on shows through
    p.drawPixmap(box, pictures_[Sprite::ZIBPIC]);
    p.setOpacity(1.0);
  }
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // No smoothing, so zoomed tiles keep hard pixel edges.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const LevelRecord& r = level_.level.record;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col) DrawSquare(p, row, col);
  // The view the level starts in.
  p.setPen(QPen(QColor(255, 220, 0), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  // ViewSide squares on each side, starting from the start view's top-left square.
  p.drawRect(QRect(SquareRect(r.ViewRow, r.ViewCol).topLeft(), QSize(ViewSide * Side(), ViewSide * Side()))
                 .adjusted(1, 1, -1, -1));
  for (const auto& [row, col] : choices_) {
    p.setPen(QPen(QColor(40, 200, 255), 2));
    p.drawEllipse(SquareRect(row, col).adjusted(Side() / 3, Side() / 3, -Side() / 3, -Side() / 3));
  }
  p.setPen(QPen(Qt::red, 2));
  for (const EditFault& f : faults_)
    if (f.row >= 1 && f.col >= 1) p.drawRect(SquareRect(f.row, f.col).adjusted(1, 1, -1, -1));
  if (selected_) {
    const auto [row, col] = *selected_;
    const QRect from = SquareRect(row, col);
    p.setPen(QPen(QColor(40, 200, 255), 3));
    p.drawRect(from.adjusted(1, 1, -1, -1));
    const CellCode code = r.Board[SquareIndex(row, col)];
    if (IsTeleporter(code)) {
      // Its way, as an arrow to the square it leads to.
      const QPointF a = from.center(), b = QRectF(SquareRect(TeleportRow(code), TeleportCol(code))).center();
      p.setRenderHint(QPainter::Antialiasing, true);
      p.drawLine(a, b);
      const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
      const double head = Side() * 0.6;
      QPainterPath tip;
      tip.moveTo(b);
      // The head's two sides go back 0.6 of a side at 0.4 radians either side of the line and meet
      // at the destination's centre.
      tip.lineTo(b - QPointF(head * std::cos(angle - 0.4), head * std::sin(angle - 0.4)));
      tip.lineTo(b - QPointF(head * std::cos(angle + 0.4), head * std::sin(angle + 0.4)));
      tip.closeSubpath();
      p.fillPath(tip, QColor(40, 200, 255));
    }
  }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const auto square = SquareAt(event->position().toPoint());
  if (!square) return;
  // Any button starts a drag, the right one included.
  down_ = true;
  last_ = square;
  emit pressed(square->first, square->second, event->button());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const auto square = SquareAt(event->position().toPoint());
  // Moves off the board are ignored, so last_ stays and the next square on the board is joined
  // from there.
  if (!square) return;
  emit hovered(square->first, square->second);
  if (down_ && square != last_) {
    // The window system merges motion events: every square on the way from the last one counts.
    const auto [r0, c0] = last_.value_or(*square);
    const auto [r1, c1] = *square;
    // E.g. from (2,2) to (5,3): three steps emit (3,2), (4,3) and (5,3), never the start square
    // again.
    const int steps = std::max(std::abs(r1 - r0), std::abs(c1 - c0));
    for (int i = 1; i <= steps; ++i) {
      const int r = r0 + static_cast<int>(std::lround(double(r1 - r0) * i / steps));
      const int c = c0 + static_cast<int>(std::lround(double(c1 - c0) * i / steps));
      emit dragged(r, c);
    }
    last_ = square;
  }
}

void BoardView::mouseReleaseEvent(QMouseEvent*) {
  // A press off the board started no drag, so its release emits nothing.
  if (!down_) return;
  down_ = false;
  last_.reset();
  emit released();
}

}  // namespace zib
