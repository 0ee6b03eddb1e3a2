// zibtool: the level tools, on the same engine as the game.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>

#include "level/file_io.h"
#include "zibtool.h"

int main(int argc, char** argv) {
  using Command = int (*)(const std::vector<std::string>&);
  const std::map<std::string, Command> commands = {
      {"trace", zib::RunTrace}, {"build", zib::RunBuild},       {"decompile", zib::RunDecompile},
      {"check", zib::RunCheck}, {"solve", zib::RunSolve},       {"password", zib::RunPassword},
      {"hint", zib::RunHint},   {"critique", zib::RunCritique},
  };
  if (argc < 2 || !commands.contains(argv[1])) {
    std::cerr << "usage: zibtool COMMAND ...\ncommands:\n"
                 "  trace BOARDFILE LEVEL KEYS [--highest H]   replay keys, print events as JSON lines\n"
                 "  build LEVELDIR -o FILE                     compile the level texts into a board file\n"
                 "  decompile FILE -o DIR                      write every level of a board file as text\n"
                 "  check FILE                                 validate every level and summarise it\n"
                 "  solve FILE LEVEL [--max-states N]          find a key string that completes it: a shortest one\n"
                 "        [--max-memory MIB]                   where a breadth-first search fits, else any it finds\n"
                 "        [--shortest | --any]                 (--shortest: breadth-first only; --any: straight for\n"
                 "                                             the exit, quick on big boards, never known shortest)\n"
                 "  hint BOARDFILE LEVEL KEYS [--highest H]    the next key of a solution after KEYS (shortest where\n"
                 "        [--shortest | --any]                 known; the same choice and limits as solve)\n"
                 "  password LEVEL                             the password of a level (0 to 255)\n"
                 "  critique FILE|DIR [LEVEL] [--levels DIR]   each level's pieces, solution and house-rule breaks\n";
    return 2;
  }
  int status = 2;  // a numeric argument refused, in the one wording of its error
  try {
    status = commands.at(argv[1])(std::vector<std::string>(argv + 2, argv + argc));
  } catch (const zib::ArgumentError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
  }
  // Output that never reached its file (a full disk) is a failure, said in words: a script must
  // not take a missing result for a good one. A write that failed earlier (a command may flush
  // on its own) left its error number behind: output is the last thing a command does.
  std::cout.flush();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::cerr << "zibtool: Unable to write to standard output: "
              << (error != 0 ? zib::ErrorText(error) : std::string("the write failed")) << "\n";
    return std::max(status, 2);
  }
  return status;
}
