/*
 * Turns the Go To Level dialog's two entries into a verdict and then applies it. ReadLevelEntry
 * reads the level text, JudgeGoTo checks that number against zero, the password and the level
 * count in that order, and ApplyGoTo acts only on Go and TooFewLevels, inside RunCommand.
 */
#include "progress/goto_level.h"

#include <string>

#include "progress/password.h"
#include "rules/game.h"
#include "rules/view.h"

namespace zib {

std::optional<std::uint8_t> ReadLevelEntry(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, spaces only or a sign alone has no digits, so it is not a number.
  if (i == text.size()) return std::nullopt;
  unsigned value = 0;  // the number modulo 256 so far
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return std::nullopt;
    // Reducing at each digit keeps the value exact for any length: "300" gives 3, 30, then 300 %
    // 256 = 44.
    value = (value * 10 + static_cast<unsigned>(ch - '0')) % 256;
  }
  // "-1" reads 1 and becomes 255; "-0" stays 0 and is refused as level zero.
  if (negative) value = (256 - value) % 256;
  return static_cast<std::uint8_t>(value);
}

GoToOutcome JudgeGoTo(std::string_view levelEntry, std::string_view passwordEntry, std::uint8_t highestLevel,
                      std::uint8_t levelCount) {
  const std::optional<std::uint8_t> read = ReadLevelEntry(levelEntry);
  if (!read) return {GoToVerdict::InvalidLevel, 0, InvalidLevelText};
  const std::uint8_t level = *read;
  // No board file holds a level 0; refusing it here keeps the dialog open for another try.
  if (level == 0) return {GoToVerdict::LevelZero, level, NoLevelZeroText};
  if (level > highestLevel) {
    std::string typed(passwordEntry);
    for (char& ch : typed)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (typed != LevelPassword(level)) return {GoToVerdict::InvalidPassword, level, InvalidPasswordText};
  }
  // Checked after the password, so a level past the board's end still needs its password first.
  if (level > levelCount) return {GoToVerdict::TooFewLevels, level, TooFewLevelsText};
  return {GoToVerdict::Go, level, {}};
}

Script ApplyGoTo(Game& game, const GoToOutcome& outcome) {
  return RunCommand(game, [&] {
    switch (outcome.verdict) {
      case GoToVerdict::Go:
        game.LevelNumber = outcome.level;
        LoadLevel(game);
        RefreshView(game);
        break;
      case GoToVerdict::TooFewLevels:
        game.Emit({Event::Kind::Info, 0, Sprite::BLANK, std::string(outcome.message)});
        break;
      default: break;  // refusals never close the dialog, so there is nothing to apply
    }
  });
}

}  // namespace zib
