/*
 * Reads and writes the player's solutions file. ParseSolutions turns its text into a level-to-keys
 * map, and FormatSolutions writes a map back one line per level. PlayerSolutions::Load fills best_
 * from the file, keeping only lines that pass Checked, and moves a file that fails to parse aside.
 * Offer later re-reads the file while holding a folder lock, merges the file's checked solutions
 * into best_, and rewrites the file whole when anything changed. When Load could not read the file
 * or put it aside, it clears writable_, and Offer then keeps nothing.
 */
#include "progress/solutions.h"

#include <charconv>
#include <system_error>

#include "level/file_io.h"
#include "progress/settings.h"

namespace zib {

std::optional<SolutionList> ParseSolutions(std::string_view text, std::string* reason) {
  SolutionList list;
  int lineNumber = 0;
  auto fail = [&](const char* why) -> std::optional<SolutionList> {
    if (reason) *reason = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    ++lineNumber;
    // A last line without a newline gives npos here: substr then takes the rest and text becomes
    // empty, so the loop ends.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Dropping a trailing carriage return lets files with CRLF line endings parse the same as LF
    // ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return fail("not a level number, a space and keys");
    int level = 0;
    const std::string_view number = line.substr(0, space);
    // from_chars must consume the whole number: "12a" stops ptr short of the end, and an empty
    // number (a line starting with a space) fails with an error.
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (ec != std::errc() || ptr != number.data() + number.size() || level < 1 || level > 255)
      return fail("not a level number of 1 to 255");
    const std::string_view keys = line.substr(space + 1);
    // E and S belong to the full key alphabet but are refused here, as are an empty key part and
    // any other character.
    if (keys.empty() || keys.find_first_not_of("^v<>8246OR") != std::string_view::npos)
      return fail("keys other than ^ v < > 8 2 4 6 O R");
    // A repeated level keeps the shorter keys; when the lengths are equal, the first line read
    // stays.
    auto [at, added] = list.emplace(level, keys);
    if (!added && keys.size() < at->second.size()) at->second = keys;
  }
  return list;
}

std::string FormatSolutions(const SolutionList& list) {
  std::string text;
  // std::map iterates in ascending level order, so the written file is sorted by level.
  for (const auto& [level, keys] : list) text += std::to_string(level) + " " + keys + "\n";
  return text;
}

// best_ and writable_ are reset first, so a second Load depends only on what is on disk now.
std::string PlayerSolutions::Load() {
  best_.clear();
  writable_ = true;
  std::optional<std::string> bytes;
  try {
    bytes = ReadRegularFileIfPresent(file_, MaxSolutionsFileBytes);
  } catch (const FileReadError& e) {
    writable_ = false;
    return "Cannot read your solutions file " + file_.string() + " (" + e.reason() +
           "). It is left as it is, and solutions are not kept this time.";
  }
  // An empty optional from the read leaves best_ empty and tells the player nothing.
  if (!bytes) return {};
  std::string reason;
  if (std::optional<SolutionList> list = ParseSolutions(*bytes, &reason)) {
    // Lines that parse but fail the checker are left out of best_ here, though they stay in the
    // file.
    best_ = Checked(*list);
    return {};
  }
  // Never written over blind: the damaged file goes aside under a name not yet taken.
  std::filesystem::path aside = file_;
  aside += ".damaged";
  std::error_code ec;
  // The loop tries .damaged, then .damaged-2 up to .damaged-999, and stops at .damaged-999 whether
  // or not that name is taken; an error from exists also ends it.
  for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = file_;
    aside += ".damaged-" + std::to_string(n);
  }
  // After a successful rename there is no file at file_, so writable_ stays true and the next
  // Offer writes a fresh file.
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    writable_ = false;
    return "Your solutions file " + file_.string() + " is damaged (" + reason +
           ") and could not be put aside. It is left as it is, and solutions are not kept this time.";
  }
  return "Your solutions file " + file_.string() + " is damaged (" + reason + "). It was kept as " + aside.string() +
         " and a new one begun.";
}

// Only the keys after a line's last R are kept: "^^R>v" becomes ">v". A line ending in R leaves
// nothing and is dropped, and with no checker set every non-empty remainder counts as real.
SolutionList PlayerSolutions::Checked(const SolutionList& lines) const {
  SolutionList real;
  for (const auto& [level, keys] : lines) {
    // A line kept with a restart in it (an older game's) counts from the level's new start.
    const std::string fromStart = keys.substr(keys.rfind('R') == std::string::npos ? 0 : keys.rfind('R') + 1);
    if (!fromStart.empty() && (!solves_ || solves_(level, fromStart))) real.emplace(level, fromStart);
  }
  return real;
}

// Returns false at once when Load left the file alone, before any folder is made or locked.
bool PlayerSolutions::Offer(int level, std::string_view keys) {
  if (!writable_) return false;
  // Two copies of the game write in turn: the lock keeps one's read and write together.
  const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  MakePrivateFolders(dir);
  if (std::optional<std::string> why = WhyNotPrivate(dir)) throw FileWriteError(file_, std::move(*why));
  const FolderLock lock(dir);
  // What the file holds now: its lines kept as they are, its real solutions merged with ours.
  SolutionList lines;
  // A file that cannot be read or does not parse counts as empty here, so its lines are not
  // carried into the rewrite below.
  try {
    if (std::optional<std::string> bytes = ReadRegularFileIfPresent(file_, MaxSolutionsFileBytes))
      lines = ParseSolutions(*bytes).value_or(SolutionList{});
  } catch (const FileReadError&) {  // written whole below, from what this copy knows
  }
  // A shorter real solution written by another copy replaces ours in best_, so the test below
  // compares against the best known to both copies.
  for (const auto& [n, theirs] : Checked(lines)) {
    const auto ours = best_.find(n);
    if (ours == best_.end() || theirs.size() < ours->second.size()) best_[n] = theirs;
  }
  const auto at = best_.find(level);
  // Example: with 10 keys kept for the level, 8 offered keys give shorter true; 10 or more give
  // false, and only the merge can still change the file.
  const bool shorter = at == best_.end() || keys.size() < at->second.size();
  // Starting from the file's raw lines keeps lines for levels missing from best_, even unchecked
  // ones; each level in best_ overwrites its line.
  SolutionList next = lines;
  for (const auto& [n, mine] : best_) next[n] = mine;
  if (shorter) next[level] = std::string(keys);
  // The file is written only when the merged list differs from what it held, so an Offer that adds
  // nothing leaves the file untouched.
  if (next != lines) WriteFileAtomically(file_, FormatSolutions(next));
  // The offered keys enter best_ only after the write has returned, so a throw from the write
  // leaves them out.
  if (shorter) best_[level] = std::string(keys);
  return shorter;
}

}  // namespace zib
