// The command line's common words: the usage line, and the one reading of a number that every
// command's numeric arguments go through.
#include <charconv>
#include <iostream>

#include "rules/key_alphabet.h"
#include "zibtool.h"

namespace zib {

int Usage(const std::string& synopsis) {
  std::cerr << "usage: zibtool " << synopsis << "\n";
  return 2;
}

std::uint64_t NumberArgument(const std::string& text, const std::string& name, std::uint64_t lo, std::uint64_t hi) {
  // from_chars takes digits only: no sign, no space, no junk after them; too many is an error.
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    throw ArgumentError(name + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not '" + text + "'");
  return v;
}

bool KeysArgumentKnown(const std::string& keys) {
  for (char c : keys)
    if (!KeyFor(c) && c != 'U' && c != 'Y') {
      std::cerr << "zibtool: unknown key '" << c << "' (use ^ v < > 8 2 4 6 O R E S U Y)\n";
      return false;
    }
  return true;
}

}  // namespace zib
