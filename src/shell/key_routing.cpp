/*
 * Turns Qt key events into the numeric virtual-key codes the game works with, and decides which of
 * them reach the game as presses or releases. VirtualKey does the mapping; RouteKey calls it and
 * filters by code and by press or release.
 */
#include "shell/key_routing.h"

namespace zib {

// Digits typed on the keypad, which Qt marks with KeypadModifier, become 96 to 105: keypad 7 gives
// 96 + 7 = 103. Digits on the main row and letters keep Qt's code. Function keys count up from
// 112, so F5 gives 112 + 4 = 116. The operator keys get a code only on the keypad.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? 96 + (qtKey - Qt::Key_0) : qtKey;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // Qt's letters are their ASCII capitals
  switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Asterisk: return keypad ? 106 : 255;
    case Qt::Key_Plus: return keypad ? 107 : 255;
    case Qt::Key_Minus: return keypad ? 109 : 255;
    case Qt::Key_Period: return keypad ? 110 : 255;
    case Qt::Key_Slash: return keypad ? 111 : 255;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  // Punctuation and the rest: Qt's codes for some of them collide with the arrow keys'
  // virtual keys (an apostrophe is 39), so they all become one code without a use.
  return 255;
}

// A release goes on only for an arrow key (codes 37 to 40) that is not auto-repeating. A press of
// an arrow, Tab (9) or Return (13) gets the default route. Every other press goes on as Down with
// its code, and that includes 255.
KeyRoute RouteKey(bool press, int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  const int code = VirtualKey(qtKey, modifiers);
  const bool arrow = code >= 37 && code <= 40;
  if (!press) return arrow && !autoRepeat ? KeyRoute{KeyRoute::Up, code} : KeyRoute{};
  if (arrow || code == 9 || code == 13) return {};
  return {KeyRoute::Down, code};
}

}  // namespace zib
