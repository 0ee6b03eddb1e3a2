// zibtool: the level tools, on the same engine as the game.
#include <charconv>
#include <iostream>
#include <map>

#include "zibtool.h"

namespace zib {

int Usage(const std::string& synopsis) {
  std::cerr << "usage: zibtool " << synopsis << "\n";
  return 2;
}

std::optional<int> ParseByte(const std::string& s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 255) return std::nullopt;
  return v;
}

}  // namespace zib

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"trace", zib::RunTrace},       {"build", zib::RunBuild}, {"decompile", zib::RunDecompile},
      {"check", zib::RunCheck},       {"solve", zib::RunSolve}, {"password", zib::RunPassword},
      {"critique", zib::RunCritique},
  };
  if (argc < 2 || !commands.contains(argv[1])) {
    std::cerr << "usage: zibtool COMMAND ...\ncommands:\n"
                 "  trace BOARDFILE LEVEL KEYS [--highest H]   replay keys, print events as JSON lines\n"
                 "  build LEVELDIR -o FILE                     compile the level texts into a board file\n"
                 "  decompile FILE -o DIR                      write every level of a board file as text\n"
                 "  check FILE                                 validate every level and summarise it\n"
                 "  solve FILE LEVEL [--max-states N]          find a shortest key string that completes it\n"
                 "  password LEVEL                             the password of a level (0 to 255)\n"
                 "  critique FILE|DIR [LEVEL] [--levels DIR]   each level's pieces, solution and house-rule breaks\n";
    return 2;
  }
  return commands.at(argv[1])(std::vector<std::string>(argv + 2, argv + argc));
}
