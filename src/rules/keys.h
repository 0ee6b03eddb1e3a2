// The key codes the turn driver knows. The window maps its toolkit's keys onto them; the
// numbers are the classic virtual-key codes, so a key without a name here still has a code.
#pragma once

namespace zib::key {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;   // the main keyboard's digits are 48..57
inline constexpr int LetterA = 65;  // the letters are 65..90
inline constexpr int O = 79;
inline constexpr int R = 82;
inline constexpr int Meta = 91;
inline constexpr int Pad0 = 96;  // the keypad's digits with Num Lock on are 96..105
inline constexpr int Pad2 = 98;
inline constexpr int Pad4 = 100;
inline constexpr int Pad6 = 102;
inline constexpr int Pad8 = 104;
inline constexpr int PadMultiply = 106;
inline constexpr int PadAdd = 107;
inline constexpr int PadSubtract = 109;
inline constexpr int PadDecimal = 110;
inline constexpr int PadDivide = 111;
inline constexpr int F1 = 112;  // F1..F24 are 112..135
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
inline constexpr int Unknown = 255;  // a key without a code of its own

constexpr bool IsArrow(int code) { return code >= Left && code <= Down; }

}  // namespace zib::key
