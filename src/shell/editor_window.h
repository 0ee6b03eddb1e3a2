// The level editor: a set of levels (one, a folder of level texts or a board file), the board
// of the level being edited with a palette of squares to paint, its header in a side panel, its
// faults found as it changes, play-testing in the editor's own game view, proving it solvable in
// the background, and the files: level texts and board files.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "authoring/level_edit.h"
#include "shell/sprite_pixmaps.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace zib {

class BoardView;
class PlayTestView;

class EditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  struct Options {
    int zoom = 1;
    std::function<void(int)> cue;                          // the game's sound cues
    std::function<void(const QString& text)> error;        // tests replace the box
    std::function<bool(const QString& question)> confirm;  // "discard the changes?"; tests replace it
    // Where to save or open; tests and the end-to-end run answer without the file dialogs.
    std::function<QString(const QString& caption, const QString& filter, bool save)> askPath;
  };

  // What a click on the board does.
  struct Tool {
    enum Kind { Square, Object, Teleporter, MovingWall, Hero } kind = Square;
    CellCode code = cell::Wall;  // the square, or the object resting on one
  };

  explicit EditorWindow(Options options, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // The level set: starts as one level.
  void EditLevel(EditedLevel level, std::filesystem::path file = {});
  int levelCount() const { return static_cast<int>(set_.size()); }
  int currentIndex() const { return current_; }
  void SelectLevel(int index);
  void MoveLevel(int from, int to);
  LevelEditor& editor() { return set_[static_cast<std::size_t>(current_)].editor; }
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
  QString levelFile() const;

  // Play-test and prove.
  bool Play(const std::string& watchKeys = {});
  void StopPlaying();
  bool playing() const;
  bool Prove();
  void CancelProve();
  bool proving() const { return prove_ != nullptr; }
  // The last proof's words (empty before one), and its solution.
  QString proofText() const { return proofText_; }
  const std::string& proofKeys() const { return proofKeys_; }

  // The whole editor where the screen has room for it; on a smaller screen as much as fits, the
  // rest scrolled to.
  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* content_ = nullptr;
  bool TakeSet(OpenedSet opened);
  void BuildMenus();
  QWidget* BuildPalette();
  QWidget* BuildSidePanel();
  QWidget* BuildSetPanel();
  void Refresh();
  void RefreshSetList();
  void Press(int row, int col, Qt::MouseButton button);
  void Drag(int row, int col);
  void Apply(int row, int col);
  void Hover(int row, int col);
  void Undo();
  void Redo();
  bool AnyModified() const;
  bool MayDiscard();
  void ReplaceSet(std::vector<SetLevel> levels);
  void Tell(const QString& text) const;
  QString Ask(const QString& caption, const QString& filter, bool save) const;
  void SaveLevel();
  void SaveLevelAs();
  void ProveTick();
  void ShowProof();

  Options options_;
  SpritePixmaps pictures_;
  std::vector<SetLevel> set_;
  int current_ = 0;
  std::vector<EditFault> faults_;
  Tool tool_;
  std::optional<std::pair<int, int>> teleporterFrom_;  // the teleporter tool's chosen square

  QStackedWidget* stack_ = nullptr;
  BoardView* board_ = nullptr;
  PlayTestView* play_ = nullptr;
  QLabel* status_ = nullptr;
  QListWidget* setList_ = nullptr;
  QListWidget* faultList_ = nullptr;
  QLineEdit* title_ = nullptr;
  QSpinBox* rows_ = nullptr;
  QSpinBox* cols_ = nullptr;
  QComboBox* kind_ = nullptr;
  QCheckBox* dark_ = nullptr;
  QCheckBox* carryBomb_ = nullptr;
  QCheckBox* carrySwitch_ = nullptr;
  QCheckBox* switchOn_ = nullptr;
  QCheckBox* viewFollows_ = nullptr;
  QSpinBox* viewRow_ = nullptr;
  QSpinBox* viewCol_ = nullptr;
  QLineEdit* message_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QSpinBox* wallGroup_ = nullptr;
  QComboBox* wallDirection_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QPushButton* proveButton_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  QAction* buildItem_ = nullptr;
  std::vector<std::pair<QToolButton*, Tool>> toolButtons_;

  struct ProveJob;
  std::unique_ptr<ProveJob> prove_;
  QTimer proveTimer_{this};
  QProgressDialog* proveProgress_ = nullptr;
  QString proofText_;
  std::string proofKeys_;
};

}  // namespace zib
