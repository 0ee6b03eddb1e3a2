/*
 * Maps each letter of the one-letter key alphabet to a key code and back, and plays a letter
 * through ReleaseKey or PressKey as the window would.
 */
#include "rules/key_alphabet.h"

namespace zib {

std::optional<AlphabetKey> KeyFor(char letter) {
  switch (letter) {
    case '^': return AlphabetKey{true, key::Up};
    case 'v': return AlphabetKey{true, key::Down};
    case '<': return AlphabetKey{true, key::Left};
    case '>': return AlphabetKey{true, key::Right};
    case '8': return AlphabetKey{false, key::Pad8};
    case '2': return AlphabetKey{false, key::Pad2};
    case '4': return AlphabetKey{false, key::Pad4};
    case '6': return AlphabetKey{false, key::Pad6};
    case 'O': return AlphabetKey{false, key::O};
    case 'R': return AlphabetKey{false, key::R};
    case 'E': return AlphabetKey{false, key::Enter};
    case 'S': return AlphabetKey{false, key::Space};
    default: return std::nullopt;
  }
}

char LetterFor(bool up, int code) {
  for (char letter : {'^', 'v', '<', '>', '8', '2', '4', '6', 'O', 'R', 'E', 'S'}) {
    const std::optional<AlphabetKey> k = KeyFor(letter);
    // Each of the twelve letters searched has a case in KeyFor, so k always holds a value here and
    // the two functions agree.
    if (k->up == up && k->code == code) return letter;
  }
  return 0;
}

std::optional<Script> PlayKey(Game& g, char letter) {
  const std::optional<AlphabetKey> k = KeyFor(letter);
  if (!k) return std::nullopt;
  // Arrow letters go through ReleaseKey, because arrows act on their release; every other letter
  // goes through PressKey.
  return k->up ? ReleaseKey(g, k->code) : PressKey(g, k->code);
}

}  // namespace zib
