/*
 * Locates and makes the player's folder, tells whether a path reaches a guarded file or folder,
 * and adds a missing extension to a file name; the functions share no state.
 */
#include "session/player_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "progress/settings.h"

namespace zib {

QString PlayerFolderPath() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // A missing or relative data location gives an empty path, which MakePlayerFolder turns down.
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) return {};
  return QDir(data).filePath(QStringLiteral("sprungzib"));
}

QString MakePlayerFolder(const QString& folder) {
  if (folder.isEmpty()) return {};
  MakePrivateFolders(std::filesystem::path(QFile::encodeName(folder).toStdString()));
  // Success is judged only by a folder being there afterwards.
  return QFileInfo(folder).isDir() ? folder : QString();
}

bool IsGuardedFile(const QString& path, const QStringList& guarded) {
  struct stat target {};
  // A path that does not exist matches nothing.
  if (::stat(QFile::encodeName(path).constData(), &target) != 0) return false;
  const QString canonical = QFileInfo(path).canonicalFilePath();
  for (const QString& g : guarded) {
    struct stat own {};
    // The same device and inode is the same file by any name, hard links included.
    if (::stat(QFile::encodeName(g).constData(), &own) == 0 && own.st_dev == target.st_dev &&
        own.st_ino == target.st_ino)
      return true;
    const QString ownPath = QFileInfo(g).canonicalFilePath();
    // Otherwise canonical paths compare, and the added slash makes a guarded /a/b cover /a/b/c but
    // not /a/bc.
    if (!canonical.isEmpty() && !ownPath.isEmpty() &&
        (ownPath == canonical || (S_ISDIR(own.st_mode) && canonical.startsWith(ownPath + QLatin1Char('/')))))
      return true;
  }
  return false;
}

QString WithExtension(const QString& path, const QString& extension) {
  // As the file choosers see it: ".hidden" has an extension, "name." has none.
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // "mine" has no dot and becomes "mine.brd"; ".hidden" has its dot at 0 with characters after it
  // and stays; an empty name stays too.
  if (name.isEmpty() || (dot >= 0 && dot + 1 < name.size())) return path;
  return path + QLatin1Char('.') + extension;
}

}  // namespace zib
