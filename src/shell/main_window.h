// The main window: a view of the game session, with its layout, zoom, menus and boxes.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "session/board_files.h"
#include "session/game_session.h"
#include "shell/sprite_pixmaps.h"
#include "sound/cues.h"
#include "sound/deferred_player.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QFrame;
class QKeyEvent;
class QProgressDialog;

namespace zib {

class TileGrid;
class HelpViewer;
class AboutBox;
class PasswordDialog;
class GoToDialog;
class RecordsDialog;
class PreferencesDialog;
class EditorWindow;

class MainWindow : public QMainWindow, public GameSession::View {
  Q_OBJECT
 public:
  struct Options {
    QString boardPath = QStringLiteral("SPRNGZIB.BRD");  // bare name: the working directory
    QString customBoard;  // a board file of the player's own to start with (--board); empty: the game's own
    std::filesystem::path programDir;        // help and settings live here (the file system's bytes)
    QString configDir;                       // the settings' home when programDir cannot be written; empty: the user's
    std::optional<bool> programDirWritable;  // tests decide; otherwise it is tried
    QString soundModule;                     // the audio player module; empty: libzibsound.so beside the program
    QString playerFolder;             // the player's own boards and level texts (the editor's folder); empty: none
    std::optional<QRect> screenArea;  // the screen's available area; tests decide, else the screen's
    // Shows a fatal error and ends the program; tests replace it.
    std::function<void(const QString& text)> fatal;
    // Shows an error that the game survives (a sound, a failed save); tests replace it.
    std::function<void(const QString& text)> error;
    GameSession::HintSearch search;  // tests replace the solver
    // Ends the program's event loop with a status; tests replace it.
    std::function<void(int status)> quit;
  };

  explicit MainWindow(Options options);
  ~MainWindow() override;

  // The creation sequence; false when it ended in a fatal error (already reported).
  bool Start();

  GameSession& session() { return *session_; }
  Game& game() { return session_->game(); }
  TileGrid* tileGrid() const { return grid_; }
  ScriptPlayer& scriptPlayer() { return session_->scriptPlayer(); }
  bool turnRunning() const { return session_->TurnRunning(); }
  bool releasePending() const { return session_->ReleasePending(); }
  const History& history() const { return session_->history(); }
  bool watching() const { return session_->mode() == GameSession::Mode::Watching; }
  bool searching() const { return session_->mode() == GameSession::Mode::Searching; }
  bool showingSolution() const { return session_->mode() == GameSession::Mode::ShowingSolution; }
  bool walking() const { return session_->mode() == GameSession::Mode::Walking; }
  const PlayerSolutions* solutions() { return files_.solutions(); }

  // Commands of the side panel and the menus. Given while a turn plays, they run when it ends.
  void RestartCommand() { session_->Restart(); }
  void SwitchModeCommand() { session_->SwitchMode(); }
  void GoToLevelCommand();
  // File > Edit Level: the level editor on the level being played (one editor window at a time).
  void EditLevelCommand();
  EditorWindow* editorWindow() const { return editor_.get(); }
  void ExitCommand();
  // The desktop asks the game to end (a logout, SIGTERM): at once, whatever runs or is open,
  // progress saved.
  void RequestExit();
  void OpenHelp(int context);
  // The help at the game's zoom, over the window it is asked from (the game's or the editor's).
  void OpenHelpBeside(int context, const QWidget* over);
  void ShowAbout();
  void SoundOptionClick(SoundOption item);
  // File > Open Board and the boards played last: another board file, checked as `zibtool check`
  // does; a refused one is listed with its faults and the game goes on with the board it had.
  // Its progress, solutions and records are its own, apart from the game's. False when refused.
  void OpenBoardCommand();
  bool OpenBoard(const QString& path);
  // The files of the game that the editor never writes over: the board, help, program, settings and
  // progress.
  QStringList GameFiles() const;
  // Back to the game's own levels, at the level where the player left them.
  bool PlayOwnLevels();
  bool playingOwnLevels() const { return files_.PlayingOwn(); }
  QString boardFile() const { return files_.BoardFile(); }
  const std::vector<std::string>& recentBoards() const { return files_.recentBoards(); }
  // Undo and Redo: ignored while a turn plays, as keys are.
  void UndoCommand() { session_->Undo(); }
  void RedoCommand() { session_->Redo(); }
  // Move > Records, and watching the player's own solution of a level (Escape or a click stops
  // it; the game is then put back as it was before).
  void RecordsCommand();
  // Move > Levels (F2): every level of the board with its title; a level reached is played from
  // its start, or its solutions watched, from there.
  void LevelsCommand();
  void Watch(int level, const std::string& keys) { session_->Watch(level, keys); }
  // Move > Hint: the next move of a shortest solution, made for the player as a step of his own;
  // a player who cannot finish from where he stands is offered the undo back to where he can.
  void HintCommand() { session_->Hint(); }
  // Move > Show Solution: the rest of a shortest solution at the game's pace, every move a step
  // that can be undone; Escape, a click or any key stops it where it has got to.
  void ShowSolutionCommand() { session_->ShowSolution(); }
  // The records' "Show shortest solution".
  void WatchShortest(int level) { session_->WatchShortest(level); }
  void CancelSearch() { session_->CancelSearch(); }

  // Options > Preferences: the arrows on their release or their press, the sounds, the zoom.
  void PreferencesCommand();
  bool arrowsOnPress() const { return session_->ArrowsOnPress(); }
  // View > Full Screen (F11): the game at the largest whole zoom the screen holds, centred on a
  // plain background; again, the window as it was.
  void FullScreenCommand();
  bool fullScreen() const { return stage_ != nullptr; }

  SoundOption soundOption() const { return cues_.Option(); }
  int zoom() const { return zoom_; }
  // Sets the whole window to k times its size (1 to 4, and no larger than the screen allows).
  void SetZoom(int k);
  QString settingsPath() const;  // where the settings will be saved

  static constexpr int ClientWidth = 522;
  static constexpr int ClientHeight = 389;

  // The view of the session.
  void ShowCell(int cell, Sprite sprite) override;
  void ShowGlyph(Sprite glyph) override;
  void ShowCaption(const std::string& caption) override;
  void PlayCue(int cue) override;
  void OpenPassword(int level, std::function<void()> closed) override;
  void OpenInformation(const std::string& latin1, std::function<void()> closed) override;
  void SessionChanged() override;
  void Halted(const Event& ending) override;
  void LevelCompleted(const History::Solution& solved) override;
  void Tell(const QString& text) override;
  void OfferUndo(int back, std::function<void()> undo) override;
  void SearchProgress(std::optional<std::size_t> positions) override;
  void HintNotShortest() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PassKey(const QKeyEvent& key);  // a press or release, to the session
  void LayOutMainWindow();
  void BuildMenus();
  void BuildBoardItems(QMenu* file);
  void ShowBoardItems();
  void ShowSoundChecks();
  void CentreOnScreen();
  void CentreOnStage();
  QRect ScreenArea() const;  // the whole screen, for full screen
  void KeepOnScreen();
  QRect AvailableArea() const;
  void Fatal(const QString& codeText);
  // Tells the player of an error the game survives; `then` once the box is closed.
  void Error(const QString& text, std::function<void()> then = {});
  // Tells the player between turns, once the window is up.
  void ReportLater(const QString& text);
  void ReportAllLater(const QStringList& texts);
  GoToDialog& GoToDialogBox();
  PasswordDialog& PasswordDialogBox();
  void LoadSettings();
  // Where the player left a level: kept at exit, put back at start.
  std::filesystem::path ResumePath() const;
  void SaveResume();
  void ResumeLevel(Script& start);
  // Starts the level wanted, or the highest below it that loads (saying so).
  Script StartAt(int wanted);
  // Plays the board from now on: a file of the player's own (its checked bytes), or the game's own.
  bool SwitchBoard(const QString& file, std::optional<std::vector<std::uint8_t>> bytes);
  void RememberBoard(const QString& file, bool keep);
  // Tells a solution of the board played from a line that does not solve its level.
  PlayerSolutions::Checker SolutionChecker();
  // The levels and the options, for the settings file.
  BoardFiles::Levels Levels();
  BoardFiles::Options SharedOptions() const;
  // False when the file could not be written (the player has been told, `then` after the box).
  bool SaveSettings(std::function<void()> then = {});
  // The same in the middle of play: a failure is said after the turn, once.
  void SaveProgress();
  // The game is over: every window of it closes and the program ends with `status`.
  void EndGame(int status);
  RecordsDialog& RecordsBox();
  // What the player chose in the records or the list of levels.
  void RecordChosen(int level, bool shortest, bool play);
  // A quiet line over the foot of the window for a few seconds; it never takes the keyboard.
  void ShowNotice(const QString& text);
  void ShowMoveCounter(bool shown);
  void WalkToClicked(QPoint at);
  bool Idle() const { return playing_ && !session_->Busy() && !session_->Ended(); }

  Options options_;
  BoardFiles files_;
  SpritePixmaps pictures_;
  std::unique_ptr<GameSession> session_;
  bool playing_ = false;  // start-up succeeded
  bool fatal_ = false;    // a fatal error ended the game: nothing is saved after it
  bool exiting_ = false;
  bool filtering_ = false;  // the whole application's input, while a solution plays
  // Levels of the game's own board stored under another number: place -> the number stored.
  std::map<int, int> misnumbered_;

  QWidget* client_ = nullptr;
  QPushButton* swmode_ = nullptr;
  QPushButton* restart_ = nullptr;
  QPushButton* focusButton_ = nullptr;
  QLabel* level_ = nullptr;
  QLabel* moves_ = nullptr;  // the move counter, shown when the player asks for it
  QAction* counterItem_ = nullptr;
  bool solutionNoticed_ = false;  // the notice says how to stop a solution that plays
  TileGrid* grid_ = nullptr;
  int zoom_ = 1;
  Sprite glyph_ = Sprite::SWBUTTOFF;
  QMenu* recentMenu_ = nullptr;
  QAction* ownLevelsItem_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* beepsItem_ = nullptr;
  QAction* soundEffectsItem_ = nullptr;
  QAction* comedicSoundsItem_ = nullptr;
  QAction* undoItem_ = nullptr;
  QAction* redoItem_ = nullptr;
  QLabel* notice_ = nullptr;
  QTimer noticeTimer_{this};
  bool noDeviceSaid_ = false;
  DeferredSoundPlayer soundPlayer_;
  SoundCues cues_{soundPlayer_};

  std::unique_ptr<HelpViewer> help_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<GoToDialog> goToDialog_;
  std::unique_ptr<PasswordDialog> passwordDialog_;
  std::unique_ptr<RecordsDialog> records_;
  std::unique_ptr<PreferencesDialog> preferences_;
  QWidget* stage_ = nullptr;  // the plain background in full screen; none in the window
  QPoint windowPlace_;        // the window's place and zoom before full screen
  int windowZoom_ = 1;
  QAction* fullScreenItem_ = nullptr;
  std::unique_ptr<EditorWindow> editor_;
  QPointer<QProgressDialog> progress_;
};

}  // namespace zib
