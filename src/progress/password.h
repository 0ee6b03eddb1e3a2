// Level passwords: six characters computed from the level number alone.
#pragma once

#include <cstdint>
#include <string>

namespace zib {

// The game's own fixed values. Every saved game stores passwords made with them and every
// player's notes hold them, so changing any one of them invalidates every saved game.
//
// The multiplier comes from the published tables of multipliers with a good lattice for
// modulus 2^32; it is 1 modulo 4 and the increment is odd, so the generator has the full
// period. Each half of a password is drawn right after seeding with the level number, so
// neighbouring levels differ by one multiplier step: a small multiplier would give them
// nearly equal passwords, while this one (about 0.67 of 2^32) spreads them over the range.
// The number offset puts levels 198 and up past 32767, where the seed turns negative.
inline constexpr std::int16_t LetterSeedOffset = 0x1D5B;
inline constexpr std::int16_t NumberSeedOffset = 0x7F3A;
inline constexpr std::uint32_t PasswordMultiplier = 2891336453u;
inline constexpr std::uint32_t PasswordIncrement = 12345u;

// Two capitals, a number 100 to 998, a digit 0 to 8: "AB1234". The same level always
// gives the same text, in every run and on every machine.
std::string LevelPassword(std::uint8_t level);

}  // namespace zib
