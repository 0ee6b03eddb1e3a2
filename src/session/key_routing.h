// How the window's key events become the turn driver's key codes.
#pragma once

#include <Qt>

namespace zib {

struct KeyRoute {
  enum Kind {
    Swallow,  // the window system takes it: focus keys, Enter, an arrow's press, a modifier alone
    Press,    // PressKey(code)
    Release,  // ReleaseKey(code)
  };
  Kind kind = Swallow;
  int code = 0;
};

// press is false for a key release. Arrow keys act once, when released (auto-repeat
// releases are ignored); every other key acts on each press and auto-repeat.
KeyRoute RouteKey(bool press, int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);

// The virtual-key code of a key as the turn driver knows it; key::Unknown for a key without one.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace zib
