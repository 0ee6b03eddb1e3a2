// The editor's own view of a game session: one level played with the game's rules, sounds,
// undo and hints, on a board file held in memory; a completed level stays at its exit. Nothing
// here touches the player's progress.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "level/board_writer.h"
#include "session/game_session.h"
#include "shell/sprite_pixmaps.h"

class QLabel;
class QPushButton;

namespace zib {

class TileGrid;

class PlayTestView : public QWidget, public GameSession::View {
  Q_OBJECT
 public:
  PlayTestView(const SpritePixmaps& pictures, QWidget* parent, GameSession::HintSearch search = {});
  ~PlayTestView() override;

  // Plays the level from its start; `keys`, if given, are watched at the game's pace instead
  // (`shortest`: they are known to be a shortest solution).
  void Start(const StoredLevel& level, const std::string& keys = {}, bool shortest = true);
  void SetZoom(int k);
  // Sound cues go to the game's own player.
  void SetCuePlayer(std::function<void(int)> cue) { cue_ = std::move(cue); }
  void SetTickMs(int ms) { session_->scriptPlayer().SetTickMs(ms); }

  GameSession& session() { return *session_; }
  const Game& game() const { return session_->game(); }
  bool busy() const { return session_->Busy(); }
  bool completed() const { return session_->Completed(); }
  bool watching() const { return session_->mode() == GameSession::Mode::ShowingSolution; }
  QString status() const;

  void Undo() { session_->Undo(); }
  void Redo() { session_->Redo(); }
  void Hint() { session_->Hint(); }
  void Restart() { session_->Restart(); }

  // The view of the session.
  void ShowCell(int cell, Sprite sprite) override;
  void ShowGlyph(Sprite glyph) override;
  void PlayCue(int cue) override;
  void OpenInformation(const std::string& latin1, std::function<void()> closed) override;
  void SessionChanged() override;
  void Halted(const Event& ending) override;
  void LevelCompleted(const History::Solution& solved) override;
  void Tell(const QString& text) override;

 signals:
  void stopRequested();  // Escape or the Stop button: back to editing
  void levelCompleted(int moves);
  void completionLeft();  // the level completed was left: undone, restarted

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Say(const QString& text);

  const SpritePixmaps& pictures_;
  std::unique_ptr<GameSession> session_;
  std::function<void(int)> cue_;
  TileGrid* grid_ = nullptr;
  QPushButton* swmode_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  QPushButton* hint_ = nullptr;
  QPushButton* restart_ = nullptr;
  QLabel* status_ = nullptr;
  Sprite glyph_ = Sprite::SWBUTTOFF;
  int zoom_ = 1;
  GameSession::Mode shownMode_ = GameSession::Mode::Idle;
  bool shownCompleted_ = false;  // the status and the editor's title say the level was completed
};

}  // namespace zib
