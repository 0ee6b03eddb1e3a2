// The command-line tool's subcommands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zib {

int Usage(const std::string& synopsis);              // prints the synopsis, returns 2
std::optional<int> ParseByte(const std::string& s);  // a whole number 0 to 255

int RunTrace(const std::vector<std::string>& args);
int RunPassword(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunDecompile(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunSolve(const std::vector<std::string>& args);
int RunHint(const std::vector<std::string>& args);
int RunCritique(const std::vector<std::string>& args);

}  // namespace zib
