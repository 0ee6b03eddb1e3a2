// One game in play, for any view: the board and the game state, the level's history, the script
// player, the commands that wait for a turn to end, and what the session is doing (idle, watching
// a solution, showing one, searching). Keys, clicks and menu commands become turns here; the view
// only draws, plays sounds and opens boxes when the session asks.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/history.h"
#include "session/background_job.h"
#include "session/key_pairing.h"
#include "session/key_player.h"
#include "session/script_player.h"
#include "solver/hint.h"

namespace zib {

class GameSession : public QObject, private ScriptPlayer::Stage {
  Q_OBJECT
 public:
  // What a view does for the session: the script's events (a view without a caption or a
  // password box leaves those as they are here), and what the session has to say.
  class View : public ScriptPlayer::Stage {
   public:
    void ShowCaption(const std::string&) override {}
    void OpenPassword(int, std::function<void()> closed) override { closed(); }
    // What the session is doing or can do changed: menus and buttons follow.
    virtual void SessionChanged() = 0;
    // A script ended in a fatal error of the rules or a board file the rules refused.
    virtual void Halted(const Event& ending) = 0;
    // A level was completed; `solved.keys` are the steps since the level was entered.
    virtual void LevelCompleted(const History::Solution& solved) = 0;
    // What a search found that is no move: no solution, a limit, a failure.
    virtual void Tell(const QString& text) = 0;
    // No solution from here, but one `back` steps back: `undo` takes the player there. Unless
    // the view offers it, the player is told.
    virtual void OfferUndo(int back, std::function<void()> undo);
    // A search has run a while: how far it has got; nothing: it is over.
    virtual void SearchProgress(std::optional<std::size_t>) {}
    // The move a hint has just made comes from a solution not known to be the shortest.
    virtual void HintNotShortest() {}
  };

  using HintSearch = std::function<zib::Hint(std::span<const std::uint8_t> board, std::span<const GameState> states,
                                             const BackgroundJob::KeepGoing& keepGoing)>;
  struct Options {
    // The editor's play-test: a completed level stays on screen, at its exit, until undone or
    // restarted; no next level, password or closing words.
    bool stopAtExit = false;
    HintSearch search;  // tests replace the solver
  };

  enum class Mode { Idle, Watching, ShowingSolution, Searching, Walking };

  GameSession(View& view, std::unique_ptr<BoardSource> board, Options options, QObject* parent = nullptr);
  ~GameSession() override;

  Game& game() { return game_; }
  const Game& game() const { return game_; }
  History& history() { return history_; }
  const History& history() const { return history_; }
  ScriptPlayer& scriptPlayer() { return player_; }
  KeyStringPlayer& keyStringPlayer() { return keys_; }
  BoardSource& board() { return *board_; }
  // Plays on another board from now on; the one left is handed back.
  std::unique_ptr<BoardSource> UseBoard(std::unique_ptr<BoardSource> board);
  // A copy of the board file's bytes, for a search or the editor; nothing when it cannot be read
  // (the view has been told why).
  std::optional<std::vector<std::uint8_t>> BoardBytes();

  Mode mode() const { return mode_; }
  // Whether the solution the hints and Show Solution follow is known to be a shortest one (a
  // search on a board too big for that settles for any).
  bool WayShortest() const { return way_.empty() || way_.shortest(); }
  // A turn being shown, or anything but idle: keys do nothing, commands wait.
  bool Busy() const { return mode_ != Mode::Idle || player_.Playing(); }
  bool TurnRunning() const { return player_.Playing(); }
  bool ReleasePending() const { return pairing_.Pending(); }
  // The player's preference for the arrow keys (see KeyPairing).
  void SetArrowsOnPress(bool on) { pairing_.SetArrowsOnPress(on); }
  bool ArrowsOnPress() const { return pairing_.ArrowsOnPress(); }
  bool Ended() const { return ended_; }
  bool Completed() const { return completed_; }
  bool CanUndo() const { return mode_ == Mode::Idle && !ended_ && (completed_ || history_.CanUndo()); }
  bool CanRedo() const { return mode_ == Mode::Idle && !ended_ && !completed_ && history_.CanRedo(); }
  // The keys since the level last began (entered, restarted, or put back at its start by a fall
  // or a camera's catch): they solve it from its start.
  std::string KeysSinceStart() const;

  // Runs a command of the rules and plays its script: now, or once the script playing has ended.
  void Play(std::function<Script()> command);
  // Runs a command now, or once the session is idle: menu commands and buttons.
  void Command(std::function<void()> command);
  // A level was entered: its history begins with the state now.
  void LevelEntered();
  // Just after LevelEntered: replays the steps `keys` and then `redo`, and undoes the latter, so
  // that the player stands where he left the level with the same undo and redo. False, and the
  // level left at its start, when the keys do not replay as plain steps of this level (no
  // completion, no refused load). The view is redrawn by the caller's script.
  bool Resume(const std::string& keys, const std::string& redo);

  // The keyboard. A key that arrives while a turn is shown is dropped; while a solution is
  // watched or shown, a key stops it (Escape only, while a record is watched); while a search
  // runs, Escape cancels it.
  void KeyPress(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp);
  void KeyRelease(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp);
  // A click on the game while a solution plays stops it. True: the click was used up.
  bool Click();

  void Restart();
  void SwitchMode();
  void Undo();
  void Redo();
  // The next move of a shortest solution, made as a step of the player's own.
  void Hint();
  // The rest of a shortest solution at the game's pace, every move a step that can be undone.
  void ShowSolution();
  // The same for keys known already (the editor's proof).
  void ShowKeys(const std::string& keys);
  // A click on square (row, col) of the level: the hero walks there by plain steps, one turn and
  // one undo step each, until any key or click stops him. False (and nothing done) where no
  // plain walk leads, or while anything else plays.
  bool WalkTo(int row, int col);
  // A record watched: the game is put back as it was afterwards.
  void Watch(int level, const std::string& keys);
  // A shortest solution of a level from its start, watched as a record.
  void WatchShortest(int level);
  // Stops what plays or searches (Escape).
  void Stop();
  void CancelSearch();
  // Drops whatever runs or waits, at once: a new start follows.
  void Abandon();
  // The game is over: nothing runs or waits any more.
  void End();

 private:
  enum class Then { Hint, ShowSolution, WatchLevel };

  // The stage the script player plays on: the view's.
  void ShowCell(int cell, Sprite sprite) override { view_.ShowCell(cell, sprite); }
  void ShowGlyph(Sprite glyph) override { view_.ShowGlyph(glyph); }
  void ShowCaption(const std::string& caption) override { view_.ShowCaption(caption); }
  void PlayCue(int cue) override { view_.PlayCue(cue); }
  void OpenPassword(int level, std::function<void()> closed) override { view_.OpenPassword(level, std::move(closed)); }
  void OpenInformation(const std::string& latin1, std::function<void()> closed) override {
    view_.OpenInformation(latin1, std::move(closed));
  }

  void Act(bool press, int code);
  // Runs a turn of the rules and records it in the level's history under the key's letter.
  Script Turn(char letter, const std::function<Script()>& command);
  void PlayStep(char letter);
  void PlayKeys(Mode mode, const std::string& keys);
  void SetMode(Mode mode);
  void Changed();
  void RunPending();
  void StartSearch(Then then, std::vector<GameState> states, int level = 0);
  void Answer(Then then, int level, const zib::Hint& hint, const std::vector<std::uint8_t>& bytes);
  void EndWatching(bool redraw);

  View& view_;
  Options options_;
  std::unique_ptr<BoardSource> board_;
  Game game_;
  History history_;
  ScriptPlayer player_{*this, this};
  KeyPairing pairing_{[this](bool press, int code) { Act(press, code); }, this};
  KeyStringPlayer keys_{this};
  BackgroundJob search_{this};
  Mode mode_ = Mode::Idle;
  bool ended_ = false;
  std::deque<std::function<void()>> pending_;
  KnownWay way_;         // the last shortest solution found: following it needs no new search
  int dropRelease_ = 0;  // the key that stopped a solution: its release is no move
  bool completed_ = false;
  GameState beforeCompletion_;
  std::vector<bool> began_;  // for each step of the history: the level began there (loaded again)
  struct {
    GameState state;
    std::uint32_t completed = 0;
    History history;
  } watched_;  // the game as it was before a record was watched
};

}  // namespace zib
