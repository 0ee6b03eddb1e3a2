#include "shell/play_test.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "rules/key_alphabet.h"
#include "rules/view.h"
#include "session/key_routing.h"
#include "shell/tile_grid.h"
#include "shell/zoom.h"

namespace zib {

PlayTestView::PlayTestView(const SpritePixmaps& pictures, QWidget* parent)
    : QWidget(parent), pictures_(pictures), game_(board_) {
  setObjectName(QStringLiteral("PlayTest"));
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  auto button = [this, side](const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);  // the keys are the game's
    connect(b, &QPushButton::clicked, this, slot);
    side->addWidget(b);
    return b;
  };
  swmode_ = button("PlaySwitchMode", QString(), [this] {
    if (!busy() && !completed_ && !watching())
      Play([this] { return Turn('O', [this] { return ToggleSwitchMode(game_); }); });
  });
  swmode_->setIconSize(QSize(70, 30));
  restart_ = button("PlayRestart", tr("Restart"), [this] { Restart(); });
  undo_ = button("PlayUndo", tr("Undo"), [this] { Undo(); });
  redo_ = button("PlayRedo", tr("Redo"), [this] { Redo(); });
  hint_ = button("PlayHint", tr("Hint"), [this] { Hint(); });
  side->addStretch();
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

  releaseTimer_.setSingleShot(true);
  releaseTimer_.setInterval(25);
  connect(&releaseTimer_, &QTimer::timeout, this, [this] { FlushRelease(); });
  watchTimer_.setInterval(300);  // the pace of the game's watched solutions
  connect(&watchTimer_, &QTimer::timeout, this, [this] { WatchTick(); });
  searchTimer_.setInterval(50);
  connect(&searchTimer_, &QTimer::timeout, this, [this] { SearchTick(); });
}

PlayTestView::~PlayTestView() {
  if (search_) {
    search_->cancel = true;
    search_->thread.join();
  }
}

void PlayTestView::Start(const StoredLevel& level, const std::string& keys) {
  CancelSearch();
  watchTimer_.stop();
  StoredLevel one = level;
  one.record.LevelNumber = 1;
  bytes_ = WriteBoardFile({one});
  board_ = MemoryBoard(bytes_);
  static_cast<GameState&>(game_) = GameState{};
  game_.levelsCompleted = 0;
  completed_ = false;
  Say(keys.empty() ? tr("Arrow keys move; Escape returns to editing.") : tr("Watching the shortest solution."));
  Play([this] {
    Script s = StartLevel(game_, 1, 1);
    history_.Begin(game_);
    return s;
  });
  watchKeys_ = keys;
  watchNext_ = 0;
  if (!keys.empty()) watchTimer_.start();
  ShowButtons();
  setFocus();
}

void PlayTestView::SetZoom(int k) {
  zoom_ = k;
  grid_->setFixedSize(ViewSide * TileGrid::Cell * k, ViewSide * TileGrid::Cell * k);
  grid_->SetZoom(k);
  ShowGlyph(glyph_);
}

QString PlayTestView::status() const { return status_->text(); }

void PlayTestView::Say(const QString& text) { status_->setText(text); }

void PlayTestView::Play(const std::function<Script()>& command) {
  if (player_.Playing()) return;  // keys that come while a turn plays are lost, as in the game
  Script script;
  try {
    script = command();
  } catch (const std::exception& e) {
    script = {Event(Event::Kind::Fatal, 0, Sprite::BLANK, "006.\r" + std::string(e.what()))};
  }
  player_.Play(std::move(script), [this](const Event* ending) {
    if (ending) {
      watchTimer_.stop();
      Say(ending->kind == Event::Kind::Fatal ? tr("Fatal Error #%1").arg(QString::fromStdString(ending->text))
                                             : QString::fromStdString(ending->text));
    }
    ShowButtons();
  });
  ShowButtons();
}

Script PlayTestView::Turn(char letter, const std::function<Script()>& command) {
  const std::uint32_t before = game_.levelsCompleted;
  const std::size_t moves = history_.Keys().size();
  const GameState state = game_;
  Script script = command();
  if (game_.levelsCompleted != before) {
    // The exit is shown; the closing words of a last level, the next level and its password are not.
    auto cut = std::find_if(script.begin(), script.end(), [](const Event& e) {
      return e.kind == Event::Kind::Load || e.kind == Event::Kind::Info || e.kind == Event::Kind::Password;
    });
    if (cut != script.begin() && std::prev(cut)->kind == Event::Kind::Cue &&
        std::prev(cut)->number == static_cast<int>(Cue::LastLevelDone))
      --cut;
    script.erase(cut, script.end());
    completed_ = true;
    beforeCompletion_ = state;
    watchTimer_.stop();
    emit levelCompleted(static_cast<int>(moves + 1));
    Say(tr("Completed in %1 move%2. Undo or Restart to go on; Escape returns to editing.")
            .arg(moves + 1)
            .arg(moves == 0 ? "" : "s"));
  } else if (script.empty() ||
             (script.back().kind != Event::Kind::Fatal && script.back().kind != Event::Kind::BoardRefused)) {
    history_.Record(game_, letter);
  }
  return script;
}

void PlayTestView::ShowButtons() {
  const bool idle = !player_.Playing() && !search_ && !watching();
  undo_->setEnabled(idle && (history_.CanUndo() || completed_));
  redo_->setEnabled(idle && !completed_ && history_.CanRedo());
  hint_->setEnabled(idle && !completed_);
  restart_->setEnabled(!search_);
}

void PlayTestView::Undo() {
  if (player_.Playing() || search_ || watching()) return;
  if (completed_) {
    // Back to just before the completing move, which the history never recorded.
    completed_ = false;
    static_cast<GameState&>(game_) = beforeCompletion_;
    Say(QString());
    Play([this] { return RedrawView(game_); });
    return;
  }
  Play([this] { return history_.Undo(game_); });
}

void PlayTestView::Redo() {
  if (player_.Playing() || search_ || watching() || completed_) return;
  Play([this] { return history_.Redo(game_); });
}

void PlayTestView::Restart() {
  if (search_) return;
  watchTimer_.stop();
  completed_ = false;
  Say(QString());
  Play([this] { return Turn('R', [this] { return RestartLevel(game_); }); });
}

void PlayTestView::Hint() {
  if (player_.Playing() || search_ || watching() || completed_) return;
  search_ = std::make_unique<Search>();
  Search& s = *search_;
  s.bytes = bytes_;
  s.states = history_.StatesToCurrent();
  s.thread = std::thread([&s] {
    try {
      s.hint = FindHint(s.bytes, s.states, {}, [&s](const SolveProgress&) { return !s.cancel; });
    } catch (const std::exception&) {
      s.hint.kind = Hint::Kind::LimitReached;
    }
    s.done = true;
  });
  Say(tr("Looking for the way out..."));
  searchTimer_.start();
  ShowButtons();
}

void PlayTestView::CancelSearch() {
  if (!search_) return;
  search_->cancel = true;
  search_->thread.join();
  search_.reset();
  searchTimer_.stop();
  Say(QString());
  ShowButtons();
}

void PlayTestView::SearchTick() {
  if (!search_ || !search_->done) return;
  searchTimer_.stop();
  search_->thread.join();
  const zib::Hint hint = search_->hint;
  search_.reset();
  Say(QString());
  switch (hint.kind) {
    case Hint::Kind::Move: {
      const char letter = hint.keys.front();
      Play([this, letter] { return Turn(letter, [&] { return PlayKey(game_, letter).value_or(Script{}); }); });
      break;
    }
    case Hint::Kind::Stuck:
      Say(tr("You cannot complete the level from here: undo %1 move%2 to where you still can.")
              .arg(hint.back)
              .arg(hint.back == 1 ? "" : "s"));
      break;
    case Hint::Kind::None: Say(tr("This level cannot be completed, not even from its start.")); break;
    case Hint::Kind::LimitReached: Say(tr("The search gave up at its limit.")); break;
    case Hint::Kind::Stopped: break;
  }
  ShowButtons();
}

void PlayTestView::WatchTick() {
  if (player_.Playing()) return;
  if (completed_ || watchNext_ >= watchKeys_.size()) {
    watchTimer_.stop();
    ShowButtons();
    return;
  }
  const char letter = watchKeys_[watchNext_++];
  Play([this, letter] { return Turn(letter, [&] { return PlayKey(game_, letter).value_or(Script{}); }); });
}

void PlayTestView::StopWatching() {
  watchTimer_.stop();
  Say(QString());
  ShowButtons();
}

void PlayTestView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (search_)
      CancelSearch();
    else if (watching())
      StopWatching();
    else
      emit stopRequested();
    return;
  }
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    if (event->key() == Qt::Key_Z) Undo();
    if (event->key() == Qt::Key_Y) Redo();
    if (event->key() == Qt::Key_H) Hint();
    return;
  }
  if (search_ || watching() || completed_) return;
  if (pendingUp_.active) {
    if (event->key() == pendingUp_.qtKey && event->timestamp() == pendingUp_.time) {
      pendingUp_.active = false;  // half of an auto-repeat: the key is still down
      releaseTimer_.stop();
      return;
    }
    FlushRelease();
  }
  const KeyRoute route = RouteKey(true, event->key(), event->modifiers(), event->isAutoRepeat());
  if (route.kind == KeyRoute::Press && !player_.Playing())
    Play([this, code = route.code] { return Turn(LetterFor(false, code), [&] { return PressKey(game_, code); }); });
}

void PlayTestView::keyReleaseEvent(QKeyEvent* event) {
  if (search_ || watching() || completed_) return;
  const KeyRoute route = RouteKey(false, event->key(), event->modifiers(), event->isAutoRepeat());
  if (route.kind == KeyRoute::Release) {
    pendingUp_ = {true, event->key(), route.code, event->timestamp()};
    releaseTimer_.start();
  }
}

void PlayTestView::FlushRelease() {
  releaseTimer_.stop();
  if (!pendingUp_.active) return;
  pendingUp_.active = false;
  if (!player_.Playing() && !completed_)
    Play([this, code = pendingUp_.code] {
      return Turn(LetterFor(true, code), [&] { return ReleaseKey(game_, code); });
    });
}

void PlayTestView::ShowCell(int cell, Sprite sprite) { grid_->SetCell(cell, sprite); }

void PlayTestView::ShowGlyph(Sprite glyph) {
  glyph_ = glyph;
  swmode_->setIcon(ScalePixels(pictures_[glyph], zoom_));
  swmode_->setIconSize(QSize(70, 30) * zoom_);
}

void PlayTestView::ShowCaption(const std::string&) {}

void PlayTestView::PlayCue(int cue) {
  if (cue_) cue_(cue);
}

void PlayTestView::OpenPassword(int, std::function<void()> closed) {
  QTimer::singleShot(0, this, [closed = std::move(closed)] { closed(); });
}

void PlayTestView::OpenInformation(const std::string& latin1, std::function<void()> closed) {
  auto* box = new QMessageBox(
      QMessageBox::Information, tr("Information"),
      QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).replace(QChar('\r'), QChar('\n')),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("Information"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QDialog::finished, this, [closed = std::move(closed)] { closed(); });
  box->open();
}

}  // namespace zib
