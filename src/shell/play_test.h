// The editor's own game view: one level played with the game's rules, script player, sounds,
// undo and hints, on a board file held in memory. Nothing here touches the player's progress.
#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "level/board_writer.h"
#include "rules/game.h"
#include "rules/history.h"
#include "session/script_player.h"
#include "shell/sprite_pixmaps.h"
#include "solver/hint.h"

class QLabel;
class QPushButton;

namespace zib {

class TileGrid;

class PlayTestView : public QWidget, public ScriptPlayer::Stage {
  Q_OBJECT
 public:
  PlayTestView(const SpritePixmaps& pictures, QWidget* parent);
  ~PlayTestView() override;

  // Plays the level from its start; `keys`, if given, are watched at the game's pace instead.
  void Start(const StoredLevel& level, const std::string& keys = {});
  void SetZoom(int k);
  // Sound cues go to the game's own player.
  void SetCuePlayer(std::function<void(int)> cue) { cue_ = std::move(cue); }
  void SetTickMs(int ms) { player_.SetTickMs(ms); }

  const Game& game() const { return game_; }
  bool busy() const { return player_.Playing() || search_ != nullptr; }
  bool completed() const { return completed_; }
  bool watching() const { return watchTimer_.isActive(); }
  QString status() const;

  void Undo();
  void Redo();
  void Hint();
  void Restart();

  // The stage.
  void ShowCell(int cell, Sprite sprite) override;
  void ShowGlyph(Sprite glyph) override;
  void ShowCaption(const std::string& caption) override;
  void PlayCue(int cue) override;
  void OpenPassword(int level, std::function<void()> closed) override;
  void OpenInformation(const std::string& latin1, std::function<void()> closed) override;

 signals:
  void stopRequested();  // Escape or the Stop button: back to editing
  void levelCompleted(int moves);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void Play(const std::function<Script()>& command);
  Script Turn(char letter, const std::function<Script()>& command);
  void FlushRelease();
  void WatchTick();
  void StopWatching();
  void SearchTick();
  void CancelSearch();
  void ShowButtons();
  void Say(const QString& text);

  const SpritePixmaps& pictures_;
  MemoryBoard board_{{}};
  Game game_;
  History history_;
  ScriptPlayer player_{*this, this};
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
  bool completed_ = false;
  GameState beforeCompletion_;
  std::vector<std::uint8_t> bytes_;

  // An arrow's release waits a moment: X sends each auto-repeat as a release and a press with
  // the same time stamp, and only a release that no such press follows ends the key.
  QTimer releaseTimer_{this};
  struct {
    bool active = false;
    int qtKey = 0;
    int code = 0;
    quint64 time = 0;
  } pendingUp_;

  QTimer watchTimer_{this};
  std::string watchKeys_;
  std::size_t watchNext_ = 0;

  struct Search {
    std::vector<std::uint8_t> bytes;
    std::vector<GameState> states;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    zib::Hint hint;
    std::thread thread;
  };
  std::unique_ptr<Search> search_;
  QTimer searchTimer_{this};
};

}  // namespace zib
