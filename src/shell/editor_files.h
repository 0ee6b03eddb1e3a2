// The editor's file commands and the changes of the set that go with them: a new level, a level
// text, a folder or a board file opened as the set, levels added and removed, the level's text
// saved, the set built into a board file. Each asks the author first where it must (which file,
// whether to lose changes not saved), answered later by a box, and says what failed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/editor_boxes.h"

namespace zib {

class LevelSet;
struct BuiltBoard;

class EditorFiles : public QObject {
  Q_OBJECT
 public:
  EditorFiles(LevelSet& set, TellFn tell, ConfirmFn confirm, AskPathFn askPath, QObject* parent);
  // The player's own folder, where Play in the Game builds (empty: none known), and the game's own
  // files, which nothing here ever writes over.
  void SetPlaces(const QString& folder, const QStringList& guarded);

  // The commands of the menus and the set list.
  void NewLevel();
  void OpenLevel();
  void OpenFolder();
  void OpenBoard();
  void Save();
  void SaveAs();
  void BuildBoard();
  // Builds the set into the player's folder, named after the set, and asks for it to be played.
  void PlayInGame();
  void AddNewLevel();
  void AddLevel();
  void RemoveLevel();
  // Runs `then` once the author agrees to lose the changes not saved; at once if there are none.
  void MayDiscard(std::function<void()> then);

  // The work; each tells the author what failed and returns false.
  bool OpenLevelFile(const QString& path);
  bool AddLevelFile(const QString& path);
  bool SaveLevelTo(const QString& path);
  bool OpenLevelFolder(const QString& dir);
  bool OpenBoardFile(const QString& path);
  bool BuildBoardTo(const QString& path);
  QString levelFile() const;  // the current level's text file, empty for none
  // The board file Play in the Game builds: in the player's folder, named after the set's first
  // level (its file, else its title).
  QString PlayInGameFile() const;

 signals:
  void levelSwitched();  // another level of the set, or another set, is being edited
  void saved();          // the current level's file and saved state changed
  void built(const QString& report);
  void playRequested(const QString& board);  // a board file built to be played in the game

 private:
  bool TellRefused(const std::vector<std::string>& refused, int opened);
  // Tells why `path` is not written, if it is one of the game's own files.
  bool Guarded(const QString& path, const QString& what);
  // Every board file the editor makes is written here, with its titles file beside it.
  void WriteBoard(const QString& path, const BuiltBoard& board);

  LevelSet& set_;
  TellFn tell_;
  ConfirmFn confirm_;
  AskPathFn askPath_;
  QString folder_;
  QStringList guarded_;
};

}  // namespace zib
