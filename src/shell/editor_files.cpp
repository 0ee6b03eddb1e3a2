/*
 * Carries out the editor's file commands on a LevelSet. A menu command first passes through
 * MayDiscard and the asking handlers, whose answers arrive later in lambdas that capture this. It
 * then calls one of the bool work methods, which runs the set's operation, turns an exception or a
 * list of problems into a message for the author, and emits a signal. SetPlaces gives the player's
 * folder and the game's own files; until it is called folder_ is empty, so PlayInGameFile returns
 * nothing.
 */
#include "shell/editor_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/level_set.h"
#include "level/board_writer.h"
#include "level/file_io.h"
#include "session/player_folder.h"

namespace zib {
namespace {

// Both conversions use QFile's file-name encoding, so a path is encoded and decoded the same way
// between Qt and std::filesystem.
std::filesystem::path PathOf(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}
QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}
QString Words(const std::exception& e) { return QString::fromStdString(e.what()); }

// A file name made of the set's own words: letters, digits, '-' and '_'.
QString FileNameFrom(const QString& words) {
  QString name;
  // The words are simplified first, so separators at the start are dropped while name is still
  // empty. For example, "My Castle -- Part 2!" becomes "my-castle-part-2": repeated separators
  // give a single '-', and '!' and letters outside ASCII are dropped.
  for (const QChar c : words.simplified()) {
    if (c.isLetterOrNumber() && c.unicode() < 128)
      name += c.toLower();
    else if ((c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) && !name.isEmpty() &&
             !name.endsWith(QLatin1Char('-')))
      name += QLatin1Char('-');
  }
  while (name.endsWith(QLatin1Char('-'))) name.chop(1);
  return name.left(40);
}

}  // namespace

EditorFiles::EditorFiles(LevelSet& set, TellFn tell, ConfirmFn confirm, AskPathFn askPath, QObject* parent)
    : QObject(parent), set_(set), tell_(std::move(tell)), confirm_(std::move(confirm)), askPath_(std::move(askPath)) {}

void EditorFiles::SetPlaces(const QString& folder, const QStringList& guarded) {
  folder_ = folder;
  guarded_ = guarded;
}

void EditorFiles::MayDiscard(std::function<void()> then) {
  // With nothing modified, `then` runs at once and no question is asked.
  if (!set_.AnyModified()) return then();
  // The handler keeps `then` until the author answers; a "no" simply drops it.
  confirm_(tr("Discard the changes not saved?"), [then = std::move(then)](bool yes) {
    if (yes) then();
  });
}

void EditorFiles::NewLevel() {
  MayDiscard([this] {
    // The zib:: qualifier calls the free function that makes a level, not this member of the same
    // name.
    set_.Replace(zib::NewLevel());
    emit levelSwitched();
  });
}

void EditorFiles::OpenLevel() {
  MayDiscard([this] {
    askPath_(tr("Open Level"), LevelFilter(), false, [this](const QString& path) {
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
    askPath_(tr("Open Board File"), BoardFilter(), false, [this](const QString& path) {
      if (!path.isEmpty()) OpenBoardFile(path);
    });
  });
}

void EditorFiles::Save() {
  // A level with no file yet goes through SaveAs, which asks for a path first.
  if (levelFile().isEmpty())
    SaveAs();
  else
    SaveLevelTo(levelFile());
}

void EditorFiles::SaveAs() {
  askPath_(tr("Save Level"), LevelFilter(), true, [this](const QString& path) {
    if (!path.isEmpty()) SaveLevelTo(path);
  });
}

void EditorFiles::BuildBoard() {
  askPath_(tr("Build Board File"), BoardFilter(), true, [this](const QString& path) {
    if (!path.isEmpty()) BuildBoardTo(path);
  });
}

QString EditorFiles::PlayInGameFile() const {
  if (folder_.isEmpty() || set_.count() == 0) return {};
  // The first level's text names the set; failing that, its title.
  const std::filesystem::path first = set_.fileAt(0);
  // Given a first level file "…/Castle Walls.lvl", completeBaseName gives "Castle Walls", so the
  // board is "castle-walls.brd" in folder_. A level with no file is named from its title instead.
  QString name = FileNameFrom(first.empty() ? QString::fromStdString(set_.editorAt(0).level().title)
                                            : QFileInfo(PathText(first)).completeBaseName());
  // This is for names whose words leave nothing, such as a title made only of punctuation.
  if (name.isEmpty()) name = QStringLiteral("my-levels");
  return QDir(folder_).filePath(name + QStringLiteral(".brd"));
}

void EditorFiles::PlayInGame() {
  // An empty result from MakePlayerFolder means there is no folder to build in, so the author is
  // told and nothing is built.
  if (MakePlayerFolder(folder_).isEmpty())
    return tell_(tr("There is no folder of your own to build the board file in; use Build Board File instead."));
  const QString board = PlayInGameFile();
  // Play is asked for only after the board was built and written.
  if (BuildBoardTo(board)) emit playRequested(board);
}

void EditorFiles::AddNewLevel() {
  if (!set_.Add(zib::NewLevel())) return tell_(tr("A board file holds at most %1 levels.").arg(MaxSetLevels));
  emit levelSwitched();
}

void EditorFiles::AddLevel() {
  askPath_(tr("Add Level"), LevelFilter(), false, [this](const QString& path) {
    if (!path.isEmpty()) AddLevelFile(path);
  });
}

void EditorFiles::RemoveLevel() {
  // The last level of a set is never removed.
  if (set_.count() <= 1) return;
  auto remove = [this] {
    if (set_.RemoveCurrent()) emit levelSwitched();
  };
  // An unmodified level is removed without asking; the remove lambda is copied into the question's
  // handler.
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
  // The check for a full set comes before the file is read, so a full set reads nothing.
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

bool EditorFiles::Guarded(const QString& path, const QString& what) {
  if (!IsGuardedFile(path, guarded_)) return false;
  tell_(tr("%1 was not written: %2 is one of the game's own files, which are never written over. Choose another "
           "name, or a file in your own folder.")
            .arg(what, QFileInfo(path).fileName()));
  return true;
}

bool EditorFiles::SaveLevelTo(const QString& path) {
  // The extension is added before the guard check, so the guard checks the very name that is
  // written.
  const QString file = WithExtension(path, QStringLiteral("lvl"));
  if (Guarded(file, tr("The level"))) return false;
  try {
    set_.SaveCurrent(PathOf(file));
  } catch (const std::exception& e) {
    tell_(tr("Cannot save the level: %1").arg(Words(e)));
    return false;
  }
  emit saved();
  return true;
}

bool EditorFiles::OpenLevelFolder(const QString& dir) {
  // Opening a folder does not throw; the levels it refuses come back as text in `refused`.
  const LevelSet::Opened opened = set_.OpenLevelFolder(PathOf(dir));
  return TellRefused(opened.refused, opened.levels);
}

bool EditorFiles::OpenBoardFile(const QString& path) {
  const LevelSet::Opened opened = set_.OpenBoardFile(PathOf(path));
  return TellRefused(opened.refused, opened.levels);
}

// The levels that opened are the set now; those that did not are listed.
bool EditorFiles::TellRefused(const std::vector<std::string>& refused, int opened) {
  // levelSwitched is emitted when any level opened, even if others were refused, and the refused
  // ones are then listed one per line.
  if (opened > 0) emit levelSwitched();
  if (!refused.empty()) {
    QString text = tr("Some levels could not be opened:");
    for (const std::string& r : refused) text += QLatin1Char('\n') + QString::fromStdString(r);
    tell_(text);
  }
  return opened > 0;
}

bool EditorFiles::BuildBoardTo(const QString& given) {
  const QString path = WithExtension(given, QStringLiteral("brd"));
  // The board and the titles file beside it are both checked before anything is built.
  if (Guarded(path, tr("The board file")) || Guarded(PathText(TitlesFileFor(PathOf(path))), tr("The board file")))
    return false;
  // A set with problems is reported line by line and nothing is written.
  const BuiltBoard board = set_.Build();
  if (!board.problems.empty()) {
    QString text = tr("The board file was not built:");
    for (const std::string& p : board.problems) text += QLatin1Char('\n') + QString::fromStdString(p);
    tell_(text);
    return false;
  }
  try {
    WriteBoard(path, board);
  } catch (const std::exception& e) {
    tell_(tr("Cannot write the board file: %1").arg(Words(e)));
    return false;
  }
  const int n = set_.count();
  // In the plural form, arg(n) fills %1 and the file name then fills %2: for 3 levels this gives
  // "Built 3 levels into castle.brd."
  emit built(
      (n == 1 ? tr("Built 1 level into %1.") : tr("Built %1 levels into %2.").arg(n)).arg(QFileInfo(path).fileName()));
  return true;
}

}  // namespace zib

namespace zib {

// The titles beside the board, as zibtool build writes them: the game's list of levels shows them.
void EditorFiles::WriteBoard(const QString& path, const BuiltBoard& board) {
  // The board is written first and its titles second, each file written through
  // WriteFileAtomically.
  WriteFileAtomically(PathOf(path),
                      std::string_view(reinterpret_cast<const char*>(board.bytes.data()), board.bytes.size()));
  WriteFileAtomically(TitlesFileFor(PathOf(path)), board.titles);
}

}  // namespace zib
