#include "session/key_routing.h"

#include "rules/keys.h"

namespace zib {

int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? key::Pad0 : key::Digit0) + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return key::LetterA + (qtKey - Qt::Key_A);
  switch (qtKey) {
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Alt;
    case Qt::Key_Pause: return key::Pause;
    case Qt::Key_CapsLock: return key::CapsLock;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Meta: return key::Meta;
    case Qt::Key_Asterisk: return keypad ? key::PadMultiply : key::Unknown;
    case Qt::Key_Plus: return keypad ? key::PadAdd : key::Unknown;
    case Qt::Key_Minus: return keypad ? key::PadSubtract : key::Unknown;
    case Qt::Key_Period: return keypad ? key::PadDecimal : key::Unknown;
    case Qt::Key_Slash: return keypad ? key::PadDivide : key::Unknown;
    case Qt::Key_NumLock: return key::NumLock;
    case Qt::Key_ScrollLock: return key::ScrollLock;
    default: break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::F1 + (qtKey - Qt::Key_F1);
  // Punctuation and the rest: Qt's codes for some of them collide with the arrow keys'
  // virtual keys (an apostrophe is 39), so they all become one code without a use.
  return key::Unknown;
}

KeyRoute RouteKey(bool press, int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  const int code = VirtualKey(qtKey, modifiers);
  const bool arrow = key::IsArrow(code);
  if (!press) return arrow && !autoRepeat ? KeyRoute{KeyRoute::Release, code} : KeyRoute{};
  // The window system takes an arrow's press, Tab and Enter for its own; Ctrl, Shift and Alt
  // alone begin a shortcut, which is no reason for the "can't do that" cue.
  if (arrow || code == key::Tab || code == key::Enter) return {};
  if (code == key::Shift || code == key::Control || code == key::Alt) return {};
  return {KeyRoute::Press, code};
}

}  // namespace zib
