#include "shell/editor_files.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/level_set.h"
#include "level/file_io.h"

namespace zib {
namespace {

std::filesystem::path PathOf(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}
QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}
QString Words(const std::exception& e) { return QString::fromStdString(e.what()); }

}  // namespace

EditorFiles::EditorFiles(LevelSet& set, TellFn tell, ConfirmFn confirm, AskPathFn askPath, QObject* parent)
    : QObject(parent), set_(set), tell_(std::move(tell)), confirm_(std::move(confirm)), askPath_(std::move(askPath)) {}

void EditorFiles::MayDiscard(std::function<void()> then) {
  if (!set_.AnyModified()) return then();
  confirm_(tr("Discard the changes not saved?"), [then = std::move(then)](bool yes) {
    if (yes) then();
  });
}

void EditorFiles::NewLevel() {
  MayDiscard([this] {
    set_.Replace(zib::NewLevel());
    emit levelSwitched();
  });
}

void EditorFiles::OpenLevel() {
  MayDiscard([this] {
    askPath_(tr("Open Level"), tr("Levels (*.lvl)"), false, [this](const QString& path) {
      if (!path.isEmpty()) OpenLevelFile(path);
    });
  });
}

void EditorFiles::OpenFolder() {
  MayDiscard([this] {
    askPath_(tr("Open Level Folder"), QString(), false, [this](const QString& dir) {
      if (!dir.isEmpty()) OpenLevelFolder(dir);
    });
  });
}

void EditorFiles::OpenBoard() {
  MayDiscard([this] {
    askPath_(tr("Open Board File"), tr("Board files (*.brd *.BRD);;All files (*)"), false, [this](const QString& path) {
      if (!path.isEmpty()) OpenBoardFile(path);
    });
  });
}

void EditorFiles::Save() {
  if (levelFile().isEmpty())
    SaveAs();
  else
    SaveLevelTo(levelFile());
}

void EditorFiles::SaveAs() {
  askPath_(tr("Save Level"), tr("Levels (*.lvl)"), true, [this](const QString& path) {
    if (!path.isEmpty()) SaveLevelTo(path);
  });
}

void EditorFiles::BuildBoard() {
  askPath_(tr("Build Board File"), tr("Board files (*.brd *.BRD)"), true, [this](const QString& path) {
    if (!path.isEmpty()) BuildBoardTo(path);
  });
}

void EditorFiles::AddNewLevel() {
  if (!set_.Add(zib::NewLevel())) return tell_(tr("A board file holds at most %1 levels.").arg(MaxSetLevels));
  emit levelSwitched();
}

void EditorFiles::AddLevel() {
  askPath_(tr("Add Level"), tr("Levels (*.lvl)"), false, [this](const QString& path) {
    if (!path.isEmpty()) AddLevelFile(path);
  });
}

void EditorFiles::RemoveLevel() {
  if (set_.count() <= 1) return;
  auto remove = [this] {
    if (set_.RemoveCurrent()) emit levelSwitched();
  };
  if (!set_.editor().Modified()) return remove();
  confirm_(tr("Remove this level and its changes from the set?"), [remove](bool yes) {
    if (yes) remove();
  });
}

QString EditorFiles::levelFile() const { return PathText(set_.file()); }

bool EditorFiles::OpenLevelFile(const QString& path) {
  try {
    set_.OpenLevelFile(PathOf(path));
  } catch (const std::exception& e) {  // unreadable, or refused by the parser with its place
    tell_(tr("Cannot open the level: %1").arg(Words(e)));
    return false;
  }
  emit levelSwitched();
  return true;
}

bool EditorFiles::AddLevelFile(const QString& path) {
  if (set_.full()) {
    tell_(tr("A board file holds at most %1 levels.").arg(MaxSetLevels));
    return false;
  }
  try {
    set_.AddLevelFile(PathOf(path));
  } catch (const std::exception& e) {
    tell_(tr("Cannot open the level: %1").arg(Words(e)));
    return false;
  }
  emit levelSwitched();
  return true;
}

bool EditorFiles::SaveLevelTo(const QString& path) {
  try {
    set_.SaveCurrent(PathOf(path));
  } catch (const std::exception& e) {
    tell_(tr("Cannot save the level: %1").arg(Words(e)));
    return false;
  }
  emit saved();
  return true;
}

bool EditorFiles::OpenLevelFolder(const QString& dir) {
  const LevelSet::Opened opened = set_.OpenLevelFolder(PathOf(dir));
  return TellRefused(opened.refused, opened.levels);
}

bool EditorFiles::OpenBoardFile(const QString& path) {
  const LevelSet::Opened opened = set_.OpenBoardFile(PathOf(path));
  return TellRefused(opened.refused, opened.levels);
}

// The levels that opened are the set now; those that did not are listed.
bool EditorFiles::TellRefused(const std::vector<std::string>& refused, int opened) {
  if (opened > 0) emit levelSwitched();
  if (!refused.empty()) {
    QString text = tr("Some levels could not be opened:");
    for (const std::string& r : refused) text += QLatin1Char('\n') + QString::fromStdString(r);
    tell_(text);
  }
  return opened > 0;
}

bool EditorFiles::BuildBoardTo(const QString& path) {
  const BuiltBoard board = set_.Build();
  if (!board.problems.empty()) {
    QString text = tr("The board file was not built:");
    for (const std::string& p : board.problems) text += QLatin1Char('\n') + QString::fromStdString(p);
    tell_(text);
    return false;
  }
  try {
    WriteFileAtomically(PathOf(path),
                        std::string_view(reinterpret_cast<const char*>(board.bytes.data()), board.bytes.size()));
  } catch (const std::exception& e) {
    tell_(tr("Cannot write the board file: %1").arg(Words(e)));
    return false;
  }
  const int n = set_.count();
  emit built(
      (n == 1 ? tr("Built 1 level into %1.") : tr("Built %1 levels into %2.").arg(n)).arg(QFileInfo(path).fileName()));
  return true;
}

}  // namespace zib
