// zibtool password: the password of a level, as the game shows it.
#include <iostream>

#include "progress/password.h"
#include "zibtool.h"

namespace zib {

int RunPassword(const std::vector<std::string>& args) {
  const auto level = args.size() == 1 ? ParseByte(args[0]) : std::nullopt;
  if (!level) return Usage("password LEVEL   (LEVEL 0 to 255)");
  std::cout << LevelPassword(static_cast<std::uint8_t>(*level)) << "\n";
  return 0;
}

}  // namespace zib
