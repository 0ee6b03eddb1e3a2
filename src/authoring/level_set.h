// The set of levels an author edits: the levels in play order, each with its edits and the file
// its text lives in, the one being edited, and the files a set is read from and made into (level
// texts, a board file). No toolkit here: the editor window shows it and asks the author.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/level_edit.h"

namespace zib {

class LevelSet {
 public:
  LevelSet();  // one new level

  int count() const { return static_cast<int>(levels_.size()); }
  int currentIndex() const { return current_; }
  bool full() const { return count() >= MaxSetLevels; }
  LevelEditor& editor() { return levels_[static_cast<std::size_t>(current_)].editor; }
  const LevelEditor& editor() const { return levels_[static_cast<std::size_t>(current_)].editor; }
  const LevelEditor& editorAt(int index) const { return levels_[static_cast<std::size_t>(index)].editor; }
  // The current level's text file; empty for a level made new or taken from a board file.
  const std::filesystem::path& file() const { return levels_[static_cast<std::size_t>(current_)].file; }
  const std::filesystem::path& fileAt(int index) const { return levels_[static_cast<std::size_t>(index)].file; }
  bool AnyModified() const;

  // Each returns false and changes nothing for an index off the set, a full set, the last level.
  bool Select(int index);
  bool Move(int from, int to);                                       // the level moved becomes current
  bool Add(EditedLevel level, std::filesystem::path file = {});      // at the end, and current
  bool RemoveCurrent();                                              // the one after it becomes current
  void Replace(EditedLevel level, std::filesystem::path file = {});  // the set becomes this one level

  // A level text that cannot be read or is refused by the parser throws with why (and where).
  void OpenLevelFile(const std::filesystem::path& file);  // the set becomes this one level
  bool AddLevelFile(const std::filesystem::path& file);   // false for a full set, which stays as it was

  // The levels that opened become the set, unless none did; those refused are listed with why.
  struct Opened {
    int levels = 0;
    std::vector<std::string> refused;
  };
  Opened OpenLevelFolder(const std::filesystem::path& dir);  // its *.lvl files in name order
  Opened OpenBoardFile(const std::filesystem::path& file);

  // Writes the current level's text (".lvl" added to a name without an extension), which then
  // is its file and its saved state, and returns the file written; throws when it cannot write.
  std::filesystem::path SaveCurrent(std::filesystem::path file);
  // The board file of every level in order, or why it cannot be built.
  BuiltBoard Build() const;

 private:
  Opened Take(OpenedSet opened);

  std::vector<SetLevel> levels_;
  int current_ = 0;
};

}  // namespace zib
