/*
 * PlayTestView runs a GameSession on a board held in memory and is that session's View, so every
 * drawing, sound, box and status call the session makes lands here on the TileGrid, the
 * switch-mode button's icon or the status label. The constructor builds the buttons and the grid
 * once, while Start writes a new one-level board each time, so the same view can test level after
 * level. SessionChanged re-derives every button's state from the session's mode and clears stale
 * status text. Keys go to the session, except Escape and Control shortcuts while the session is
 * idle.
 */
#include "shell/play_test.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include "rules/view.h"
#include "shell/boxes.h"
#include "shell/tile_grid.h"
#include "shell/zoom.h"

namespace zib {

PlayTestView::PlayTestView(const SpritePixmaps& pictures, QWidget* parent, GameSession::HintSearch search)
    : QWidget(parent), pictures_(pictures) {
  setObjectName(QStringLiteral("PlayTest"));
  setFocusPolicy(Qt::StrongFocus);
  GameSession::Options play;
  play.stopAtExit = true;
  play.search = std::move(search);
  // The session starts on an empty board; Start hands it the real one before anything is played.
  session_ = std::make_unique<GameSession>(*this, std::make_unique<MemoryBoard>(std::vector<std::uint8_t>{}), play);
  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  // Adds a named button to the side column, wired to `slot`, and returns it so the members can
  // keep it.
  auto button = [this, side](const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);  // the keys are the game's
    connect(b, &QPushButton::clicked, this, slot);
    side->addWidget(b);
    return b;
  };
  swmode_ = button("PlaySwitchMode", QString(), [this] { session_->SwitchMode(); });
  // Icon size at zoom 1; ShowGlyph multiplies it by the zoom.
  swmode_->setIconSize(QSize(70, 30));
  restart_ = button("PlayRestart", tr("Restart"), [this] { Restart(); });
  undo_ = button("PlayUndo", tr("Undo"), [this] { Undo(); });
  redo_ = button("PlayRedo", tr("Redo"), [this] { Redo(); });
  hint_ = button("PlayHint", tr("Hint"), [this] { Hint(); });
  side->addStretch();
  // Stop sits below the stretch, apart from the play buttons.
  button("PlayStop", tr("Stop"), [this] { emit stopRequested(); });
  layout->addLayout(side);
  auto* right = new QVBoxLayout;
  grid_ = new TileGrid(pictures_, this);
  right->addWidget(grid_);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("PlayStatus"));
  status_->setWordWrap(true);
  right->addWidget(status_);
  right->addStretch();
  layout->addLayout(right);
}

PlayTestView::~PlayTestView() {
  session_.reset();  // its searches end before the view they report to
}

void PlayTestView::Start(const StoredLevel& level, const std::string& keys, bool shortest) {
  // Whatever the last run had going is abandoned before its board is replaced.
  session_->Abandon();
  shownCompleted_ = false;
  StoredLevel one = level;
  // The written board holds only this level, so it is numbered 1, the level StartLevel is asked
  // for.
  one.record.LevelNumber = 1;
  session_->UseBoard(std::make_unique<MemoryBoard>(WriteBoardFile({one})));
  Game& g = session_->game();
  // Only the GameState part of the game is reset, plus the levels completed, so nothing from the
  // previous test run carries over.
  static_cast<GameState&>(g) = GameState{};
  g.levelsCompleted = 0;
  Say(keys.empty() ? tr("Arrow keys move; Escape returns to editing.")
      : shortest   ? tr("Watching the shortest solution.")
                   : tr("Watching a solution, not known to be the shortest."));
  session_->Play([this] {
    Script s = StartLevel(session_->game(), 1, 1);
    session_->LevelEntered();
    return s;
  });
  // Given after Play, so the watched keys start from the level's start.
  if (!keys.empty()) session_->ShowKeys(keys);
  // Called directly so the buttons match the new run at once.
  SessionChanged();
  setFocus();
}

void PlayTestView::SetZoom(int k) {
  zoom_ = k;
  // Each side is ViewSide cells of TileGrid::Cell pixels times k; the glyph is shown again so the
  // button's icon is rescaled too.
  grid_->setFixedSize(ViewSide * TileGrid::Cell * k, ViewSide * TileGrid::Cell * k);
  grid_->SetZoom(k);
  ShowGlyph(glyph_);
}

QString PlayTestView::status() const { return status_->text(); }

void PlayTestView::Say(const QString& text) { status_->setText(text); }

void PlayTestView::SessionChanged() {
  const GameSession::Mode mode = session_->mode();
  const bool idle = mode == GameSession::Mode::Idle;
  undo_->setEnabled(session_->CanUndo());
  redo_->setEnabled(session_->CanRedo());
  // Hint only when nothing runs and the level is neither completed nor ended.
  hint_->setEnabled(idle && !session_->Completed() && !session_->Ended());
  restart_->setEnabled(!session_->Ended());
  swmode_->setEnabled(idle && !session_->Completed());
  // What the status said of a search or a watched solution goes when it is over; what it says of
  // the level completed goes when the level is left (undone or restarted).
  if (mode == GameSession::Mode::Searching)
    Say(tr("Looking for the way out..."));
  else if (shownMode_ != GameSession::Mode::Idle && idle)
    Say(QString());
  shownMode_ = mode;
  if (shownCompleted_ && !session_->Completed()) {
    shownCompleted_ = false;
    // A search that has just started keeps its "Looking for the way out" line.
    if (mode != GameSession::Mode::Searching) Say(QString());
    emit completionLeft();
  }
}

void PlayTestView::keyPressEvent(QKeyEvent* event) {
  const bool idle = session_->mode() == GameSession::Mode::Idle;
  // Escape leaves the test only when nothing runs; otherwise it goes to the session.
  if (event->key() == Qt::Key_Escape && idle) {
    emit stopRequested();
    return;
  }
  // While idle, every Control combination stops here, even ones other than Z, Y and H.
  if (event->modifiers().testFlag(Qt::ControlModifier) && idle) {
    if (event->key() == Qt::Key_Z) Undo();
    if (event->key() == Qt::Key_Y) Redo();
    if (event->key() == Qt::Key_H) Hint();
    return;
  }
  session_->KeyPress(event->key(), event->modifiers(), event->isAutoRepeat(), event->timestamp());
}

void PlayTestView::keyReleaseEvent(QKeyEvent* event) {
  session_->KeyRelease(event->key(), event->modifiers(), event->isAutoRepeat(), event->timestamp());
}

void PlayTestView::mousePressEvent(QMouseEvent* event) {
  // A click the session does not take gets the widget's usual handling.
  if (!session_->Click()) QWidget::mousePressEvent(event);
}

void PlayTestView::ShowCell(int cell, Sprite sprite) { grid_->SetCell(cell, sprite); }

void PlayTestView::ShowGlyph(Sprite glyph) {
  glyph_ = glyph;
  swmode_->setIcon(ScalePixels(pictures_[glyph], zoom_));
  swmode_->setIconSize(QSize(70, 30) * zoom_);
}

void PlayTestView::PlayCue(int cue) {
  // With no cue player set, cues are silent.
  if (cue_) cue_(cue);
}

void PlayTestView::OpenInformation(const std::string& latin1, std::function<void()> closed) {
  // The box is drawn at the view's zoom; `closed` runs whichever way it is closed.
  OpenBox(this, QMessageBox::Information, tr("Information"), BoxText(latin1), QMessageBox::Ok, "Information", zoom_,
          [closed = std::move(closed)](QMessageBox::StandardButton) { closed(); });
}

void PlayTestView::Halted(const Event& ending) {
  Say(ending.kind == Event::Kind::Fatal ? tr("Fatal Error #%1").arg(QString::fromStdString(ending.text))
                                        : QString::fromStdString(ending.text));
}

void PlayTestView::LevelCompleted(const History::Solution& solved) {
  const auto moves = static_cast<int>(solved.keys.size());
  shownCompleted_ = true;
  // Sent before the status text changes; the move count is the number of keys in the solution.
  emit levelCompleted(moves);
  Say(moves == 1 ? tr("Completed in 1 move. Undo or Restart to go on; Escape returns to editing.")
                 : tr("Completed in %1 moves. Undo or Restart to go on; Escape returns to editing.").arg(moves));
}

void PlayTestView::Tell(const QString& text) { Say(text); }

}  // namespace zib
