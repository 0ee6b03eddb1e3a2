// The Go To Level judgement on any two entries and any highest level and level count.
// Input: highest level, level count, then the level entry and the password entry split at
// the first line feed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "progress/goto_level.h"
#include "progress/password.h"
#include "require.h"

namespace {

using namespace zib;

std::string Describe(std::string_view entry) { return " (level entry \"" + std::string(entry) + "\")"; }

// The entry as the dialog reads it, worked out another way: leading spaces, at most one
// sign, then nothing but digits; the value modulo 256.
std::optional<std::uint8_t> ExpectedLevel(std::string_view text) {
  // Only spaces count as leading blanks; an empty or all-space entry is no number.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const bool negative = text.front() == '-';
  // A sign with no digits after it leaves the text empty and is refused, as "+" is.
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  // Reducing at each digit keeps the value below 256, so long entries cannot overflow: "300" gives
  // 30, then 300 % 256 = 44.
  for (const char ch : text) value = (value * 10 + (ch - '0')) % 256;
  // A negative entry wraps around: "-3" gives 256 - 3 = 253, and "-0" gives 0.
  return static_cast<std::uint8_t>(negative ? (256 - value) % 256 : value);
}

// Only ASCII a to z are raised, so a lower-case password matches the upper-case one from
// LevelPassword.
bool PasswordFits(std::string_view typed, std::uint8_t level) {
  std::string upper(typed);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper == LevelPassword(level);
}

// The shape required of every level's password: two capital letters, a three-digit number from 100
// to 998, and a last digit from 0 to 8.
bool WellFormedPassword(const std::string& p) {
  auto in = [](char ch, char lo, char hi) { return ch >= lo && ch <= hi; };
  if (p.size() != 6) return false;
  const int number = (p[2] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0');
  return in(p[0], 'A', 'Z') && in(p[1], 'A', 'Z') && in(p[2], '0', '9') && in(p[3], '0', '9') && in(p[4], '0', '9') &&
         number >= 100 && number <= 998 && in(p[5], '0', '8');
}

void Judge(std::string_view levelEntry, std::string_view passwordEntry, std::uint8_t highest, std::uint8_t count) {
  const GoToOutcome out = JudgeGoTo(levelEntry, passwordEntry, highest, count);
  const std::optional<std::uint8_t> expected = ExpectedLevel(levelEntry);
  REQUIRE(ReadLevelEntry(levelEntry) == expected, levelEntry);
  // The dialog stays open for every verdict except Go and TooFewLevels.
  REQUIRE(out.KeepsDialogOpen() == (out.verdict != GoToVerdict::Go && out.verdict != GoToVerdict::TooFewLevels),
          levelEntry);

  if (!expected) {
    REQUIRE(out.verdict == GoToVerdict::InvalidLevel && out.message == InvalidLevelText, levelEntry);
    return;
  }
  const std::uint8_t level = *expected;
  REQUIRE(out.level == level, levelEntry);
  REQUIRE(WellFormedPassword(LevelPassword(level)), levelEntry);
  if (level == 0) {
    REQUIRE(out.verdict == GoToVerdict::LevelZero && out.message == NoLevelZeroText, levelEntry);
    return;
  }
  // Either the level has already been reached, or the typed password matches that level's
  // password.
  const bool allowed = level <= highest || PasswordFits(passwordEntry, level);
  switch (out.verdict) {
    case GoToVerdict::Go: REQUIRE(allowed && level <= count && out.message.empty(), levelEntry); break;
    case GoToVerdict::TooFewLevels:
      REQUIRE(allowed && level > count && out.message == TooFewLevelsText, levelEntry);
      break;
    case GoToVerdict::InvalidPassword: REQUIRE(!allowed && out.message == InvalidPasswordText, levelEntry); break;
    default: REQUIRE(!"a number was judged as no number", levelEntry);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t split = rest.find('\n');
  const std::string_view levelEntry = rest.substr(0, split);
  // Without a line feed, the whole rest is the level entry and the password entry is empty.
  const std::string_view passwordEntry = split == std::string_view::npos ? "" : rest.substr(split + 1);
  try {
    Judge(levelEntry, passwordEntry, data[0], data[1]);
    // The same judgement for the level written out as a plain number.
    std::uint64_t bits = 0;
    // The first eight bytes, read big-endian and including the two header bytes, form the number;
    // as a signed value it may be negative, so eight 0xFF bytes give -1, which should read as 255.
    for (std::size_t i = 0; i < size && i < 8; ++i) bits = bits << 8 | data[i];
    const auto n = static_cast<long long>(bits);
    const std::string number = std::to_string(n);
    Judge(number, passwordEntry, data[0], data[1]);
    // The % operator keeps the sign of the dividend, so adding 256 and reducing again brings -1 to
    // 255.
    const std::uint8_t byModulo = static_cast<std::uint8_t>(((n % 256) + 256) % 256);
    if (ReadLevelEntry(number) != byModulo) Broken("a plain number read wrongly", number);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
