// The player's own folder for boards and level texts, and the files the editor must never write
// over (the game's own, whatever path spells them).
#pragma once

#include <QString>
#include <QStringList>

namespace zib {

// $XDG_DATA_HOME/sprungzib, or ~/.local/share/sprungzib; empty when no home is known. Not made.
QString PlayerFolderPath();
// Makes the folder, missing parents included, for the player alone; returns it (empty if it could
// not be made).
QString MakePlayerFolder(const QString& folder);

// Whether `path` names one of `guarded` by any spelling: a link, a relative path, a hard link, the
// other case on a file system that ignores it. A guarded folder guards every file in it. A file not
// there yet is none of them.
bool IsGuardedFile(const QString& path, const QStringList& guarded);

// `path` with `extension` (without the dot) added when its name has none, as a level text's is:
// "mine" is "mine.brd", "mine.txt" stays, and so does ".hidden".
QString WithExtension(const QString& path, const QString& extension);

}  // namespace zib
