/*
 * Holds the levels of a set in play order, each with its own LevelEditor and file path, plus the
 * index of the one being edited. Every set operation leaves current_ on an existing entry, so
 * editor() and file() can index levels_ directly. Level texts are read through LevelFromText,
 * while folders and board files go through the free OpenLevelFolder and OpenBoardFile and then
 * Take. SaveCurrent writes the current level's text and marks it saved, and Build hands a pointer
 * to every level to BuildBoard.
 */
#include "authoring/level_set.h"

#include <algorithm>
#include <utility>

#include "authoring/level_text.h"
#include "level/file_io.h"

namespace zib {
namespace {

EditedLevel ReadLevelFile(const std::filesystem::path& file) {
  // The parser names the file alone in its messages: the author knows which folder they chose.
  return LevelFromText(ReadRegularFile(file, MaxLevelTextBytes), file.filename().string());
}

}  // namespace

// The set starts with one level so that editor() has an entry to return; RemoveCurrent keeps that
// by refusing to drop the last level.
LevelSet::LevelSet() { levels_.push_back({LevelEditor(NewLevel()), {}}); }

bool LevelSet::AnyModified() const {
  return std::any_of(levels_.begin(), levels_.end(), [](const SetLevel& l) { return l.editor.Modified(); });
}

bool LevelSet::Select(int index) {
  if (index < 0 || index >= count()) return false;
  current_ = index;
  return true;
}

bool LevelSet::Move(int from, int to) {
  if (from < 0 || to < 0 || from >= count() || to >= count() || from == to) return false;
  // Moved out before the erase, then reinserted. For example, moving 0 to 2 in [A, B, C] erases A
  // to give [B, C], then inserts it at 2 to give [B, C, A], and A becomes current at index 2.
  SetLevel moved = std::move(levels_[static_cast<std::size_t>(from)]);
  levels_.erase(levels_.begin() + from);
  levels_.insert(levels_.begin() + to, std::move(moved));
  current_ = to;
  return true;
}

bool LevelSet::Add(EditedLevel level, std::filesystem::path file) {
  if (full()) return false;
  levels_.push_back({LevelEditor(std::move(level)), std::move(file)});
  current_ = count() - 1;
  return true;
}

bool LevelSet::RemoveCurrent() {
  if (count() <= 1) return false;
  levels_.erase(levels_.begin() + current_);
  // The level after the removed one slides into its index. When the last entry was removed, the
  // index is clamped: with 3 levels and current 2, the set drops to 2 and current becomes 1.
  current_ = std::min(current_, count() - 1);
  return true;
}

void LevelSet::Replace(EditedLevel level, std::filesystem::path file) {
  std::vector<SetLevel> one;
  one.push_back({LevelEditor(std::move(level)), std::move(file)});
  levels_ = std::move(one);
  current_ = 0;
}

void LevelSet::OpenLevelFile(const std::filesystem::path& file) { Replace(ReadLevelFile(file), file); }

bool LevelSet::AddLevelFile(const std::filesystem::path& file) {
  if (full()) return false;
  return Add(ReadLevelFile(file), file);
}

LevelSet::Opened LevelSet::OpenLevelFolder(const std::filesystem::path& dir) { return Take(zib::OpenLevelFolder(dir)); }

LevelSet::Opened LevelSet::OpenBoardFile(const std::filesystem::path& file) { return Take(zib::OpenBoardFile(file)); }

LevelSet::Opened LevelSet::Take(OpenedSet opened) {
  // The count is read before the levels are moved out of `opened`; an empty result leaves the set
  // and its current level as they were.
  Opened out{static_cast<int>(opened.levels.size()), std::move(opened.refused)};
  if (!opened.levels.empty()) {
    levels_ = std::move(opened.levels);
    current_ = 0;
  }
  return out;
}

std::filesystem::path LevelSet::SaveCurrent(std::filesystem::path file) {
  // As the file choosers see it: ".hidden" has an extension, "name." has none.
  const std::string name = file.filename().string();
  const std::size_t dot = name.rfind('.');
  // "level" becomes "level.lvl", while "notes.txt" and ".hidden" are written under the name as
  // given.
  if (dot == std::string::npos || dot + 1 == name.size()) file += ".lvl";
  WriteFileAtomically(file, LevelText(editor().level()));
  // The path and the saved state change only after the write returned; a throw from
  // WriteFileAtomically leaves both as they were.
  levels_[static_cast<std::size_t>(current_)].file = file;
  editor().MarkSaved();
  return file;
}

BuiltBoard LevelSet::Build() const {
  std::vector<const EditedLevel*> levels;
  // The pointers point into levels_, so they are used at once, before anything can change the set.
  for (const SetLevel& l : levels_) levels.push_back(&l.editor.level());
  return BuildBoard(levels);
}

}  // namespace zib
