// The Go To Level entries: what the dialog's OK button and the command make of the two
// texts the player typed. The dialog itself lives with the window code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rules/game.h"

namespace zib {

inline constexpr std::string_view InvalidLevelText = "Invalid Level.  Try Again.";
inline constexpr std::string_view InvalidPasswordText = "Invalid Password.  Try Again.";
inline constexpr std::string_view NoLevelZeroText = "There is no level 0.  Try Again.";
inline constexpr std::string_view TooFewLevelsText =
    "OK, you got lucky guessing that password.  I don't have that many levels!";

enum class GoToVerdict {
  Go,               // the dialog closes with OK and the game goes to `level`
  InvalidLevel,     // error box; the dialog stays open with the entries as typed
  InvalidPassword,  // error box; the dialog stays open
  LevelZero,        // error box; the dialog stays open
  TooFewLevels,     // the dialog closes with OK; information box, nothing else changes
};

struct GoToOutcome {
  GoToVerdict verdict;
  std::uint8_t level = 0;    // the level asked for; 0 when the entry was not a number
  std::string_view message;  // the box's text; empty for Go
  // The three refusals show an error box over the dialog and leave it open.
  bool KeepsDialogOpen() const {
    return verdict == GoToVerdict::InvalidLevel || verdict == GoToVerdict::InvalidPassword ||
           verdict == GoToVerdict::LevelZero;
  }
};

// The level entry as a whole decimal number modulo 256: leading spaces and one sign are
// allowed, nothing else before or after the digits. Numbers of any length are read exactly
// (digit by digit modulo 256), so -1 is 255 and a 40-digit number is as good as a short one.
std::optional<std::uint8_t> ReadLevelEntry(std::string_view text);

// The whole judgement of one press of OK. Levels up to `highestLevel` need no password;
// above it the password entry, with a-z turned to capitals, must equal the level's password.
GoToOutcome JudgeGoTo(std::string_view levelEntry, std::string_view passwordEntry, std::uint8_t highestLevel,
                      std::uint8_t levelCount);

// After the dialog closed with OK: loads and shows the level for Go, shows the information
// box for TooFewLevels. No cue, no password dialog, no level message; HighestLevel stays.
Script ApplyGoTo(Game& game, const GoToOutcome& outcome);

}  // namespace zib
