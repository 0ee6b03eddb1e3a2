#include "progress/password.h"

namespace zib {
namespace {

// A 32-bit linear congruential generator; it serves nothing but the passwords.
class PasswordGenerator {
 public:
  // The seed is level + offset as a 16-bit sum, widened with the sign of that sum.
  void Seed(std::uint8_t level, std::int16_t offset) {
    const auto sum = static_cast<std::uint16_t>(level + static_cast<std::uint16_t>(offset));
    state_ = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(sum)));
  }
  // One step, then a number 0 to bound - 1 from the high bits of the state.
  int Draw(std::uint32_t bound) {
    state_ = state_ * PasswordMultiplier + PasswordIncrement;
    return static_cast<int>((static_cast<std::uint64_t>(state_) * bound) >> 32);
  }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace

std::string LevelPassword(std::uint8_t level) {
  PasswordGenerator gen;
  std::string text;
  gen.Seed(level, LetterSeedOffset);
  text += static_cast<char>('A' + gen.Draw(26));
  text += static_cast<char>('A' + gen.Draw(26));
  gen.Seed(level, NumberSeedOffset);
  text += std::to_string(100 + gen.Draw(899));
  text += std::to_string(gen.Draw(9));
  return text;
}

}  // namespace zib
