#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <cstdio>

#include "level/board_read.h"
#include "level/board_writer.h"
#include "progress/goto_level.h"
#include "rules/view.h"
#include "session/player_folder.h"
#include "shell/about_box.h"
#include "shell/boxes.h"
#include "shell/editor_boxes.h"
#include "shell/editor_window.h"
#include "shell/focus_return.h"
#include "shell/help_viewer.h"
#include "shell/language.h"
#include "shell/level_dialogs.h"
#include "shell/preferences_dialog.h"
#include "shell/records_dialog.h"
#include "shell/tile_grid.h"
#include "shell/window_font.h"
#include "shell/zoom.h"
#include "sound/module.h"

namespace zib {
namespace {

QString SoundModulePath(const MainWindow::Options& o) {
  return o.soundModule.isEmpty()
             ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFileName)
             : o.soundModule;
}

bool Refused(const Script& s) { return !s.empty() && s.back().kind == Event::Kind::BoardRefused; }

}  // namespace

MainWindow::MainWindow(Options options)
    : options_(std::move(options)),
      files_({options_.boardPath, options_.programDir, options_.configDir, options_.programDirWritable}),
      soundPlayer_(SoundModulePath(options_),
                   SoundModuleSetup{QFile::decodeName(QByteArray::fromStdString(options_.programDir.string())), {}}) {
  setObjectName(QStringLiteral("ZIB"));
  setWindowTitle(QStringLiteral("SprungZib"));
  setWindowIcon(ProgramIcon(32));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont(17));
  new FocusReturn(this);
  if (!options_.quit) options_.quit = [](int status) { QApplication::exit(status); };
  GameSession::Options play;
  play.search = options_.search;
  session_ = std::make_unique<GameSession>(*this, std::make_unique<FileBoard>(options_.boardPath.toStdString()), play);
  BuildMenus();
  // A sound that cannot be played is reported once, between turns, and the game goes on.
  soundPlayer_.SetFailureHandler([this](const QString& file, const QString& reason) {
    if (reason == QLatin1String(NoAudioDeviceReason)) {
      // Said once per run, quietly: a box in the middle of play would take the keys away.
      if (!noDeviceSaid_)
        ShowNotice(
            tr("No sound: this computer has no audio output device. "
               "Options > Beeps still works."));
      noDeviceSaid_ = true;
      return;
    }
    session_->Command([this, file, reason] { Error(tr("Cannot play %1: %2").arg(file, reason)); });
  });
}

MainWindow::~MainWindow() {
  if (filtering_) qApp->removeEventFilter(this);
  session_.reset();  // its searches end before the window they report to
}

QString MainWindow::settingsPath() const { return QString::fromStdString(files_.settingsPath().string()); }

bool MainWindow::Start() {
  LayOutMainWindow();
  grid_->installEventFilter(this);  // a click on a square walks the hero there
  // A board of the player's own that is refused leaves the game's own levels, after the box.
  if (!options_.customBoard.isEmpty()) {
    const QString file = QFileInfo(options_.customBoard).absoluteFilePath();
    if (!files_.IsOwnBoard(file)) {
      QString faults;
      if (std::optional<std::vector<std::uint8_t>> bytes = BoardFiles::Check(file, faults)) {
        files_.PlayCustom(file, *bytes);
        session_->UseBoard(std::make_unique<MemoryBoard>(std::move(*bytes)));
      } else {
        Error(faults + tr("\n\nThe game starts with its own levels."));
      }
    }
  }
  if (playingOwnLevels() && !QFileInfo::exists(options_.boardPath)) {
    Fatal(QStringLiteral("000.\rCannot find file SPRNGZIB.BRD"));
    return false;
  }
  // The rules refuse every damaged level of the game's own board as they load it, but one: a
  // level stored under another number is played, and would be saved, as that number. Such a
  // level is said once at start and is not started from (see StartAt and Levels).
  if (playingOwnLevels()) {
    try {
      for (const FileLevel& level : ReadFileContents(ReadWholeFile(options_.boardPath.toStdString())).levels)
        if (level.readable && level.level.record.LevelNumber != level.position)
          misnumbered_[level.position] = level.level.record.LevelNumber;
    } catch (const std::exception&) {  // an unreadable board is said by the start itself
    }
    for (const auto& [level, stored] : misnumbered_)
      ReportLater(tr("The game's board file is damaged: its level %1 is stored as level %2.").arg(level).arg(stored));
  }
  // The settings need the level count; the start then counts again as part of its command.
  session_->Play([this] {
    Game& g = game();
    Script counted = RunCommand(g, [&g] { CountLevels(g); });
    if (!counted.empty()) return counted;
    LoadSettings();
    QStringList notices;
    const BoardFiles::Levels levels = files_.LoadProgress(g.LevelCount, notices, SolutionChecker());
    ReportAllLater(notices);
    g.HighestLevel = levels.highest;
    g.LevelNumber = levels.current;
    Script start = StartAt(g.LevelNumber);
    session_->LevelEntered();
    ResumeLevel(start);
    return start;
  });
  playing_ = !session_->Ended();
  if (playing_ && !playingOwnLevels()) {
    SaveProgress();  // makes the board's own place, where its first solution will be written
    RememberBoard(files_.BoardFile(), true);
  }
  ShowBoardItems();
  SessionChanged();
  return playing_;
}

Script MainWindow::StartAt(int wanted) {
  Game& g = game();
  const int highest = g.HighestLevel;
  // A level stored under another number counts as one the board file cannot give.
  auto startAt = [&](int level) {
    if (const auto stored = misnumbered_.find(level); playingOwnLevels() && stored != misnumbered_.end())
      return Script{Event(Event::Kind::BoardRefused, 0, Sprite::BLANK,
                          "Level " + std::to_string(level) + " is damaged: it is stored as level " +
                              std::to_string(stored->second) + ".")};
    return StartLevel(g, level, highest);
  };
  Script start = startAt(wanted);
  // A saved level that the board file cannot give (damaged since) must not lock the player
  // out: the game starts at the highest level below it that loads, and says so.
  for (int level = wanted - 1; level >= 1 && Refused(start); --level) {
    Script earlier = startAt(level);
    if (Refused(earlier)) continue;
    ReportLater(tr("Level %1 cannot be loaded: %2 The game starts at level %3.")
                    .arg(wanted)
                    .arg(QString::fromStdString(start.back().text))
                    .arg(level));
    start = std::move(earlier);
  }
  return start;
}

void MainWindow::LoadSettings() {
  QStringList notices;
  const Settings s = files_.OpenSettings(game().LevelCount, notices);
  ReportAllLater(notices);
  // Said quietly over the board once it shows: the game plays on, and a box would hold up the
  // first keys for something the player can do nothing about now.
  if (const QString why = files_.whyNoSave(); !why.isEmpty())
    QTimer::singleShot(0, this, [this, why] { ShowNotice(why); });
  ShowMoveCounter(s.moveCounter);
  session_->SetArrowsOnPress(s.arrowsOnPress);
  cues_.SetOption(SoundOptionFromNumber(s.Sounds));
  ShowSoundChecks();
  SetZoom(s.Zoom ? *s.Zoom : FirstZoom(AvailableArea().size()));
  if (s.Left || s.Top)
    move(s.Left ? *s.Left : x(), s.Top ? *s.Top : y());
  else
    CentreOnScreen();
  KeepOnScreen();
}

// The dialogs and the help window are made when first needed: none of them is seen at start,
// and making them would only delay the first picture of the game.
GoToDialog& MainWindow::GoToDialogBox() {
  if (!goToDialog_) {
    goToDialog_ = std::make_unique<GoToDialog>(
        this, [this] { return std::pair<int, int>(game().HighestLevel, game().LevelCount); });
    ApplyZoom(goToDialog_.get(), zoom_);
    goToDialog_->SetBoxZoom(zoom_);
  }
  return *goToDialog_;
}

PasswordDialog& MainWindow::PasswordDialogBox() {
  if (!passwordDialog_) {
    passwordDialog_ = std::make_unique<PasswordDialog>(this);
    ApplyZoom(passwordDialog_.get(), zoom_);
  }
  return *passwordDialog_;
}

bool MainWindow::OpenBoard(const QString& path) {
  if (!Idle()) return false;
  const QString file = QFileInfo(path).absoluteFilePath();
  if (files_.IsOwnBoard(file)) return PlayOwnLevels();  // the game's own by another name keeps its own progress
  QString faults;
  std::optional<std::vector<std::uint8_t>> bytes = BoardFiles::Check(file, faults);
  if (!bytes) {
    Error(faults + tr("\n\nThe game goes on with the board it had."));
    if (!QFileInfo::exists(file)) RememberBoard(file, false);  // gone: no longer offered
    return false;
  }
  if (!SwitchBoard(file, std::move(bytes))) return false;
  RememberBoard(file, true);
  return true;
}

bool MainWindow::PlayOwnLevels() {
  if (!Idle()) return false;
  if (playingOwnLevels()) return true;
  return SwitchBoard({}, std::nullopt);
}

bool MainWindow::SwitchBoard(const QString& file, std::optional<std::vector<std::uint8_t>> bytes) {
  SaveProgress();  // the board left keeps the progress made on it
  // All or nothing: a board that will not start leaves the game as it was.
  BoardFiles::Played left = files_.Leave();
  Game& g = game();
  const GameState oldState = g;
  std::unique_ptr<BoardSource> oldBoard;
  if (bytes) {
    files_.PlayCustom(file, *bytes);
    // Played as checked: a file changed on the disk meanwhile can neither break the game nor mix
    // its levels with the progress kept for these.
    oldBoard = session_->UseBoard(std::make_unique<MemoryBoard>(std::move(*bytes)));
  } else {
    files_.PlayOwn();
    oldBoard = session_->UseBoard(std::make_unique<FileBoard>(options_.boardPath.toStdString()));
  }
  static_cast<GameState&>(g) = GameState{};
  Script start;
  std::string failure;
  QStringList notices;
  try {
    start = RunCommand(g, [&g] { CountLevels(g); });
    if (start.empty()) {
      const BoardFiles::Levels levels = files_.LoadProgress(g.LevelCount, notices, SolutionChecker());
      g.HighestLevel = levels.highest;
      g.LevelNumber = levels.current;
      start = StartAt(g.LevelNumber);
    }
    const Event::Kind end = start.empty() ? Event::Kind::Show : start.back().kind;
    if (end == Event::Kind::BoardRefused || end == Event::Kind::Fatal) failure = start.back().text;
  } catch (const std::exception& e) {  // memory the system would not give, a fault of the engine
    failure = e.what();
  }
  if (!failure.empty()) {
    session_->UseBoard(std::move(oldBoard));
    files_.ComeBack(std::move(left));
    static_cast<GameState&>(g) = oldState;
    Error(tr("%1 cannot be played: %2\n\nThe game goes on with the board it had.")
              .arg(file.isEmpty() ? tr("The game's own levels") : file, QString::fromStdString(failure)));
    return false;
  }
  ReportAllLater(notices);
  session_->LevelEntered();
  ShowBoardItems();
  if (!playingOwnLevels()) SaveProgress();  // makes the board's own place, where its first solution will be written
  session_->Play([start = std::move(start)] { return start; });
  return true;
}

PlayerSolutions::Checker MainWindow::SolutionChecker() {
  std::optional<std::vector<std::uint8_t>> bytes = session_->BoardBytes();
  if (!bytes) return {};
  return [board = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes))](
             int level, const std::string& keys) { return SolvesLevel(*board, level, keys); };
}

void MainWindow::RememberBoard(const QString& file, bool keep) {
  const QString failed = files_.RememberBoard(file, keep);
  ShowBoardItems();
  if (!failed.isEmpty()) ReportLater(failed);
}

void MainWindow::OpenBoardCommand() {
  auto* dialog = new QFileDialog(this, tr("Open Board"));
  dialog->setObjectName(QStringLiteral("OpenBoardDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setFont(BoxFont(zoom_));
  dialog->setOption(QFileDialog::DontUseNativeDialog);    // the side bar below is Qt's own
  dialog->setOption(QFileDialog::HideNameFilterDetails);  // the patterns that ignore case are no reading
  dialog->setNameFilters({BoardFilter(), tr("All files (*)")});
  // The player's own folder first, then the folders of the boards played last.
  QList<QUrl> places;
  const QString mine = MakePlayerFolder(options_.playerFolder);
  if (!mine.isEmpty()) places << QUrl::fromLocalFile(mine);
  for (const std::string& board : recentBoards()) {
    const QUrl folder =
        QUrl::fromLocalFile(QFileInfo(QFile::decodeName(QByteArray::fromStdString(board))).absolutePath());
    if (!places.contains(folder)) places << folder;
  }
  for (const QUrl& url : dialog->sidebarUrls())
    if (!places.contains(url)) places << url;
  dialog->setSidebarUrls(places);
  if (!mine.isEmpty())
    dialog->setDirectory(mine);
  else if (!recentBoards().empty())
    dialog->setDirectory(
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(recentBoards().front()))).absolutePath());
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& file) { session_->Command([this, file] { OpenBoard(file); }); });
  dialog->open();
}

void MainWindow::GoToLevelCommand() {
  GoToDialogBox().Open([this](const GoToOutcome& outcome) {
    session_->Command([this, outcome] {
      session_->Play([this, outcome] {
        Script script = ApplyGoTo(game(), outcome);
        if (outcome.verdict == GoToVerdict::Go) session_->LevelEntered();
        return script;
      });
    });
  });
}

RecordsDialog& MainWindow::RecordsBox() {
  if (!records_) {
    records_ = std::make_unique<RecordsDialog>(this);
    records_->setFont(BoxFont(zoom_));
    records_->resize(records_->size() * zoom_);
  }
  return *records_;
}

void MainWindow::RecordChosen(int level, bool shortest, bool play) {
  session_->Command([this, level, shortest, play] {
    const PlayerSolutions* mine = files_.solutions();
    if (play) {
      if (level < 1 || level > game().HighestLevel) return;
      session_->Play([this, level] {
        Script script = ApplyGoTo(game(), GoToOutcome{GoToVerdict::Go, static_cast<std::uint8_t>(level), {}});
        session_->LevelEntered();
        return script;
      });
    } else if (shortest) {
      session_->WatchShortest(level);
    } else if (mine && mine->Best().contains(level)) {
      session_->Watch(level, mine->Best().at(level));
    }
  });
}

void MainWindow::RecordsCommand() {
  if (!files_.solutions()) return;
  RecordsBox().Open(game().HighestLevel, files_.solutions()->Best(), files_.KnownSolutions(),
                    [this](const RecordsDialog::Choice& c) { RecordChosen(c.level, c.shortest, c.play); });
}

void MainWindow::LevelsCommand() {
  if (!files_.solutions()) return;
  const Game& g = game();
  RecordsBox().OpenLevels(g.LevelCount, g.HighestLevel, g.LevelNumber, files_.Titles(), files_.solutions()->Best(),
                          files_.KnownSolutions(),
                          [this](const RecordsDialog::Choice& c) { RecordChosen(c.level, c.shortest, c.play); });
}

QStringList MainWindow::GameFiles() const {
  auto name = [](const std::filesystem::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); };
  const QString board = QFileInfo(options_.boardPath).absoluteFilePath();
  QStringList files = {board, name(TitlesFileFor(QFile::encodeName(board).toStdString())),
                       name(options_.programDir / "SPRNGZIB.HLP"), QCoreApplication::applicationFilePath(),
                       SoundModulePath(options_)};
  if (const std::string help = HelpFileName(options_.programDir); help != "SPRNGZIB.HLP")
    files << name(options_.programDir / help);
  if (const std::filesystem::path settings = files_.settingsPath(); !settings.empty()) {
    // The progress beside the settings: the game's solutions, and every board's own (a folder).
    files << name(settings) << name(settings.parent_path() / SolutionsFileName)
          << name(settings.parent_path() / "boards");
  }
  return files;
}

void MainWindow::EditLevelCommand() {
  if (!editor_) {
    EditorWindow::Options o;
    o.cue = [this](int cue) { PlayCue(cue); };
    o.folder = options_.playerFolder;
    o.guarded = GameFiles();
    o.playInGame = [this](const QString& board) {
      session_->Command([this, board] {
        if (OpenBoard(board)) {
          raise();
          activateWindow();
        }
      });
    };
    // The game's zoom, as far as the whole editor fits the screen.
    const QSize room = AvailableArea().size();
    for (int k = zoom_; k >= 1; --k) {
      o.zoom = k;
      editor_ = std::make_unique<EditorWindow>(o);
      if (k == 1 || room.expandedTo(editor_->wholeSize()) == room) break;
    }
    editor_->resize(editor_->sizeHint());
  }
  const bool place = !editor_->isVisible();
  // An editor holding changes keeps them; otherwise it takes the level being played, as stored.
  if (!editor_->isVisible() || editor_->levelCount() == 0 || !editor_->editor().Modified()) {
    try {
      const std::optional<std::vector<std::uint8_t>> bytes = session_->BoardBytes();
      if (!bytes) return;
      const FileContents contents = ReadFileContents(*bytes);
      const int n = game().LevelNumber;
      if (n >= 1 && n <= static_cast<int>(contents.levels.size()) && contents.levels[n - 1].readable)
        editor_->EditLevel(LevelFromStored(contents.levels[n - 1].level, n));
    } catch (const std::exception& e) {
      Error(QString::fromStdString(e.what()));
    }
  }
  editor_->show();
  if (place) {  // over the game window, inside the screen, once the editor has its final size
    const QRect area = AvailableArea();
    QRect frame(QPoint(), editor_->frameGeometry().size());
    frame.moveCenter(frameGeometry().center());
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
    editor_->move(frame.topLeft());
  }
  editor_->raise();
  editor_->activateWindow();
}

void MainWindow::OpenHelp(int context) { OpenHelpBeside(context, this); }

void MainWindow::OpenHelpBeside(int context, const QWidget* over) {
  if (!help_) help_ = std::make_unique<HelpViewer>(options_.programDir / HelpFileName(options_.programDir));
  help_->SetZoom(zoom_);
  if (!help_->isVisible()) help_->PlaceBeside(over);  // a help window the player has moved stays put
  help_->Open(context);
}

void MainWindow::ShowAbout() {
  if (!about_) {
    about_ = std::make_unique<AboutBox>(this);
    ApplyZoom(about_.get(), zoom_);
  }
  about_->open();
}

void MainWindow::SoundOptionClick(SoundOption item) {
  cues_.Click(item);
  ShowSoundChecks();
}

void MainWindow::Error(const QString& text, std::function<void()> then) {
  if (options_.error) {
    options_.error(text);
    if (then) then();
    return;
  }
  OpenBox(this, QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, "ErrorBox", zoom_,
          [then = std::move(then)](QMessageBox::StandardButton) {
            if (then) then();
          });
}

void MainWindow::ReportLater(const QString& text) {
  QTimer::singleShot(0, this, [this, text] { session_->Command([this, text] { Error(text); }); });
}

void MainWindow::ReportAllLater(const QStringList& texts) {
  for (const QString& text : texts) ReportLater(text);
}

void MainWindow::Fatal(const QString& codeText) {
  fatal_ = true;
  session_->End();
  QString text = tr("Fatal Error #") + codeText;
  text.replace(QChar('\r'), QChar('\n'));
  if (options_.fatal) {
    options_.fatal(text);
    return;
  }
  OpenBox(isVisible() ? this : nullptr, QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, "FatalError", zoom_,
          // A failure, so it ends with a failing status, for whatever started the game to see.
          [this](QMessageBox::StandardButton) { EndGame(1); });
}

BoardFiles::Levels MainWindow::Levels() {
  const Game& g = game();
  // A damaged board can load a level under a number it does not hold: that is never saved as
  // where the player is (the next start would fall back to level 1), nor as the highest.
  auto held = [&g](std::uint8_t level, std::uint8_t otherwise) {
    return level >= 1 && level <= g.LevelCount ? level : otherwise;
  };
  const std::uint8_t highest = held(g.HighestLevel, 1);
  return {highest, held(g.LevelNumber, highest)};
}

BoardFiles::Options MainWindow::SharedOptions() const {
  if (stage_)  // full screen: the window as it will be again
    return {static_cast<std::uint8_t>(cues_.Option()), windowPlace_.x(), windowPlace_.y(), windowZoom_};
  return {static_cast<std::uint8_t>(cues_.Option()), x(), y(), zoom_};
}

void MainWindow::SaveProgress() {
  if (const QString failed = files_.SaveQuietly(Levels()); !failed.isEmpty()) ReportLater(failed);
}

bool MainWindow::SaveSettings(std::function<void()> then) {
  try {
    files_.Save(Levels(), SharedOptions());
  } catch (const std::exception& e) {
    Error(QString::fromStdString(e.what()), std::move(then));
    return false;
  }
  if (then) then();
  return true;
}

void MainWindow::ExitCommand() {
  if (exiting_) return;
  const bool save = playing_ && !fatal_;
  session_->End();
  if (save) SaveResume();
  // A failed save is said; Exit still ends the game once the box is closed.
  if (save)
    SaveSettings([this] { EndGame(0); });
  else
    EndGame(fatal_ ? 1 : 0);
}

void MainWindow::RequestExit() {
  if (exiting_) return;
  const bool save = playing_ && !fatal_;
  session_->End();  // a record being watched gives the player's own game back first
  // Whatever box is up, the game ends now: a save that fails is said where a log keeps it.
  if (save) {
    SaveResume();
    try {
      files_.Save(Levels(), SharedOptions());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "SprungZib: %s\n", e.what());
    }
  }
  EndGame(fatal_ ? 1 : 0);
}

void MainWindow::EndGame(int status) {
  if (exiting_) return;
  exiting_ = true;
  // Every window of the game closes with it.
  if (help_) help_->close();
  if (editor_) editor_->hide();
  hide();
  options_.quit(status);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!exiting_) ExitCommand();  // ends at once, or once a box about a failed save is closed
  if (exiting_)
    event->accept();
  else
    event->ignore();
}

void MainWindow::PassKey(const QKeyEvent& key) {
  if (key.type() == QEvent::KeyPress)
    session_->KeyPress(key.key(), key.modifiers(), key.isAutoRepeat(), key.timestamp());
  else
    session_->KeyRelease(key.key(), key.modifiers(), key.isAutoRepeat(), key.timestamp());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!session_) return QMainWindow::eventFilter(watched, event);  // the window is being taken down
  const QEvent::Type type = event->type();
  const GameSession::Mode mode = session_->mode();
  if ((mode == GameSession::Mode::Watching || mode == GameSession::Mode::ShowingSolution ||
       mode == GameSession::Mode::Walking) &&
      (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
    // While a solution plays or the hero walks to a square clicked, a click or a key stops it
    // (Escape only, for a record watched), and nothing else acts.
    if (type == QEvent::MouseButtonPress) {
      session_->Click();
    } else {
      PassKey(*static_cast<QKeyEvent*>(event));
    }
    return true;
  }
  if (watched == client_ && type == QEvent::Paint) {
    client_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] { soundPlayer_.Load(); });  // the audio libraries, after the first frame
    return false;
  }
  if (watched == stage_ && type == QEvent::Resize) CentreOnStage();
  if (watched == grid_ && type == QEvent::MouseButtonPress) {
    const auto* click = static_cast<QMouseEvent*>(event);
    if (click->button() == Qt::LeftButton) WalkToClicked(click->position().toPoint());
    return true;
  }
  if (watched == focusButton_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
    PassKey(*static_cast<QKeyEvent*>(event));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// A square of the view clicked: the hero walks there when plain steps lead there; otherwise
// nothing happens and nothing is said.
void MainWindow::WalkToClicked(QPoint at) {
  if (!Idle() || !grid_->rect().contains(at)) return;
  const int side = TileGrid::Cell * zoom_;
  const Game& g = game();
  session_->WalkTo(g.ViewRow + at.y() / side, g.ViewCol + at.x() / side);
}

// The view of the session.

void MainWindow::ShowCell(int cell, Sprite sprite) { grid_->SetCell(cell, sprite); }

void MainWindow::ShowGlyph(Sprite glyph) {
  glyph_ = glyph;
  swmode_->setIcon(ScalePixels(pictures_[glyph], zoom_));
}

void MainWindow::ShowCaption(const std::string& caption) { level_->setText(BoxText(caption)); }

void MainWindow::PlayCue(int cue) { cues_.PlayCue(cue); }

void MainWindow::OpenPassword(int level, std::function<void()> closed) {
  PasswordDialog& box = PasswordDialogBox();
  connect(
      &box, &QDialog::finished, this, [closed = std::move(closed)] { closed(); }, Qt::SingleShotConnection);
  box.OpenFor(level);
}

void MainWindow::OpenInformation(const std::string& latin1, std::function<void()> closed) {
  // The game's own ending belongs to its own levels: a board of the player's own ends in its own words.
  const QString text = !playingOwnLevels() && latin1 == ClosingMessage()
                           ? tr("You have completed every level of %1.").arg(QFileInfo(files_.BoardFile()).fileName())
                           : BoxText(latin1);
  OpenBox(this, QMessageBox::Information, tr("Information"), text, QMessageBox::Ok, "Information", zoom_,
          [closed = std::move(closed)](QMessageBox::StandardButton) { closed(); });
}

void MainWindow::Halted(const Event& ending) {
  if (ending.kind == Event::Kind::Fatal) {
    Fatal(QString::fromStdString(ending.text));
    return;
  }
  // The board file failed a running game. Loads are all or nothing, so the progress held is
  // sound: keep it, so that a mended board file lets the player go on from there.
  if (playing_) {
    try {
      files_.Save(Levels(), SharedOptions());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "SprungZib: %s\n", e.what());
    }
  }
  Fatal(QStringLiteral("005.\r") + QString::fromStdString(ending.text));
}

// Written the moment the level is completed, so that no solved level is lost to a crash.
void MainWindow::LevelCompleted(const History::Solution& solved) {
  std::optional<std::size_t> best;
  if (PlayerSolutions* solutions = files_.solutions()) {
    if (const auto mine = solutions->Best().find(solved.level); mine != solutions->Best().end())
      best = mine->second.size();
    try {
      solutions->Offer(solved.level, solved.keys);
    } catch (const std::exception& e) {
      ReportLater(QString::fromStdString(e.what()));
    }
  }
  SaveProgress();  // a finished level is never lost to a crash or a killed program
  // The moment of success, said quietly over the board while the password box is up.
  const std::size_t moves = solved.keys.size();
  QString said = moves == 1 ? tr("Level %1 completed in 1 move").arg(solved.level)
                            : tr("Level %1 completed in %2 moves").arg(solved.level).arg(moves);
  if (!best || moves < *best)
    said += best ? tr(": your best yet.") : QStringLiteral(".");
  else
    said += tr(". Your best: %1.").arg(*best);
  const SolutionList known = files_.KnownSolutions();
  if (const auto shortest = known.find(solved.level); shortest != known.end())
    said += tr(" Shortest known: %1.").arg(shortest->second.size());
  ShowNotice(said);
}

void MainWindow::Tell(const QString& text) {
  OpenBox(this, QMessageBox::Information, QStringLiteral("SprungZib"), text, QMessageBox::Ok, "HintAnswer", zoom_);
}

void MainWindow::OfferUndo(int back, std::function<void()> undo) {
  const QString text =
      back == 1 ? tr("You cannot complete the level from here.\nUndo the last move, back to where you still can?")
                : tr("You cannot complete the level from here.\nUndo %1 moves, back to where you still can?").arg(back);
  OpenBox(this, QMessageBox::Question, QStringLiteral("SprungZib"), text, QMessageBox::Yes | QMessageBox::No,
          "StuckBox", zoom_, [undo = std::move(undo)](QMessageBox::StandardButton answer) {
            if (answer == QMessageBox::Yes) undo();
          });
}

void MainWindow::SearchProgress(std::optional<std::size_t> positions) {
  if (!positions) {
    if (progress_) progress_->hide();
    return;
  }
  if (!progress_) {
    progress_ = new QProgressDialog(this);
    progress_->setObjectName(QStringLiteral("SearchProgress"));
    progress_->setWindowTitle(QStringLiteral("SprungZib"));
    progress_->setFont(BoxFont(zoom_));
    progress_->setRange(0, 0);  // no end is known in advance
    progress_->setMinimumDuration(0);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    connect(progress_, &QProgressDialog::canceled, this, [this] { session_->CancelSearch(); });
    // Closed any other way (accepted, the window system's close) it cancels too: a box that
    // came back by itself while the search went on would trap the player.
    connect(progress_, &QDialog::finished, this, [this] { session_->CancelSearch(); });
  }
  progress_->setLabelText(tr("Looking for the way out: %L1 positions tried...").arg(*positions));
  if (!progress_->isVisible()) {
    progress_->open();
    CentreOverMainWindow(progress_, this);
  }
}

void MainWindow::HintNotShortest() { ShowNotice(tr("This hint comes from a solution that may not be the shortest.")); }

}  // namespace zib
