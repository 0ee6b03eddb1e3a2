// zibtool password: the password of a level, as the game shows it.
#include <iostream>

#include "progress/password.h"
#include "zibtool.h"

namespace zib {

int RunPassword(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("password LEVEL   (LEVEL 0 to 255)");
  std::cout << LevelPassword(static_cast<std::uint8_t>(LevelArgument(args[0]))) << "\n";
  return 0;
}

}  // namespace zib
