// One letter per key, as zibtool trace, the solver and the fuzzers spell key sequences:
// ^ v < > the arrow keys (acted on at their release, as the window does), 8 2 4 6 the keypad
// with Num Lock on, O switch mode, R restart, E Enter, S Space.
#pragma once

#include <optional>

#include "rules/game.h"

namespace zib {

struct AlphabetKey {
  bool up;   // handed over as a key-up
  int code;  // virtual-key code
};
std::optional<AlphabetKey> KeyFor(char letter);

// The letter of a key as the window hands it over (up: a release); 0 for a key outside the alphabet.
char LetterFor(bool up, int code);

// Plays one letter as the window would; nothing, and nothing played, for a letter outside the alphabet.
std::optional<Script> PlayKey(Game& g, char letter);

}  // namespace zib
