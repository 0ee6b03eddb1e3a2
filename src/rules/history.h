// The history of the level being played: every state the player stood in, so that a move can be
// taken back and put back. It sits beside the rules and never changes one: it keeps whole states
// and restores them, and the rules go on from a restored state as they went on from the first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/game.h"

namespace zib {

class History {
 public:
  // A level was solved: the keys of the steps that led there, the completing move last.
  struct Solution {
    int level = 0;
    std::string keys;
  };

  // A level was entered (the start, Go To): a fresh history holding only its state.
  void Begin(const Game& g);
  // After every turn, with the turn's key in the trace alphabet (0 for none). A turn that changed
  // what the player can see of the state is a step: whatever was undone is dropped and the new
  // state appended. A turn that completed a level begins the next level's history and returns
  // the solution; nothing can be undone into a level already completed.
  std::optional<Solution> Record(const Game& g, char key);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  // Restore the state one step back or forward and redraw the view; only cue 5 when there is none.
  Script Undo(Game& g);
  Script Redo(Game& g);

  // The keys of the steps up to the current state.
  std::string Keys() const;
  // The keys of the steps undone after the current state, the next one to redo first.
  std::string RedoKeys() const;
  // The states of the steps up to the current one, the level's entry first.
  std::vector<GameState> StatesToCurrent() const;

 private:
  struct Step {
    GameState state;
    char key = 0;
  };
  Script MoveTo(Game& g, std::size_t index);

  std::vector<Step> steps_;
  std::size_t current_ = 0;
  std::uint32_t levelsCompleted_ = 0;
};

// Whether two states differ in what zibtool trace prints of them: level, highest, hero, view,
// carried items, switch mode, wall tick and board.
bool SameTracedState(const GameState& a, const GameState& b);

}  // namespace zib
