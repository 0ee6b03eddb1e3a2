#include "session/game_session.h"

#include <algorithm>
#include <utility>

#include "level/board_file.h"
#include "rules/key_alphabet.h"
#include "rules/view.h"
#include "rules/walk.h"

namespace zib {
namespace {

// A search is shown to the player once it has run this long: a quick answer needs no box.
constexpr qint64 ShowSearchAfterMs = 500;
// A walk to a square clicked goes at a walker's pace, quicker than a solution shown move by move.
constexpr int WalkPaceMs = 150;

bool EndsTheGame(const Script& s) {
  return !s.empty() && (s.back().kind == Event::Kind::Fatal || s.back().kind == Event::Kind::BoardRefused);
}

// The events of a completing turn up to the exit: not the next level, its password or message.
void CutAtNextLevel(Script& script, bool closingWordsToo) {
  auto cut = std::find_if(script.begin(), script.end(), [closingWordsToo](const Event& e) {
    return e.kind == Event::Kind::Load ||
           (closingWordsToo && (e.kind == Event::Kind::Info || e.kind == Event::Kind::Password));
  });
  // The fanfare of the last level belongs to the closing words.
  if (closingWordsToo && cut != script.begin() && std::prev(cut)->kind == Event::Kind::Cue &&
      std::prev(cut)->number == static_cast<int>(Cue::LastLevelDone))
    --cut;
  script.erase(cut, script.end());
}

}  // namespace

void GameSession::View::OfferUndo(int back, std::function<void()>) {
  Tell(back == 1 ? tr("You cannot complete the level from here: undo the last move to where you still can.")
                 : tr("You cannot complete the level from here: undo %1 moves to where you still can.").arg(back));
}

GameSession::GameSession(View& view, std::unique_ptr<BoardSource> board, Options options, QObject* parent)
    : QObject(parent), view_(view), options_(std::move(options)), board_(std::move(board)), game_(*board_) {
  if (!options_.search)
    options_.search = [](std::span<const std::uint8_t> bytes, std::span<const GameState> states,
                         const BackgroundJob::KeepGoing& keepGoing) {
      SolveLimits limits;
      limits.mode = SolveMode::Auto;  // shortest where that fits, else any solution, said so
      return FindHint(bytes, states, limits, [&keepGoing](const SolveProgress& p) { return keepGoing(p.states); });
    };
  connect(&search_, &BackgroundJob::progress, this, [this](std::size_t positions, qint64 elapsedMs) {
    if (mode_ == Mode::Searching && elapsedMs >= ShowSearchAfterMs) view_.SearchProgress(positions);
  });
}

GameSession::~GameSession() = default;

std::unique_ptr<BoardSource> GameSession::UseBoard(std::unique_ptr<BoardSource> board) {
  std::unique_ptr<BoardSource> old = std::exchange(board_, std::move(board));
  game_.board = board_.get();
  way_ = KnownWay();  // a way found on the other board leads nowhere here
  pairing_.Clear();
  return old;
}

std::optional<std::vector<std::uint8_t>> GameSession::BoardBytes() {
  try {
    const std::span<const std::uint8_t> bytes = board_->Read();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    view_.Tell(QString::fromStdString(e.what()));
    return std::nullopt;
  }
}

std::string GameSession::KeysSinceStart() const {
  const std::string keys = history_.Keys();
  std::size_t began = 0;
  for (std::size_t step = 1; step <= keys.size() && step < began_.size(); ++step)
    if (began_[step]) began = step;
  return keys.substr(began);
}

void GameSession::Play(std::function<Script()> command) {
  if (ended_) return;
  // One script at a time: a command that comes while one plays (an answer of the hint search,
  // say) runs when it ends, so no script is ever cut short with its pictures half shown.
  if (player_.Playing()) {
    pending_.push_back([this, command = std::move(command)] { Play(command); });
    return;
  }
  Script script;
  try {
    script = command();
  } catch (const std::exception& e) {  // a fault of the engine itself
    script = {Event(Event::Kind::Fatal, 0, Sprite::BLANK, "006.\r" + std::string(e.what()))};
  }
  player_.Play(std::move(script), [this](const Event* ending) {
    if (ending) {
      keys_.Stop(true);
      view_.Halted(*ending);
    }
    RunPending();
  });
}

void GameSession::Command(std::function<void()> command) {
  if (ended_) return;
  if (Busy())
    pending_.push_back(std::move(command));
  else
    command();
}

// Commands given meanwhile run in order; one that starts a turn leaves the rest for its end.
void GameSession::RunPending() {
  while (!pending_.empty() && !Busy() && !ended_) {
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
}

void GameSession::LevelEntered() {
  history_.Begin(game_);
  began_.assign(1, true);
  completed_ = false;
  Changed();
}

bool GameSession::Resume(const std::string& keys, const std::string& redo) {
  const GameState start = game_;
  const std::uint32_t completed = game_.levelsCompleted, loads = game_.levelLoads;
  game_.recordEvents = false;  // nothing is shown until the player stands where he left
  bool replayed = true;
  const std::string all = keys + redo;
  for (std::size_t i = 0; i < all.size() && replayed; ++i) {
    const std::size_t steps = history_.Keys().size();
    const std::uint32_t loadsBefore = game_.levelLoads;
    const std::optional<Script> script = PlayKey(game_, all[i]);
    replayed = script && script->empty() && game_.levelsCompleted == completed;
    if (!replayed) break;
    history_.Record(game_, all[i]);
    const std::size_t now = history_.Keys().size();
    replayed = now == steps + 1;  // every key kept was a step
    if (replayed) {
      began_.resize(now + 1);
      began_[now] = game_.levelLoads != loadsBefore;
    }
  }
  for (std::size_t i = 0; i < redo.size() && replayed; ++i) history_.Undo(game_);
  game_.recordEvents = true;
  if (!replayed) {
    static_cast<GameState&>(game_) = start;
    game_.levelLoads = loads;
    LevelEntered();
    return false;
  }
  Changed();
  return true;
}

void GameSession::SetMode(Mode mode) {
  mode_ = mode;
  Changed();
}

void GameSession::Changed() { view_.SessionChanged(); }

void GameSession::KeyPress(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp) {
  if (ended_) return;
  switch (mode_) {
    case Mode::Watching:
      if (qtKey == Qt::Key_Escape) Stop();
      return;
    case Mode::ShowingSolution:
    case Mode::Walking:
      Stop();
      dropRelease_ = qtKey;
      return;
    case Mode::Searching:  // the search answers for the state it began at: no key moves meanwhile
      if (qtKey == Qt::Key_Escape) CancelSearch();
      return;
    case Mode::Idle: break;
  }
  dropRelease_ = 0;
  pairing_.Press(qtKey, modifiers, autoRepeat, timestamp);
}

void GameSession::KeyRelease(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestamp) {
  if (ended_ || mode_ != Mode::Idle) return;
  if (dropRelease_ != 0 && qtKey == dropRelease_) {
    dropRelease_ = 0;
    return;
  }
  pairing_.Release(qtKey, modifiers, autoRepeat, timestamp);
}

void GameSession::Act(bool press, int code) {
  // Keys that arrive while a turn plays are lost, as the player expects of an animation.
  if (ended_ || Busy()) return;
  if (completed_) {
    if (press && code == key::LetterA + ('R' - 'A')) Restart();  // at the exit only a new start goes on
    return;
  }
  Play([this, press, code] {
    return Turn(LetterFor(!press, code), [&] { return press ? PressKey(game_, code) : ReleaseKey(game_, code); });
  });
}

bool GameSession::Click() {
  if (mode_ != Mode::Watching && mode_ != Mode::ShowingSolution && mode_ != Mode::Walking) return false;
  Stop();
  return true;
}

Script GameSession::Turn(char letter, const std::function<Script()>& command) {
  const std::uint32_t before = game_.levelsCompleted;
  const GameState state = game_;
  const std::size_t steps = history_.Keys().size();
  Script script = command();
  if (EndsTheGame(script)) return script;
  // The steps before the level last began (a restart, a fall, a camera's catch) are no part
  // of its solution: what is kept and counted replays from the level's start.
  const std::string sinceStart = KeysSinceStart() + letter;
  if (options_.stopAtExit && game_.levelsCompleted != before) {
    CutAtNextLevel(script, true);
    completed_ = true;
    beforeCompletion_ = state;
    keys_.Stop(true);
    Changed();
    view_.LevelCompleted({state.LevelNumber, sinceStart});
    return script;
  }
  if (std::optional<History::Solution> solved = history_.Record(game_, letter)) {
    began_.assign(1, true);  // the next level's history has begun
    solved->keys = sinceStart;
    view_.LevelCompleted(*solved);
  } else if (const std::size_t now = history_.Keys().size(); now == steps + 1) {
    const bool loaded =
        std::any_of(script.begin(), script.end(), [](const Event& e) { return e.kind == Event::Kind::Load; });
    began_.resize(now + 1);
    began_[now] = loaded;
  }
  Changed();
  return script;
}

void GameSession::PlayStep(char letter) {
  Play([this, letter] { return Turn(letter, [&] { return PlayKey(game_, letter).value_or(Script{}); }); });
}

void GameSession::Restart() {
  Command([this] {
    if (completed_) {
      // From the level as it was before its exit, not from whatever the rules went on to.
      static_cast<GameState&>(game_) = beforeCompletion_;
      completed_ = false;
    }
    Play([this] { return Turn('R', [this] { return RestartLevel(game_); }); });
  });
}

void GameSession::SwitchMode() {
  Command([this] {
    if (!completed_) Play([this] { return Turn('O', [this] { return ToggleSwitchMode(game_); }); });
  });
}

void GameSession::Undo() {
  if (ended_ || Busy()) return;
  if (completed_) {
    // Back to just before the completing move, which the history never recorded.
    completed_ = false;
    static_cast<GameState&>(game_) = beforeCompletion_;
    Play([this] { return RedrawView(game_); });
  } else {
    Play([this] { return history_.Undo(game_); });
  }
  Changed();
}

void GameSession::Redo() {
  if (ended_ || Busy() || completed_) return;
  Play([this] { return history_.Redo(game_); });
  Changed();
}

void GameSession::Hint() {
  if (ended_ || Busy() || completed_) return;
  if (const std::optional<std::string> rest = way_.From(game_)) {
    PlayStep(rest->front());
    if (!way_.shortest()) view_.HintNotShortest();
    return;
  }
  StartSearch(Then::Hint, history_.StatesToCurrent());
}

void GameSession::ShowSolution() {
  if (ended_ || Busy() || completed_) return;
  if (const std::optional<std::string> rest = way_.From(game_)) {
    ShowKeys(*rest);
    return;
  }
  StartSearch(Then::ShowSolution, history_.StatesToCurrent());
}

void GameSession::ShowKeys(const std::string& keys) {
  if (ended_ || mode_ != Mode::Idle || keys.empty()) return;
  PlayKeys(Mode::ShowingSolution, keys);
}

bool GameSession::WalkTo(int row, int col) {
  if (ended_ || Busy() || completed_) return false;
  const std::optional<std::string> walk = PlainWalk(game_, row, col);
  if (!walk || walk->empty()) return false;
  PlayKeys(Mode::Walking, *walk);
  return true;
}

void GameSession::PlayKeys(Mode mode, const std::string& keys) {
  dropRelease_ = 0;
  keys_.SetPaceMs(mode == Mode::Walking ? WalkPaceMs : KeyStringPlayer::PaceMs);
  SetMode(mode);
  keys_.Start(keys, {
                        [this] { return !player_.Playing(); },
                        [this](char letter) {
                          // The completing move ends the showing first: the box that follows is the player's.
                          if (keys_.AtEnd()) keys_.Stop(true);
                          PlayStep(letter);
                          return true;
                        },
                        [this] {
                          SetMode(Mode::Idle);
                          RunPending();
                        },
                    });
}

void GameSession::Watch(int level, const std::string& keys) {
  if (ended_ || Busy()) return;
  watched_ = {game_, game_.levelsCompleted, history_};
  SetMode(Mode::Watching);
  Play([this, level] {
    return RunCommand(game_, [this, level] {
      game_.LevelNumber = static_cast<std::uint8_t>(level);
      LoadLevel(game_);
      RefreshView(game_);
    });
  });
  keys_.Start(keys, {
                        [this] { return !player_.Playing(); },
                        [this](char letter) {
                          Play([this, letter] {
                            Script script = PlayKey(game_, letter).value_or(Script{});
                            // The exit is shown, but not the next level, its password or its message.
                            if (game_.levelsCompleted != watched_.completed) CutAtNextLevel(script, false);
                            return script;
                          });
                          return game_.levelsCompleted == watched_.completed;
                        },
                        [this] { EndWatching(true); },
                    });
}

void GameSession::EndWatching(bool redraw) {
  static_cast<GameState&>(game_) = watched_.state;
  game_.levelsCompleted = watched_.completed;
  history_ = watched_.history;
  SetMode(Mode::Idle);
  if (redraw) Play([this] { return RedrawView(game_); });
  RunPending();
}

void GameSession::WatchShortest(int level) {
  if (ended_ || Busy()) return;
  const std::optional<std::vector<std::uint8_t>> bytes = BoardBytes();
  if (!bytes) return;
  GameState start = game_;
  start.LevelNumber = static_cast<std::uint8_t>(level);
  try {
    LoadLevel(start, *bytes);
  } catch (const std::exception& e) {
    view_.Tell(QString::fromStdString(e.what()));
    return;
  }
  StartSearch(Then::WatchLevel, {start}, level);
}

void GameSession::StartSearch(Then then, std::vector<GameState> states, int level) {
  std::optional<std::vector<std::uint8_t>> bytes = BoardBytes();
  if (!bytes) return;
  // The thread works on copies of its own: the game goes on changing (or ends) meanwhile.
  struct Found {
    std::vector<std::uint8_t> bytes;
    std::vector<GameState> states;
    zib::Hint hint;
  };
  auto found = std::make_shared<Found>(Found{std::move(*bytes), std::move(states), {}});
  const HintSearch search = options_.search;
  search_.Start(
      [found, search](const BackgroundJob::KeepGoing& keepGoing) {
        found->hint = search(found->bytes, found->states, keepGoing);
      },
      [this, then, level, found](const std::string& failure) {
        view_.SearchProgress(std::nullopt);
        SetMode(Mode::Idle);
        if (!failure.empty()) {
          view_.Tell(tr("The search failed: %1").arg(QString::fromStdString(failure)));
        } else if (then == Then::WatchLevel || SameTracedState(found->states.back(), game_)) {
          // The player could not move meanwhile; a state that changed all the same gets no answer.
          Answer(then, level, found->hint, found->bytes);
        }
        RunPending();
      });
  SetMode(Mode::Searching);
}

// The game is the player's again at once; the thread ends at its next look at the flag.
void GameSession::CancelSearch() {
  if (mode_ != Mode::Searching) return;
  search_.Cancel();
  view_.SearchProgress(std::nullopt);
  SetMode(Mode::Idle);
  RunPending();
}

void GameSession::Answer(Then then, int level, const zib::Hint& hint, const std::vector<std::uint8_t>& bytes) {
  switch (hint.kind) {
    case Hint::Kind::Move:
      if (then == Then::WatchLevel) {
        Watch(level, hint.keys);
        return;
      }
      way_ = KnownWay(bytes, game_, hint.keys, hint.search.shortest);
      if (then == Then::Hint) {
        PlayStep(hint.keys.front());
        if (!hint.search.shortest) view_.HintNotShortest();
      } else {
        ShowKeys(hint.keys);
      }
      return;
    case Hint::Kind::Stuck:
      view_.OfferUndo(hint.back, [this, back = hint.back, keys = hint.keys, shortest = hint.search.shortest, bytes] {
        if (ended_ || Busy()) return;
        Play([this, back] {
          Script script;
          for (int i = 0; i < back; ++i) script = history_.Undo(game_);
          return script;
        });
        way_ = KnownWay(bytes, game_, keys, shortest);
        Changed();
      });
      return;
    case Hint::Kind::None:
      view_.Tell(then == Then::WatchLevel ? tr("Level %1 cannot be completed.").arg(level)
                                          : tr("This level cannot be completed, not even from its start."));
      return;
    case Hint::Kind::LimitReached:
      view_.Tell(hint.search.limit == SolveResult::Limit::Memory
                     ? tr("The search gave up at its memory limit (%1 MiB), after %L2 positions.")
                           .arg(SolveLimits::DefaultMaxBytes >> 20)
                           .arg(hint.search.states)
                     : tr("The search gave up at its limit of %L1 positions.").arg(SolveLimits::DefaultMaxStates));
      return;
    case Hint::Kind::Stopped: return;
  }
}

void GameSession::Stop() {
  switch (mode_) {
    case Mode::Watching:
    case Mode::ShowingSolution:
    case Mode::Walking: keys_.Stop(); return;
    case Mode::Searching: CancelSearch(); return;
    case Mode::Idle: return;
  }
}

void GameSession::Abandon() {
  pending_.clear();
  search_.Cancel();
  view_.SearchProgress(std::nullopt);
  keys_.Stop(true);  // a record watched puts the game back as it was
  pending_.clear();
  player_.Stop();
  pairing_.Clear();
  dropRelease_ = 0;
  mode_ = Mode::Idle;
  Changed();
}

void GameSession::End() {
  if (ended_) return;
  Abandon();
  ended_ = true;
  Changed();
}

}  // namespace zib
