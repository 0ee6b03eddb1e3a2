// The level editor window: it lays out the set's list, the palette, the board of the level being
// edited (or the play-test of it in its place) and the level's side panel, with the menus, and
// connects them to the set of levels, the file commands and the proof.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "authoring/level_edit.h"
#include "authoring/level_set.h"
#include "shell/editor_boxes.h"
#include "shell/editor_palette.h"
#include "shell/sprite_pixmaps.h"

class QAction;
class QLabel;
class QStackedWidget;

namespace zib {

class BoardPainter;
class BoardView;
class EditorFiles;
class LevelPanel;
class LevelProver;
class PlayTestView;
class SetListPanel;

class EditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Options {
    int zoom = 1;
    std::function<void(int)> cue;  // the game's sound cues
    // How the author is told and asked; each opens a box by default, which answers later.
    TellFn error;
    ConfirmFn confirm;  // "discard the changes?"
    AskPathFn askPath;  // where to save or open
    // The player's own folder for boards and level texts, where the file choosers open and Play in
    // the Game builds; empty: none.
    QString folder;
    QStringList guarded;  // the game's own files, never written over
    // Plays a board file just built in the game; none: Play in the Game only builds it.
    std::function<void(const QString& board)> playInGame;
    std::size_t proofStates = 0;  // the most positions Prove searches; 0: the solver's own limit
  };

  using Tool = EditTool;

  explicit EditorWindow(Options options, QWidget* parent = nullptr);
  ~EditorWindow() override;

  int zoom() const { return options_.zoom; }

  // The level set: starts as one level.
  void EditLevel(EditedLevel level, std::filesystem::path file = {});
  int levelCount() const { return set_.count(); }
  int currentIndex() const { return set_.currentIndex(); }
  void SelectLevel(int index);
  void MoveLevel(int from, int to);
  LevelEditor& editor() { return set_.editor(); }
  const std::vector<EditFault>& faults() const { return faults_; }
  BoardView* board() const { return board_; }
  PlayTestView* playView() const { return play_; }
  void SelectTool(Tool tool);

  // The files; each tells the player what failed and returns false.
  bool OpenLevelFile(const QString& path);
  bool AddLevelFile(const QString& path);
  bool SaveLevelTo(const QString& path);
  bool OpenLevelFolder(const QString& dir);
  bool OpenBoardFile(const QString& path);
  bool BuildBoardTo(const QString& path);
  // Builds the set into the player's folder and hands it to the game to play.
  void PlayInGame();
  QString playInGameFile() const;
  QString levelFile() const;

  // Play-test and prove.
  bool Play(const std::string& watchKeys = {}, bool shortest = true);
  void StopPlaying();
  bool playing() const;
  bool Prove();
  void CancelProve();
  bool proving() const;
  // The last proof's words (empty before one), its critique by the house rules, and its solution.
  QString proofText() const;
  QString proofDetails() const;
  const std::string& proofKeys() const;

  // The whole editor where the screen has room for it; on a smaller screen as much as fits, the
  // rest scrolled to.
  QSize sizeHint() const override;
  // The whole editor, menu bar included, whatever the screen.
  QSize wholeSize() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  void Connect();
  void LevelSwitched();
  void Refresh();
  void Undo();
  void Redo();
  void LeavePlay();
  QString PlayingTitle() const;

  Options options_;
  SpritePixmaps pictures_;
  LevelSet set_;
  std::vector<EditFault> faults_;
  bool closeAgreed_ = false;  // the author agreed to lose the changes: the next close goes through

  QWidget* content_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  BoardView* board_ = nullptr;
  PlayTestView* play_ = nullptr;
  QLabel* status_ = nullptr;
  EditorPalette* palette_ = nullptr;
  LevelPanel* panel_ = nullptr;
  SetListPanel* setList_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  BoardPainter* painter_ = nullptr;
  EditorFiles* files_ = nullptr;
  LevelProver* prover_ = nullptr;
};

}  // namespace zib
