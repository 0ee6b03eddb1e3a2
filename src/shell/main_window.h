// The main window: layout, menus, key routing, and the stage the rules' scripts play on.
#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "progress/board_progress.h"
#include "progress/solutions.h"
#include "rules/game.h"
#include "rules/history.h"
#include "session/script_player.h"
#include "shell/sprite_pixmaps.h"
#include "solver/hint.h"
#include "sound/cues.h"
#include "sound/deferred_player.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QFrame;
class QProgressDialog;

namespace zib {

class TileGrid;
class HelpViewer;
class AboutBox;
class PasswordDialog;
class GoToDialog;
class RecordsDialog;
class EditorWindow;

class MainWindow : public QMainWindow, public ScriptPlayer::Stage {
  Q_OBJECT
 public:
  struct Options {
    QString boardPath = QStringLiteral("SPRNGZIB.BRD");  // bare name: the working directory
    QString customBoard;  // a board file of the player's own to start with (--board); empty: the game's own
    std::filesystem::path programDir;        // help and settings live here (the file system's bytes)
    QString configDir;                       // the settings' home when programDir cannot be written; empty: the user's
    std::optional<bool> programDirWritable;  // tests decide; otherwise it is tried
    QString soundModule;                     // the audio player module; empty: libzibsound.so beside the program
    std::optional<QRect> screenArea;         // the screen's available area; tests decide, else the screen's
    // Shows a fatal error and ends the program; tests replace it.
    std::function<void(const QString& text)> fatal;
    // Shows an error that the game survives (a sound, a failed save); tests replace it.
    std::function<void(const QString& text)> error;
  };

  explicit MainWindow(Options options);
  ~MainWindow() override;

  // The creation sequence; false when it ended in a fatal error (already reported).
  bool Start();

  Game& game() { return game_; }
  TileGrid* tileGrid() const { return grid_; }
  ScriptPlayer& scriptPlayer() { return player_; }
  bool turnRunning() const { return player_.Playing(); }
  bool releasePending() const { return pendingUp_.active; }

  // The stage of the scripts.
  void ShowCell(int cell, Sprite sprite) override;
  void ShowGlyph(Sprite glyph) override;
  void ShowCaption(const std::string& caption) override;
  void PlayCue(int cue) override;
  void OpenPassword(int level, std::function<void()> closed) override;
  void OpenInformation(const std::string& latin1, std::function<void()> closed) override;

  // Commands of the side panel and the menus. Given while a turn plays, they run when it ends.
  void RestartCommand();
  void SwitchModeCommand();
  void GoToLevelCommand();
  // File > Edit Level: the level editor on the level being played (one editor window at a time).
  void EditLevelCommand();
  EditorWindow* editorWindow() const { return editor_.get(); }
  void ExitCommand();
  void RequestExit();  // Exit, once the turn playing has ended (a signal from the desktop)
  void OpenHelp(int context);
  void ShowAbout();
  void SoundOptionClick(SoundOption item);
  // File > Open Board and the boards played last: another board file, checked as `zibtool check`
  // does; a refused one is listed with its faults and the game goes on with the board it had.
  // Its progress, solutions and records are its own, apart from the game's. False when refused.
  void OpenBoardCommand();
  bool OpenBoard(const QString& path);
  // Back to the game's own levels, at the level where the player left them.
  bool PlayOwnLevels();
  bool playingOwnLevels() const { return custom_.file.isEmpty(); }
  QString boardFile() const;  // the board file being played
  const std::vector<std::string>& recentBoards() const { return recentBoards_; }
  // Undo and Redo: ignored while a turn plays, as keys are.
  void UndoCommand();
  void RedoCommand();
  // Move > Records, and watching the player's own solution of a level (Escape or a click stops
  // it; the game is then put back as it was before).
  void RecordsCommand();
  void Watch(int level, const std::string& keys);
  bool watching() const { return watch_.active; }

  // Move > Hint: the next move of a shortest solution, made for the player as a step of his own;
  // a player who cannot finish from where he stands is offered the undo back to where he can.
  void HintCommand();
  // Move > Show Solution: the rest of a shortest solution at the game's pace, every move a step
  // that can be undone; Escape, a click or any key stops it where it has got to.
  void ShowSolutionCommand();
  // The records' "Show shortest solution": a shortest solution of a level from its start, watched
  // as the player's own solutions are.
  void WatchShortest(int level);
  // A search runs in a thread of its own; the window shows its progress after half a second.
  bool searching() const { return search_ != nullptr; }
  void CancelSearch();
  bool showingSolution() const { return solution_.active; }

  const History& history() const { return history_; }
  const PlayerSolutions* solutions() const { return solutions_.get(); }

  SoundOption soundOption() const { return cues_.Option(); }
  int zoom() const { return zoom_; }
  // Sets the whole window to k times its size (1 to 4, and no larger than the screen allows).
  void SetZoom(int k);
  QString settingsPath() const;  // where the settings will be saved

  static constexpr int ClientWidth = 522;
  static constexpr int ClientHeight = 389;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void LayOutMainWindow();
  void BuildMenus();
  void CentreOnScreen();
  void KeepOnScreen();
  QFont BoxFont() const;  // the message boxes' text at the window's zoom
  QRect AvailableArea() const;
  void Fatal(const QString& codeText);
  // Plays a command's script; a fatal error or a refused board at its end ends the program.
  void Play(const std::function<Script()>& command);
  void ScriptEnded(const Event* ending);
  // Runs a menu or button command now, or after the turn that is playing.
  void Command(std::function<void()> command);
  GoToDialog& GoToDialogBox();
  PasswordDialog& PasswordDialogBox();
  void LoadSettings();
  // The levels reached and the solutions of the board being played, from its own files.
  void LoadBoardProgress();
  // Writes the settings, the levels to the board's own place; throws FileWriteError.
  void WriteSettings(bool levelsOnly);
  // Starts the level wanted, or the highest below it that loads (saying so).
  Script StartAt(int wanted);
  // The board file's bytes when `zibtool check` passes it; otherwise the player is told why.
  std::optional<std::vector<std::uint8_t>> CheckedBoard(const QString& file, const QString& goesOn) const;
  bool IsOwnBoard(const QString& file) const;
  // Plays the board from now on: a file of the player's own (its checked bytes), or the game's own.
  bool SwitchBoard(const QString& file, std::optional<std::vector<std::uint8_t>> bytes);
  void UseBoard(const QString& file, std::vector<std::uint8_t> bytes);
  void RememberBoard(const QString& file, bool keep);
  void ShowBoardItems();
  BoardProgressFiles CustomFiles() const;
  void BuildBoardItems(QMenu* file);
  // False when the file could not be written (the player has been told).
  bool SaveSettings();
  // The same in the middle of play: a failure is said after the turn, once.
  void SaveProgress();
  // A quiet line over the foot of the window for a few seconds; it never takes the keyboard.
  void ShowNotice(const QString& text);
  static bool Refused(const Script& s) { return !s.empty() && s.back().kind == Event::Kind::BoardRefused; }
  void ShowSoundChecks();
  // Runs a turn of the rules and records it in the level's history under the key's letter.
  Script Turn(char letter, const std::function<Script()>& command);
  void LevelEntered();
  void ShowMoveItems();
  void KeepSolution(const History::Solution& solved);
  void WatchTick();
  void EndWatching(bool redraw);
  enum class Then { Hint, ShowSolution, WatchLevel };
  struct Search;
  void StartSearch(Then then, std::vector<GameState> states, int level = 0);
  void SearchTick();
  void Answer(Then then, int level, const Hint& hint, const std::vector<std::uint8_t>& bytes);
  void OfferUndo(const Hint& hint, const std::vector<std::uint8_t>& bytes);
  void PlayStep(char letter);
  void StartSolution(const std::string& keys);
  void SolutionTick();
  void EndSolution();
  void RunPending();
  // The board file's bytes for a search; nothing (and the player told) when it cannot be read.
  std::optional<std::vector<std::uint8_t>> SearchBoard();
  // Tells the player between turns, once the window is up.
  void ReportLater(const QString& text);  // Undo and Redo greyed out when there is nothing to do

  Options options_;
  std::unique_ptr<BoardSource> board_;  // the game's own is read afresh at every load; another, as checked
  Game game_;
  struct {
    QString file;     // empty: the game's own levels
    std::string key;  // its name among the kept boards
  } custom_;
  std::vector<std::string> recentBoards_;  // as the file system spells them
  QMenu* recentMenu_ = nullptr;
  QAction* ownLevelsItem_ = nullptr;
  SpritePixmaps pictures_;

  QWidget* client_ = nullptr;
  QFrame* panel_ = nullptr;
  QPushButton* swmode_ = nullptr;
  QPushButton* restart_ = nullptr;
  QPushButton* focusButton_ = nullptr;
  QPushButton* spareButton_ = nullptr;
  QLabel* level_ = nullptr;
  TileGrid* grid_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  int zoom_ = 1;
  Sprite glyph_ = Sprite::SWBUTTOFF;
  QAction* beepsItem_ = nullptr;
  QAction* soundEffectsItem_ = nullptr;
  QAction* comedicSoundsItem_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  History history_;
  std::unique_ptr<PlayerSolutions> solutions_;  // beside the settings file, once that is known

  void FlushRelease();

  std::filesystem::path settingsLoad_, settingsSave_;
  std::unique_ptr<QLockFile> lock_;
  QString lastSaveError_;
  QLabel* notice_ = nullptr;
  QTimer noticeTimer_{this};
  bool noDeviceSaid_ = false;
  // An arrow's release waits a moment: X sends each auto-repeat as a release and a press with
  // the same time stamp, and only a release that no such press follows ends the key.
  QTimer releaseTimer_{this};
  struct {
    bool active = false;
    int qtKey = 0;
    int code = 0;
    quint64 time = 0;
  } pendingUp_;
  ScriptPlayer player_{*this, this};
  bool ended_ = false;
  bool playing_ = false;  // start-up succeeded
  std::deque<std::function<void()>> pending_;
  DeferredSoundPlayer soundPlayer_;
  SoundCues cues_{soundPlayer_};

  std::unique_ptr<HelpViewer> help_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<GoToDialog> goToDialog_;
  std::unique_ptr<PasswordDialog> passwordDialog_;
  std::unique_ptr<RecordsDialog> records_;
  std::unique_ptr<EditorWindow> editor_;
  struct {
    bool active = false;
    bool stop = false;
    std::string keys;
    std::size_t next = 0;
    GameState saved;
    std::uint32_t completed = 0;
    History history;
  } watch_;
  QTimer watchTimer_{this};

  std::unique_ptr<Search> search_;
  std::vector<std::unique_ptr<Search>> stopping_;  // cancelled, until their threads have ended
  QTimer searchTimer_{this};
  QProgressDialog* progress_ = nullptr;
  KnownWay way_;  // the last shortest solution found: following it needs no new search
  struct {
    bool active = false;
    bool stop = false;
    std::string keys;
    std::size_t next = 0;
    int dropRelease = 0;  // the key that stopped it: its release is no move
  } solution_;
  QTimer solutionTimer_{this};
};

}  // namespace zib
