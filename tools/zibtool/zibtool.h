// The command-line tool's subcommands.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zib {

int Usage(const std::string& synopsis);              // prints the synopsis, returns 2
std::optional<int> ParseByte(const std::string& s);  // a whole number 0 to 255

int RunTrace(const std::vector<std::string>& args);

}  // namespace zib
