// The player's own solutions: the shortest found per level, in a text file of lines "N KEYS"
// (the level's number, a space, the keys in the trace alphabet), as the level set's own list.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zib {

// The player's file, beside the settings file.
inline constexpr const char* SolutionsFileName = "SPRNGZIB.SOL";
// Far more than 255 levels' solutions of any length a player reaches.
inline constexpr std::size_t MaxSolutionsFileBytes = 4 << 20;

using SolutionList = std::map<int, std::string>;  // level -> keys

// The lines of a solutions file; nullopt, with the reason, for a line that is not "N KEYS" with
// N of 1..255 and keys of ^ v < > 8 2 4 6 O R. Empty lines are allowed; a level given twice
// keeps its shortest solution.
std::optional<SolutionList> ParseSolutions(std::string_view text, std::string* reason = nullptr);
std::string FormatSolutions(const SolutionList& list);

class PlayerSolutions {
 public:
  // Whether keys solve a level of the board played: a line of the file that does not (a file
  // kept from an older set of levels, a line written by hand) is no solution of it.
  using Checker = std::function<bool(int level, const std::string& keys)>;

  explicit PlayerSolutions(std::filesystem::path file, Checker solves = {})
      : file_(std::move(file)), solves_(std::move(solves)) {}

  // Reads the file. A damaged or foreign one is renamed aside and a new list begun; a file that
  // cannot be read or put aside is left alone and nothing is written to it. Returns what to tell
  // the player, once, or an empty text.
  std::string Load();
  // Keeps the solution when the level has none yet or a longer one, and writes the whole file
  // at once, atomically, with what the file holds at that moment (another copy of the game may
  // have kept solutions since): the shortest real solution of each level wins. Makes the
  // file's folder, for the player alone, when it is missing. Throws FileWriteError when the
  // file could not be written; false when the solution was not kept (not shorter, or the file
  // is left alone).
  bool Offer(int level, std::string_view keys);

  const SolutionList& Best() const { return best_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  // The real solutions among the lines; the others are kept in the file unless replaced.
  SolutionList Checked(const SolutionList& lines) const;

  std::filesystem::path file_;
  Checker solves_;
  SolutionList best_;
  bool writable_ = true;
};

}  // namespace zib
