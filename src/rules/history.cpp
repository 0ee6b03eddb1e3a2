/*
 * Keeps a vector of whole game states, each with the key that led to it, and an index current_
 * into that vector. Record appends a step after a turn, while Undo and Redo move the index and
 * copy the chosen state back into the game. Record spots a finished level by comparing
 * levelsCompleted with the count saved at Begin.
 */
#include "rules/history.h"

#include "rules/view.h"

namespace zib {

// Fields are compared one by one and the board as a whole; GameState fields not named here are
// ignored, so a turn that changes only those records no step.
bool SameTracedState(const GameState& a, const GameState& b) {
  return a.LevelNumber == b.LevelNumber && a.HighestLevel == b.HighestLevel && a.ZibRow == b.ZibRow &&
         a.ZibCol == b.ZibCol && a.ViewRow == b.ViewRow && a.ViewCol == b.ViewCol && a.CarryingBomb == b.CarryingBomb &&
         a.CarryingSwitch == b.CarryingSwitch && a.SwitchMode == b.SwitchMode && a.WallTick == b.WallTick &&
         a.Board == b.Board;
}

void History::Begin(const Game& g) {
  steps_.assign(1, Step{static_cast<const GameState&>(g), 0});
  current_ = 0;
  levelsCompleted_ = g.levelsCompleted;
}

std::optional<History::Solution> History::Record(const Game& g, char key) {
  if (steps_.empty()) {
    Begin(g);
    return std::nullopt;
  }
  if (g.levelsCompleted != levelsCompleted_) {
    // The solution is built before Begin clears steps_: undone steps past current_ are left out,
    // and the completing key is added last.
    Solution solved{steps_.front().state.LevelNumber, Keys() + key};
    Begin(g);
    return solved;
  }
  if (SameTracedState(g, steps_[current_].state)) return std::nullopt;
  // Cutting everything after current_ throws away the redo branch before the new step is appended.
  steps_.resize(current_ + 1);
  steps_.push_back(Step{static_cast<const GameState&>(g), key});
  ++current_;
  return std::nullopt;
}

Script History::Undo(Game& g) { return MoveTo(g, CanUndo() ? current_ - 1 : current_); }

Script History::Redo(Game& g) { return MoveTo(g, CanRedo() ? current_ + 1 : current_); }

Script History::MoveTo(Game& g, std::size_t index) {
  // Moving to the same step or past the end only plays the cannot-do cue, and the state is left
  // untouched.
  if (index == current_ || index >= steps_.size()) return RunCommand(g, [&] { PlayCue(g, Cue::CannotDoThat); });
  current_ = index;
  static_cast<GameState&>(g) = steps_[current_].state;
  return RedrawView(g);
}

std::string History::Keys() const {
  std::string keys;
  // Step 0 is the level's entry with key 0, so the keys start at index 1.
  for (std::size_t i = 1; i <= current_ && i < steps_.size(); ++i) keys += steps_[i].key;
  return keys;
}

std::string History::RedoKeys() const {
  std::string keys;
  for (std::size_t i = current_ + 1; i < steps_.size(); ++i) keys += steps_[i].key;
  return keys;
}

std::vector<GameState> History::StatesToCurrent() const {
  std::vector<GameState> states;
  for (std::size_t i = 0; i <= current_ && i < steps_.size(); ++i) states.push_back(steps_[i].state);
  return states;
}

}  // namespace zib
