// The command-line tool's subcommands, and the words they share.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zib {

int Usage(const std::string& synopsis);  // prints the synopsis, returns 2

// A numeric argument that is not a whole number in its range; main says so and ends with status 2.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The value of a numeric argument: decimal digits only, from lo to hi, or ArgumentError in one
// wording for all ("LEVEL must be a whole number from 0 to 255, not '-1'").
std::uint64_t NumberArgument(const std::string& text, const std::string& name, std::uint64_t lo, std::uint64_t hi);

inline constexpr std::uint64_t MaxLevelNumber = 255;             // a level number is a byte
inline constexpr std::uint64_t MaxSearchStates = 1'000'000'000;  // --max-states, --piece-states
inline constexpr std::uint64_t MaxMemoryMiB = 1 << 20;           // --max-memory
inline int LevelArgument(const std::string& text, const std::string& name = "LEVEL") {
  return static_cast<int>(NumberArgument(text, name, 0, MaxLevelNumber));
}

// Whether every letter of a key string is one trace replays (the alphabet, U undo, Y redo); says
// which one is not when it is not.
bool KeysArgumentKnown(const std::string& keys);

int RunTrace(const std::vector<std::string>& args);
int RunPassword(const std::vector<std::string>& args);
int RunBuild(const std::vector<std::string>& args);
int RunDecompile(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunSolve(const std::vector<std::string>& args);
int RunHint(const std::vector<std::string>& args);
int RunCritique(const std::vector<std::string>& args);

}  // namespace zib
