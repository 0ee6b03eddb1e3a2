#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "level/board_read.h"
#include "level/errors.h"
#include "level/file_io.h"
#include "progress/goto_level.h"
#include "progress/ini_file.h"
#include "progress/settings.h"
#include "rules/key_alphabet.h"
#include "rules/view.h"
#include "shell/about_box.h"
#include "shell/editor_window.h"
#include "shell/help_viewer.h"
#include "session/key_routing.h"
#include "shell/level_dialogs.h"
#include "shell/records_dialog.h"
#include "shell/tile_grid.h"
#include "shell/window_font.h"
#include "shell/zoom.h"
#include "sound/module.h"

namespace zib {
namespace {

QLabel* CentredLabel(QWidget* parent, const char* name, const QString& text, QRect where, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  label->setGeometry(where);
  return label;
}

QWidget* Piece(QWidget* parent, const char* name) {
  auto* piece = new PixelPicture(FramePiece(name).toImage(), parent);  // edges are constant along their length
  piece->setObjectName(QString::fromLatin1(name));
  return piece;
}

// Message texts use a carriage return for a new line.
QString BoxText(std::string_view latin1) {
  return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).replace(QChar('\r'), QChar('\n'));
}

}  // namespace

namespace {
QString SoundModulePath(const MainWindow::Options& o) {
  return o.soundModule.isEmpty()
             ? QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(SoundModuleFileName)
             : o.soundModule;
}
}  // namespace

MainWindow::MainWindow(Options options)
    : options_(std::move(options)),
      board_(std::make_unique<FileBoard>(options_.boardPath.toStdString())),
      game_(*board_),
      soundPlayer_(SoundModulePath(options_),
                   SoundModuleSetup{QFile::decodeName(QByteArray::fromStdString(options_.programDir.string())), {}}) {
  setObjectName(QStringLiteral("ZIB"));
  setWindowTitle(QStringLiteral("SprungZib"));
  setWindowIcon(ProgramIcon(32));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(WindowFont(17));
  if (!options_.fatal) {
    options_.fatal = [this](const QString& text) {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                      isVisible() ? this : nullptr);
      box.setFont(BoxFont());
      box.exec();
      std::exit(1);
    };
  }
  if (!options_.error) {
    options_.error = [this](const QString& text) {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, this);
      box.setFont(BoxFont());
      box.exec();
    };
  }
  releaseTimer_.setObjectName(QStringLiteral("ReleaseTimer"));
  releaseTimer_.setSingleShot(true);
  releaseTimer_.setInterval(25);
  connect(&releaseTimer_, &QTimer::timeout, this, [this] { FlushRelease(); });
  watchTimer_.setObjectName(QStringLiteral("WatchTimer"));
  watchTimer_.setInterval(300);  // the pace of a player who knows the way
  connect(&watchTimer_, &QTimer::timeout, this, [this] { WatchTick(); });
  searchTimer_.setObjectName(QStringLiteral("SearchTimer"));
  searchTimer_.setInterval(50);
  connect(&searchTimer_, &QTimer::timeout, this, [this] { SearchTick(); });
  solutionTimer_.setObjectName(QStringLiteral("SolutionTimer"));
  solutionTimer_.setInterval(300);  // the pace of the watched solutions
  connect(&solutionTimer_, &QTimer::timeout, this, [this] { SolutionTick(); });
  BuildMenus();
  // A sound that cannot be played is reported once, between turns, and the game goes on.
  soundPlayer_.SetFailureHandler([this](const QString& file, const QString& reason) {
    if (reason == QLatin1String(NoAudioDeviceReason)) {
      // Said once per run, quietly: a box in the middle of play would take the keys away.
      if (!noDeviceSaid_)
        ShowNotice(
            QStringLiteral("No sound: this computer has no audio output device. "
                           "Options > Beeps still works."));
      noDeviceSaid_ = true;
      return;
    }
    Command([this, file, reason] {
      if (!ended_) options_.error(QStringLiteral("Cannot play %1: %2").arg(file, reason));
    });
  });
}

// The engine is plain C++: the thread works on copies of the board file and of the states, and
// the window looks at its flags on a timer.
struct MainWindow::Search {
  Then then = Then::Hint;
  int level = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<GameState> states;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> found{0};
  Hint hint;
  std::string failure;  // what went wrong, when the search itself failed
  QElapsedTimer clock;
  std::thread thread;
};

MainWindow::~MainWindow() {
  if (search_) stopping_.push_back(std::move(search_));
  for (const std::unique_ptr<Search>& s : stopping_) {
    s->cancel = true;
    s->thread.join();
  }
}

QString MainWindow::settingsPath() const { return QString::fromStdString(settingsSave_.string()); }

bool MainWindow::Start() {
  LayOutMainWindow();
  // A board of the player's own that is refused leaves the game's own levels, after the box.
  if (!options_.customBoard.isEmpty()) {
    const QString file = QFileInfo(options_.customBoard).absoluteFilePath();
    if (!IsOwnBoard(file))
      if (std::optional<std::vector<std::uint8_t>> bytes =
              CheckedBoard(file, QStringLiteral("The game starts with its own levels.")))
        UseBoard(file, std::move(*bytes));
  }
  if (playingOwnLevels() && !QFileInfo::exists(options_.boardPath)) {
    Fatal(QStringLiteral("000.\rCannot find file SPRNGZIB.BRD"));
    return false;
  }
  // The settings need the level count; the start then counts again as part of its command.
  Play([this] {
    Script counted = RunCommand(game_, [this] { CountLevels(game_); });
    if (!counted.empty()) return counted;
    LoadSettings();
    LoadBoardProgress();
    Script start = StartAt(game_.LevelNumber);
    LevelEntered();
    return start;
  });
  playing_ = !ended_;
  if (playing_ && !playingOwnLevels()) {
    SaveProgress();  // makes the board's own place, where its first solution will be written
    RememberBoard(custom_.file, true);
  }
  ShowBoardItems();
  return playing_;
}

Script MainWindow::StartAt(int wanted) {
  const int highest = game_.HighestLevel;
  Script start = StartLevel(game_, wanted, highest);
  // A saved level that the board file cannot give (damaged since) must not lock the player
  // out: the game starts at the highest level below it that loads, and says so.
  for (int level = wanted - 1; level >= 1 && Refused(start); --level) {
    Script earlier = StartLevel(game_, level, highest);
    if (Refused(earlier)) continue;
    ReportLater(QStringLiteral("Level %1 cannot be loaded: %2 The game starts at level %3.")
                    .arg(wanted)
                    .arg(QString::fromStdString(start.back().text))
                    .arg(level));
    start = std::move(earlier);
  }
  return start;
}

// The dialogs and the help window are made when first needed: none of them is seen at start,
// and making them would only delay the first picture of the game.
GoToDialog& MainWindow::GoToDialogBox() {
  if (!goToDialog_) {
    goToDialog_ = std::make_unique<GoToDialog>(
        this, [this] { return std::pair<int, int>(game_.HighestLevel, game_.LevelCount); });
    ApplyZoom(goToDialog_.get(), zoom_);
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

void MainWindow::LoadSettings() {
  const std::filesystem::path& programDir = options_.programDir;
  const std::filesystem::path configDir =
      options_.configDir.isEmpty() ? UserConfigDirectory() : std::filesystem::path(options_.configDir.toStdString());
  const bool writable = options_.programDirWritable.value_or(DirectoryWritable(programDir));
  const SettingsLocation where = ChooseSettingsLocation(programDir, configDir, writable);
  settingsLoad_ = where.load;
  settingsSave_ = where.save;
  if (!where.whyNoSave.empty()) {
    const QString text = QStringLiteral("Your progress cannot be saved: %1. The game goes on without saving.")
                             .arg(QString::fromStdString(where.whyNoSave));
    QTimer::singleShot(0, this, [this, text] { Command([this, text] { options_.error(text); }); });
  }
  const Settings s = zib::LoadSettings(settingsLoad_, game_.LevelCount);
  recentBoards_ = s.recentBoards;
  cues_.SetOption(SoundOptionFromNumber(s.Sounds));
  ShowSoundChecks();
  SetZoom(s.Zoom ? *s.Zoom : FirstZoom(AvailableArea().size()));
  if (s.Left || s.Top)
    move(s.Left ? *s.Left : x(), s.Top ? *s.Top : y());
  else
    CentreOnScreen();
  KeepOnScreen();
  // A second copy of the game on the same settings says so; the saves of both keep the higher level.
  if (!settingsSave_.empty()) {
    lock_ = std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(settingsSave_.string() + ".lock")));
    lock_->setStaleLockTime(0);  // a lock whose program is gone is taken over
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError)
      ReportLater(
          QStringLiteral("Another copy of SprungZib is running with the same progress file. Both keep "
                         "the highest level reached: neither sets the other back."));
  }
  if (!s.unreadable.empty()) {
    // Said once the window is up; the save at the end will not write over that file either.
    const QString text = QStringLiteral("Cannot read the settings file %1 (%2). The game starts at level 1.")
                             .arg(QFileInfo(QString::fromStdString(settingsLoad_.string())).absoluteFilePath(),
                                  QString::fromStdString(s.unreadable));
    ReportLater(text);
  }
}

void MainWindow::LoadBoardProgress() {
  std::filesystem::path solutionsFile;
  if (playingOwnLevels()) {
    // Once saved to in this run, the file saved to is the one that holds the progress.
    std::error_code ec;
    const bool saved = !settingsSave_.empty() && std::filesystem::exists(settingsSave_, ec);
    const Settings s = zib::LoadSettings(saved ? settingsSave_ : settingsLoad_, game_.LevelCount);
    game_.HighestLevel = s.HighestLevel;
    game_.LevelNumber = s.LevelNumber;
    solutionsFile = settingsSave_.parent_path() / SolutionsFileName;
  } else {
    const BoardProgressFiles files = CustomFiles();
    const Settings s = zib::LoadSettings(files.settings, game_.LevelCount);
    game_.HighestLevel = s.HighestLevel;
    game_.LevelNumber = s.HighestLevel;  // a board opened again goes on from the highest level reached
    if (!s.unreadable.empty())
      ReportLater(QStringLiteral("Cannot read the progress file %1 (%2). The board starts at level 1.")
                      .arg(QString::fromStdString(files.settings.string()), QString::fromStdString(s.unreadable)));
    solutionsFile = files.solutions;
  }
  solutions_ = std::make_unique<PlayerSolutions>(solutionsFile);
  if (const std::string said = solutions_->Load(); !said.empty()) ReportLater(QString::fromStdString(said));
}

BoardProgressFiles MainWindow::CustomFiles() const {
  // Where nothing can be saved, the folder the settings were read from still gives what is there.
  const std::filesystem::path& settings = settingsSave_.empty() ? settingsLoad_ : settingsSave_;
  return BoardProgressPaths(settings.parent_path(), custom_.key);
}

QString MainWindow::boardFile() const {
  return playingOwnLevels() ? QFileInfo(options_.boardPath).absoluteFilePath() : custom_.file;
}

bool MainWindow::IsOwnBoard(const QString& file) const {
  std::error_code ec;
  return std::filesystem::equivalent(QFile::encodeName(file).toStdString(),
                                     QFile::encodeName(options_.boardPath).toStdString(), ec) &&
         !ec;
}

std::optional<std::vector<std::uint8_t>> MainWindow::CheckedBoard(const QString& file, const QString& goesOn) const {
  QStringList faults;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(QFile::encodeName(file).toStdString());
    for (const std::string& f : BoardFaults(bytes)) faults << QString::fromStdString(f);
  } catch (const BoardError& e) {
    faults << QString::fromStdString(e.what());
  }
  if (faults.isEmpty()) return bytes;
  // A file of random bytes can hold a fault on every square: the box shows the first few.
  constexpr qsizetype Shown = 12;
  QString text = QStringLiteral("The board file %1 cannot be played:\n\n").arg(file) + faults.mid(0, Shown).join('\n');
  if (faults.size() > Shown)
    text += QStringLiteral("\n... and %1 more (zibtool check lists them all)").arg(faults.size() - Shown);
  options_.error(text + QStringLiteral("\n\n") + goesOn);
  return std::nullopt;
}

void MainWindow::UseBoard(const QString& file, std::vector<std::uint8_t> bytes) {
  custom_.file = file;
  custom_.key = BoardKey(bytes);
  // Played as checked: a file changed on the disk meanwhile can neither break the game nor mix
  // its levels with the progress kept for these.
  board_ = std::make_unique<MemoryBoard>(std::move(bytes));
  game_.board = board_.get();
}

bool MainWindow::OpenBoard(const QString& path) {
  if (ended_ || !playing_ || player_.Playing() || watch_.active || search_ || solution_.active) return false;
  const QString file = QFileInfo(path).absoluteFilePath();
  if (IsOwnBoard(file)) return PlayOwnLevels();  // the game's own by another name keeps its own progress
  std::optional<std::vector<std::uint8_t>> bytes =
      CheckedBoard(file, QStringLiteral("The game goes on with the board it had."));
  if (!bytes) {
    if (!QFileInfo::exists(file)) RememberBoard(file, false);  // gone: no longer offered
    return false;
  }
  if (!SwitchBoard(file, std::move(bytes))) return false;
  RememberBoard(file, true);
  return true;
}

bool MainWindow::PlayOwnLevels() {
  if (ended_ || !playing_ || player_.Playing() || watch_.active || search_ || solution_.active) return false;
  if (playingOwnLevels()) return true;
  return SwitchBoard({}, std::nullopt);
}

bool MainWindow::SwitchBoard(const QString& file, std::optional<std::vector<std::uint8_t>> bytes) {
  SaveProgress();  // the board left keeps the progress made on it
  // All or nothing: a board that will not start leaves the game as it was.
  std::unique_ptr<BoardSource> oldBoard = std::move(board_);
  const auto oldCustom = custom_;
  const GameState oldState = game_;
  std::unique_ptr<PlayerSolutions> oldSolutions = std::move(solutions_);
  if (bytes) {
    UseBoard(file, std::move(*bytes));
  } else {
    custom_ = {};
    board_ = std::make_unique<FileBoard>(options_.boardPath.toStdString());
    game_.board = board_.get();
  }
  static_cast<GameState&>(game_) = GameState{};
  Script start;
  std::string failure;
  try {
    start = RunCommand(game_, [this] { CountLevels(game_); });
    if (start.empty()) {
      LoadBoardProgress();
      start = StartAt(game_.LevelNumber);
    }
    const Event::Kind end = start.empty() ? Event::Kind::Show : start.back().kind;
    if (end == Event::Kind::BoardRefused || end == Event::Kind::Fatal) failure = start.back().text;
  } catch (const std::exception& e) {  // memory the system would not give, a fault of the engine
    failure = e.what();
  }
  if (!failure.empty()) {
    board_ = std::move(oldBoard);
    game_.board = board_.get();
    custom_ = oldCustom;
    static_cast<GameState&>(game_) = oldState;
    solutions_ = std::move(oldSolutions);
    options_.error(
        QStringLiteral("%1 cannot be played: %2\n\nThe game goes on with the board it had.")
            .arg(file.isEmpty() ? QStringLiteral("The game's own levels") : file, QString::fromStdString(failure)));
    return false;
  }
  way_ = KnownWay();  // the way found was through the other board
  pendingUp_.active = false;
  releaseTimer_.stop();
  LevelEntered();
  ShowBoardItems();
  if (!playingOwnLevels()) SaveProgress();  // makes the board's own place, where its first solution will be written
  Play([start = std::move(start)] { return start; });
  return true;
}

void MainWindow::RememberBoard(const QString& file, bool keep) {
  const std::string name = QFile::encodeName(file).toStdString();
  std::erase(recentBoards_, name);
  if (keep) recentBoards_.insert(recentBoards_.begin(), name);
  if (recentBoards_.size() > MaxRecentBoards) recentBoards_.resize(MaxRecentBoards);
  ShowBoardItems();
  if (settingsSave_.empty()) return;  // nowhere safe: said at start
  try {
    SaveRecentBoards(settingsSave_, recentBoards_);
  } catch (const std::exception& e) {
    const QString text = QString::fromStdString(e.what());
    if (text != lastSaveError_) ReportLater(text);
    lastSaveError_ = text;
  }
}

void MainWindow::BuildBoardItems(QMenu* file) {
  QAction* open = file->addAction(QStringLiteral("&Open Board..."));
  open->setObjectName(QStringLiteral("mnuOpenBoard"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, [this] { Command([this] { OpenBoardCommand(); }); });
  recentMenu_ = file->addMenu(QStringLiteral("Recent &Boards"));
  recentMenu_->setObjectName(QStringLiteral("mnuRecentBoards"));
  ownLevelsItem_ = file->addAction(QStringLiteral("The Game's Own &Levels"));
  ownLevelsItem_->setObjectName(QStringLiteral("mnuOwnLevels"));
  connect(ownLevelsItem_, &QAction::triggered, this, [this] { Command([this] { PlayOwnLevels(); }); });
  ShowBoardItems();
}

void MainWindow::ShowBoardItems() {
  // Ending in the program's name, the title is left as it is (Qt would add the name otherwise).
  setWindowTitle(playingOwnLevels() ? QStringLiteral("SprungZib")
                                    : QFileInfo(custom_.file).fileName() + QStringLiteral(" \u2014 SprungZib"));
  ownLevelsItem_->setEnabled(!playingOwnLevels());
  recentMenu_->clear();
  for (std::size_t i = 0; i < recentBoards_.size(); ++i) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(recentBoards_[i]));
    QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(file).replace('&', "&&")));
    a->setObjectName(QStringLiteral("mnuRecentBoard%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, file] { Command([this, file] { OpenBoard(file); }); });
  }
  recentMenu_->setEnabled(!recentBoards_.empty());
}

void MainWindow::OpenBoardCommand() {
  QFileDialog dialog(this, QStringLiteral("Open Board"));
  dialog.setObjectName(QStringLiteral("OpenBoardDialog"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Board files (*.brd *.BRD)"), QStringLiteral("All files (*)")});
  if (!recentBoards_.empty())
    dialog.setDirectory(QFileInfo(QFile::decodeName(QByteArray::fromStdString(recentBoards_.front()))).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenBoard(dialog.selectedFiles().front());
}

void MainWindow::ShowNotice(const QString& text) {
  if (!notice_) {
    notice_ = new QLabel(client_);
    notice_->setObjectName(QStringLiteral("Notice"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setAutoFillBackground(true);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = notice_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    notice_->setPalette(pal);
    noticeTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
  }
  const int k = zoom_;
  notice_->setFont(WindowFont(12 * k));
  notice_->setText(text);
  notice_->setGeometry(client_->width() / 2 - 150 * k, client_->height() - 60 * k, 300 * k, 50 * k);
  notice_->show();
  notice_->raise();
  noticeTimer_.start(8000);
}

void MainWindow::ReportLater(const QString& text) {
  QTimer::singleShot(0, this, [this, text] { Command([this, text] { options_.error(text); }); });
}

void MainWindow::WriteSettings(bool levelsOnly) {
  if (settingsSave_.empty()) return;  // nowhere safe: said at start
  const auto sounds = static_cast<std::uint8_t>(cues_.Option());
  if (playingOwnLevels()) {
    zib::SaveSettings(settingsSave_, game_.HighestLevel, game_.LevelNumber, sounds, x(), y(), zoom_);
    return;
  }
  // Another board's levels never touch the game's own: they go to the board's own file.
  zib::SaveLevels(CustomFiles().settings, game_.HighestLevel, game_.LevelNumber);
  if (!levelsOnly) zib::SaveOptions(settingsSave_, sounds, x(), y(), zoom_);
}

void MainWindow::SaveProgress() {
  try {
    WriteSettings(true);
  } catch (const std::exception& e) {
    // Said once: the same failure at every level would only nag.
    const QString text = QString::fromStdString(e.what());
    if (text != lastSaveError_) ReportLater(text);
    lastSaveError_ = text;
  }
}

bool MainWindow::SaveSettings() {
  try {
    WriteSettings(false);
    return true;
  } catch (const std::exception& e) {
    options_.error(QString::fromStdString(e.what()));
    return false;
  }
}

void MainWindow::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  menuBar()->setFont(QApplication::font());  // the system's menu font, not the window's Arial
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  add(file, "mnuGoTo", QStringLiteral("&GoTo Level"), [this] { Command([this] { GoToLevelCommand(); }); });
  add(file, "mnuEditLevel", QStringLiteral("&Edit Level..."), [this] { Command([this] { EditLevelCommand(); }); });
  file->addSeparator();
  BuildBoardItems(file);
  file->addSeparator()->setObjectName(QStringLiteral("N3"));
  add(file, "mnuExit", QStringLiteral("E&xit"), [this] { Command([this] { ExitCommand(); }); });

  QMenu* move = menuBar()->addMenu(QStringLiteral("&Move"));
  move->setObjectName(QStringLiteral("mnuMove"));
  undoItem_ = add(move, "mnuUndo", QStringLiteral("&Undo"), [this] { UndoCommand(); });
  undoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)});
  redoItem_ = add(move, "mnuRedo", QStringLiteral("&Redo"), [this] { RedoCommand(); });
  redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  move->addSeparator();
  QAction* hint = add(move, "mnuHint", QStringLiteral("&Hint"), [this] { HintCommand(); });
  hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  add(move, "mnuShowSolution", QStringLiteral("Show &Solution"), [this] { ShowSolutionCommand(); });
  move->addSeparator();
  add(move, "mnuRecords", QStringLiteral("Re&cords..."), [this] { Command([this] { RecordsCommand(); }); });
  ShowMoveItems();

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  auto sound = [this](SoundOption item) {
    return [this, item] {
      ShowSoundChecks();  // the check follows the command, which may wait for the turn's end
      Command([this, item] { SoundOptionClick(item); });
    };
  };
  beepsItem_ = add(options, "mnuBeeps", QStringLiteral("&Beeps"), sound(SoundOption::Beeps));
  soundEffectsItem_ =
      add(options, "mnuSoundEffects", QStringLiteral("Sound &Effects"), sound(SoundOption::SoundEffects));
  comedicSoundsItem_ =
      add(options, "mnuComedicSounds", QStringLiteral("&Comedic Sounds"), sound(SoundOption::ComedicSounds));
  for (QAction* a : {beepsItem_, soundEffectsItem_, comedicSoundsItem_}) a->setCheckable(true);
  ShowSoundChecks();

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("ViewMenu"));
  zoomIn_ = add(view, "ZoomIn", QStringLiteral("Zoom &In"), [this] { SetZoom(zoom_ + 1); });
  zoomIn_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOut_ = add(view, "ZoomOut", QStringLiteral("Zoom &Out"), [this] { SetZoom(zoom_ - 1); });
  zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  QAction* actual = add(view, "ActualSize", QStringLiteral("&Actual Size"), [this] { SetZoom(1); });
  actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  for (QAction* a : view->actions()) a->setShortcutContext(Qt::ApplicationShortcut);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  QAction* contents =
      add(help, "mnuContents", QStringLiteral("&Contents"), [this] { Command([this] { OpenHelp(101); }); });
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  contents->setShortcutContext(Qt::ApplicationShortcut);
  add(help, "mnuHowTo", QStringLiteral("&How To Play"), [this] { Command([this] { OpenHelp(105); }); });
  add(help, "mnuCommands", QStringLiteral("C&ommands"), [this] { Command([this] { OpenHelp(106); }); });
  help->addSeparator()->setObjectName(QStringLiteral("N1"));
  add(help, "mnuAbout", QStringLiteral("&About ZiB"), [this] { Command([this] { ShowAbout(); }); });
}

void MainWindow::LayOutMainWindow() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setAutoFillBackground(true);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, QColor(128, 64, 64));
  client_->setPalette(pal);
  setCentralWidget(client_);

  panel_ = new QFrame(client_);
  panel_->setObjectName(QStringLiteral("Panel1"));
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(3);
  panel_->setAutoFillBackground(true);
  QPalette face = panel_->palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  panel_->setPalette(face);
  panel_->setGeometry(10, 10, 123, 369);

  CentredLabel(panel_, "Label1", QStringLiteral("SWITCH"), {10, 24, 100, 20}, WindowFont(17, true));
  CentredLabel(panel_, "Label3", QStringLiteral("MODE:"), {10, 40, 100, 20}, WindowFont(17, true));
  swmode_ = new QPushButton(panel_);
  swmode_->setObjectName(QStringLiteral("SWMODE"));
  swmode_->setGeometry(10, 64, 100, 40);
  swmode_->setIconSize(QSize(70, 30));
  swmode_->setIcon(pictures_[Sprite::SWBUTTOFF]);
  CentredLabel(panel_, "Label2", QStringLiteral("LEVEL"), {10, 168, 100, 20}, WindowFont(17, true, true));
  level_ = CentredLabel(panel_, "LEVEL", QStringLiteral("1"), {30, 192, 60, 40}, WindowFont(27));
  level_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  level_->setLineWidth(2);
  spareButton_ = new QPushButton(panel_);
  spareButton_->setObjectName(QStringLiteral("Button2"));
  spareButton_->setGeometry(24, 256, 0, 0);
  focusButton_ = new QPushButton(panel_);
  focusButton_->setObjectName(QStringLiteral("FocusButton"));
  focusButton_->setGeometry(24, 280, 0, 0);
  restart_ = new QPushButton(QStringLiteral("RESTART"), panel_);
  restart_->setObjectName(QStringLiteral("Button1"));
  restart_->setFont(WindowFont(17, true));
  restart_->setGeometry(10, 312, 100, 40);

  // The visible buttons act on the mouse press and never keep the keyboard focus.
  for (QPushButton* b : {swmode_, restart_, spareButton_}) b->setFocusPolicy(Qt::NoFocus);
  connect(restart_, &QPushButton::pressed, this, [this] { Command([this] { RestartCommand(); }); });
  connect(swmode_, &QPushButton::pressed, this, [this] { Command([this] { SwitchModeCommand(); }); });
  focusButton_->installEventFilter(this);
  client_->installEventFilter(this);

  // The frame and the grid, each placed from the pieces before it.
  QWidget* tl = Piece(client_, "TLCorn");
  tl->move(panel_->x() + panel_->width() + 10, 10);
  grid_ = new TileGrid(pictures_, client_);
  grid_->move(tl->x() + tl->width(), tl->y() + tl->height());
  QWidget* th = Piece(client_, "THoriz");
  th->move(tl->x() + tl->width(), 10);
  QWidget* lv = Piece(client_, "LVert");
  lv->move(tl->x(), tl->y() + tl->height());
  th->resize(grid_->x() + grid_->width() - th->x(), th->height());
  lv->resize(lv->width(), grid_->y() + grid_->height() - lv->y());
  QWidget* tr = Piece(client_, "TRCorn");
  tr->move(th->x() + th->width(), 10);
  QWidget* bl = Piece(client_, "BLCorn");
  bl->move(tl->x(), lv->y() + lv->height());
  QWidget* bh = Piece(client_, "BHoriz");
  bh->setGeometry(th->x(), bl->y(), th->width(), bh->height());
  QWidget* rv = Piece(client_, "RVert");
  rv->setGeometry(tr->x(), lv->y(), rv->width(), lv->height());
  QWidget* br = Piece(client_, "BRCorn");
  br->move(tr->x(), bl->y());

  client_->setFixedSize(ClientWidth, bl->y() + bl->height() + 10);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the arrangement never changes size
  layout()->activate();
  adjustSize();
  CentreOnScreen();
  focusButton_->setFocus();
}

QRect MainWindow::AvailableArea() const {
  if (options_.screenArea) return *options_.screenArea;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MainWindow::SetZoom(int k) {
  const int largest = LargestZoomWithin(AvailableArea().size());
  k = std::clamp(k, MinZoom, std::max(MinZoom, largest));
  zoomIn_->setEnabled(k < std::min(largest, MaxZoom));
  zoomOut_->setEnabled(k > MinZoom);
  if (k == zoom_ && client_->property("zib1xGeometry").isValid()) return;
  zoom_ = k;
  ApplyZoom(client_, k);
  grid_->SetZoom(k);
  ShowGlyph(glyph_);
  // The menus' text at the larger size too.
  QFont menuFont = QApplication::font();
  menuFont.setPointSizeF(menuFont.pointSizeF() * k);
  menuBar()->setFont(menuFont);
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(menuFont);
  // Dialogs are made again at the new size when next needed.
  if (goToDialog_ && !goToDialog_->isVisible()) goToDialog_.reset();
  if (passwordDialog_ && !passwordDialog_->isVisible()) passwordDialog_.reset();
  if (about_ && !about_->isVisible()) about_.reset();
  layout()->activate();
  adjustSize();
  KeepOnScreen();
}

QFont MainWindow::BoxFont() const {
  QFont f = QApplication::font();
  f.setPointSizeF(f.pointSizeF() * zoom_);
  return f;
}

void MainWindow::KeepOnScreen() {
  const QRect a = AvailableArea();
  const QRect f = frameGeometry();
  const int left = std::max(a.left(), std::min(f.left(), a.right() + 1 - f.width()));
  const int top = std::max(a.top(), std::min(f.top(), a.bottom() + 1 - f.height()));
  if (left != f.left() || top != f.top()) move(left, top);
}

void MainWindow::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  move(s.x() + (s.width() - frameGeometry().width()) / 2, s.y() + (s.height() - client_->height()) / 2);
}

void MainWindow::Fatal(const QString& codeText) {
  ended_ = true;
  QString text = QStringLiteral("Fatal Error #") + codeText;
  options_.fatal(text.replace(QChar('\r'), QChar('\n')));
}

void MainWindow::Play(const std::function<Script()>& command) {
  if (ended_) return;
  // One script at a time: a command that comes while one plays (an answer of the hint search,
  // say) runs when it ends, so no script is ever cut short with its pictures half shown.
  if (player_.Playing()) {
    pending_.push_back([this, command] { Play(command); });
    return;
  }
  Script script;
  try {
    script = command();
  } catch (const std::exception& e) {  // a fault of the engine itself
    script = {Event(Event::Kind::Fatal, 0, Sprite::BLANK, "006.\r" + std::string(e.what()))};
  }
  player_.Play(std::move(script), [this](const Event* ending) { ScriptEnded(ending); });
}

void MainWindow::ScriptEnded(const Event* ending) {
  if (ending && ending->kind == Event::Kind::Fatal) {
    Fatal(QString::fromStdString(ending->text));
  } else if (ending) {
    // The board file failed a running game. Loads are all or nothing, so the progress held is
    // sound: keep it, so that a mended board file lets the player go on from there.
    if (playing_) SaveSettings();
    Fatal(QStringLiteral("005.\r") + QString::fromStdString(ending->text));
  }
  RunPending();
}

// Commands given meanwhile run in order; one that starts a turn leaves the rest for its end.
void MainWindow::RunPending() {
  while (!pending_.empty() && !player_.Playing() && !ended_ && !watch_.active && !search_ && !solution_.active) {
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
}

void MainWindow::Command(std::function<void()> command) {
  if (player_.Playing() || watch_.active || search_ || solution_.active)
    pending_.push_back(std::move(command));
  else
    command();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watch_.active && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    // While a solution plays, a click or Escape stops it, and no other key or click acts.
    if (event->type() == QEvent::MouseButtonPress || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      watch_.stop = true;
    return true;
  }
  if (solution_.active && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                           event->type() == QEvent::KeyRelease)) {
    // While a solution plays for the player, a click or any key stops it and does nothing else.
    if (event->type() != QEvent::KeyRelease) {
      solution_.stop = true;
      if (event->type() == QEvent::KeyPress) solution_.dropRelease = static_cast<QKeyEvent*>(event)->key();
    }
    return true;
  }
  if (watched == client_ && event->type() == QEvent::Paint) {
    client_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] { soundPlayer_.Load(); });  // the audio libraries, after the first frame
    return false;
  }
  if (watched == focusButton_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    if (search_) {  // the search answers for the state it began at: no key moves meanwhile
      if (press && key->key() == Qt::Key_Escape) CancelSearch();
      return true;
    }
    if (!press && solution_.dropRelease != 0 && key->key() == solution_.dropRelease) {
      solution_.dropRelease = 0;
      return true;
    }
    if (press) solution_.dropRelease = 0;
    if (pendingUp_.active) {
      if (press && key->key() == pendingUp_.qtKey && key->timestamp() == pendingUp_.time) {
        pendingUp_.active = false;  // the release was half of an auto-repeat: the key is still down
        releaseTimer_.stop();
        return true;
      }
      FlushRelease();  // any other key comes after it
    }
    const KeyRoute route = RouteKey(press, key->key(), key->modifiers(), key->isAutoRepeat());
    // Keys that arrive while a turn plays are lost, as the player expects of an animation.
    if (route.kind == KeyRoute::Press && !player_.Playing())
      Play([this, code = route.code] { return Turn(LetterFor(false, code), [&] { return PressKey(game_, code); }); });
    if (route.kind == KeyRoute::Release) {
      pendingUp_ = {true, key->key(), route.code, key->timestamp()};
      releaseTimer_.start();
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FlushRelease() {
  releaseTimer_.stop();
  if (!pendingUp_.active) return;
  pendingUp_.active = false;
  if (!player_.Playing())
    Play([this, code = pendingUp_.code] {
      return Turn(LetterFor(true, code), [&] { return ReleaseKey(game_, code); });
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  if (player_.Playing()) {  // finish the turn first, then close
    event->ignore();
    Command([this] { close(); });
    return;
  }
  // The game ends here: commands still waiting for a turn's end are dropped, not run.
  pending_.clear();
  ended_ = true;
  if (watch_.active) EndWatching(false);
  if (solution_.active) EndSolution();
  CancelSearch();
  for (const std::unique_ptr<Search>& s : stopping_) s->thread.join();
  stopping_.clear();
  SaveSettings();  // a failed save has been reported; closing still ends the game
  ended_ = true;
  event->accept();
}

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
  auto* box =
      new QMessageBox(QMessageBox::Information, QStringLiteral("Information"), BoxText(latin1), QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("Information"));
  box->setFont(BoxFont());
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QDialog::finished, this, [closed = std::move(closed)] { closed(); });
  box->open();
}

void MainWindow::RestartCommand() {
  Play([this] { return Turn('R', [this] { return RestartLevel(game_); }); });
}

void MainWindow::SwitchModeCommand() {
  Play([this] { return Turn('O', [this] { return ToggleSwitchMode(game_); }); });
}

void MainWindow::GoToLevelCommand() {
  const std::optional<GoToOutcome> outcome = GoToDialogBox().Ask();
  if (outcome)
    Play([this, o = *outcome] {
      Script script = ApplyGoTo(game_, o);
      if (o.verdict == GoToVerdict::Go) LevelEntered();
      return script;
    });
}

Script MainWindow::Turn(char letter, const std::function<Script()>& command) {
  Script script = command();
  if (script.empty() || (script.back().kind != Event::Kind::Fatal && script.back().kind != Event::Kind::BoardRefused))
    if (const std::optional<History::Solution> solved = history_.Record(game_, letter)) {
      KeepSolution(*solved);
      SaveProgress();  // a finished level is never lost to a crash or a killed program
    }
  ShowMoveItems();
  return script;
}

// Written the moment the level is completed, so that no solved level is lost to a crash.
void MainWindow::KeepSolution(const History::Solution& solved) {
  if (!solutions_) return;
  try {
    solutions_->Offer(solved.level, solved.keys);
  } catch (const std::exception& e) {
    ReportLater(QString::fromStdString(e.what()));
  }
}

void MainWindow::LevelEntered() {
  history_.Begin(game_);
  ShowMoveItems();
}

void MainWindow::ShowMoveItems() {
  undoItem_->setEnabled(history_.CanUndo());
  redoItem_->setEnabled(history_.CanRedo());
}

void MainWindow::UndoCommand() {
  if (player_.Playing() || ended_ || !playing_ || watch_.active || search_ || solution_.active) return;
  Play([this] { return history_.Undo(game_); });
  ShowMoveItems();
}

void MainWindow::RedoCommand() {
  if (player_.Playing() || ended_ || !playing_ || watch_.active || search_ || solution_.active) return;
  Play([this] { return history_.Redo(game_); });
  ShowMoveItems();
}

void MainWindow::EditLevelCommand() {
  if (!editor_) {
    EditorWindow::Options o;
    o.zoom = std::min(zoom_, 2);  // a whole board of 30 by 30 squares still fits a screen
    o.cue = [this](int cue) { PlayCue(cue); };
    editor_ = std::make_unique<EditorWindow>(std::move(o));
    editor_->resize(editor_->sizeHint());
  }
  // An editor holding changes keeps them; otherwise it takes the level being played, as stored.
  if (!editor_->isVisible() || editor_->levelCount() == 0 || !editor_->editor().Modified()) {
    try {
      const std::optional<std::vector<std::uint8_t>> bytes = SearchBoard();
      if (!bytes) return;
      const FileContents contents = ReadFileContents(*bytes);
      const int n = game_.LevelNumber;
      if (n >= 1 && n <= static_cast<int>(contents.levels.size()) && contents.levels[n - 1].readable)
        editor_->EditLevel(LevelFromStored(contents.levels[n - 1].level, n));
    } catch (const std::exception& e) {
      options_.error(QString::fromStdString(e.what()));
    }
  }
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
}

void MainWindow::RecordsCommand() {
  if (!solutions_) return;
  // The level set's own solutions lie beside the board file; without them nothing is known.
  // Another board's folder may hold a list of that name for other levels: only the game's own is read.
  SolutionList known;
  const QString list = QFileInfo(options_.boardPath).absolutePath() + QStringLiteral("/solutions.txt");
  try {
    if (playingOwnLevels())
      if (const std::optional<std::string> text = ReadRegularFileIfPresent(list.toStdString(), MaxSolutionsFileBytes))
        known = ParseSolutions(*text).value_or(SolutionList{});
  } catch (const std::exception&) {  // unreadable: the column stays empty
  }
  if (!records_) records_ = std::make_unique<RecordsDialog>(this);
  const std::optional<RecordsDialog::Choice> choice = records_->Ask(game_.HighestLevel, solutions_->Best(), known);
  if (!choice) return;
  if (choice->shortest)
    WatchShortest(choice->level);
  else
    Watch(choice->level, solutions_->Best().at(choice->level));
}

void MainWindow::Watch(int level, const std::string& keys) {
  if (ended_ || player_.Playing() || watch_.active || search_ || solution_.active) return;
  watch_.active = true;
  watch_.stop = false;
  watch_.keys = keys;
  watch_.next = 0;
  watch_.saved = game_;
  watch_.completed = game_.levelsCompleted;
  watch_.history = history_;
  undoItem_->setEnabled(false);
  redoItem_->setEnabled(false);
  qApp->installEventFilter(this);
  Play([this, level] {
    return RunCommand(game_, [this, level] {
      game_.LevelNumber = static_cast<std::uint8_t>(level);
      LoadLevel(game_);
      RefreshView(game_);
    });
  });
  watchTimer_.start();
}

void MainWindow::WatchTick() {
  if (player_.Playing() || ended_) return;
  if (watch_.stop || watch_.next >= watch_.keys.size() || game_.levelsCompleted != watch_.completed) {
    EndWatching(true);
    return;
  }
  const char letter = watch_.keys[watch_.next++];
  Play([this, letter] {
    Script script = PlayKey(game_, letter).value_or(Script{});
    if (game_.levelsCompleted != watch_.completed) {
      // The exit is shown, but not the next level, its password or its message.
      const auto load =
          std::find_if(script.begin(), script.end(), [](const Event& e) { return e.kind == Event::Kind::Load; });
      script.erase(load, script.end());
    }
    return script;
  });
}

void MainWindow::EndWatching(bool redraw) {
  watchTimer_.stop();
  qApp->removeEventFilter(this);
  static_cast<GameState&>(game_) = watch_.saved;
  game_.levelsCompleted = watch_.completed;
  history_ = watch_.history;
  watch_.active = false;
  ShowMoveItems();
  if (redraw) Play([this] { return RedrawView(game_); });
}

void MainWindow::RequestExit() {
  Command([this] { ExitCommand(); });
}

std::optional<std::vector<std::uint8_t>> MainWindow::SearchBoard() {
  try {
    const std::span<const std::uint8_t> bytes = board_->Read();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    options_.error(QString::fromStdString(e.what()));
    return std::nullopt;
  }
}

void MainWindow::HintCommand() {
  if (player_.Playing() || ended_ || !playing_ || watch_.active || search_ || solution_.active) return;
  if (const std::optional<std::string> rest = way_.From(game_)) {
    PlayStep(rest->front());
    return;
  }
  StartSearch(Then::Hint, history_.StatesToCurrent());
}

void MainWindow::ShowSolutionCommand() {
  if (player_.Playing() || ended_ || !playing_ || watch_.active || search_ || solution_.active) return;
  if (const std::optional<std::string> rest = way_.From(game_)) {
    StartSolution(*rest);
    return;
  }
  StartSearch(Then::ShowSolution, history_.StatesToCurrent());
}

void MainWindow::WatchShortest(int level) {
  if (player_.Playing() || ended_ || !playing_ || watch_.active || search_ || solution_.active) return;
  const std::optional<std::vector<std::uint8_t>> bytes = SearchBoard();
  if (!bytes) return;
  GameState start = game_;
  start.LevelNumber = static_cast<std::uint8_t>(level);
  try {
    LoadLevel(start, *bytes);
  } catch (const std::exception& e) {
    options_.error(QString::fromStdString(e.what()));
    return;
  }
  StartSearch(Then::WatchLevel, {start}, level);
}

void MainWindow::StartSearch(Then then, std::vector<GameState> states, int level) {
  std::optional<std::vector<std::uint8_t>> bytes = SearchBoard();
  if (!bytes) return;
  search_ = std::make_unique<Search>();
  Search& s = *search_;
  s.then = then;
  s.level = level;
  s.bytes = std::move(*bytes);
  s.states = std::move(states);
  s.clock.start();
  s.thread = std::thread([&s] {
    try {
      s.hint = FindHint(s.bytes, s.states, {}, [&s](const SolveProgress& p) {
        s.found = p.states;
        return !s.cancel;
      });
    } catch (const std::exception& e) {  // memory the system would not give, a fault of the engine
      s.failure = e.what();
    }
    s.done = true;
  });
  undoItem_->setEnabled(false);
  redoItem_->setEnabled(false);
  searchTimer_.start();
}

// The game is the player's again at once; the thread ends at its next look at the flag.
void MainWindow::CancelSearch() {
  if (!search_) return;
  search_->cancel = true;
  stopping_.push_back(std::move(search_));
  if (progress_) progress_->hide();
  ShowMoveItems();
  RunPending();
}

void MainWindow::SearchTick() {
  for (auto s = stopping_.begin(); s != stopping_.end();) {
    if ((*s)->done) {
      (*s)->thread.join();
      s = stopping_.erase(s);
    } else {
      ++s;
    }
  }
  if (!search_) {
    if (stopping_.empty()) searchTimer_.stop();
    return;
  }
  Search& s = *search_;
  if (!s.done) {
    if (s.clock.elapsed() < 500) return;
    if (!progress_) {
      progress_ = new QProgressDialog(this);
      progress_->setObjectName(QStringLiteral("SearchProgress"));
      progress_->setWindowTitle(QStringLiteral("SprungZib"));
      progress_->setRange(0, 0);  // no end is known in advance
      progress_->setMinimumDuration(0);
      progress_->setAutoReset(false);
      progress_->setAutoClose(false);
      connect(progress_, &QProgressDialog::canceled, this, [this] { CancelSearch(); });
      // Closed any other way (accepted, the window system's close) it cancels too: a box that
      // came back by itself while the search went on would trap the player.
      connect(progress_, &QDialog::finished, this, [this] {
        if (search_ && !search_->done) CancelSearch();
      });
    }
    progress_->setLabelText(QStringLiteral("Looking for the way out: %L1 positions tried...").arg(s.found.load()));
    if (!progress_->isVisible()) progress_->open();
    return;
  }
  if (stopping_.empty()) searchTimer_.stop();
  s.thread.join();
  if (progress_) progress_->hide();
  const std::unique_ptr<Search> ended = std::move(search_);
  ShowMoveItems();
  if (!ended->failure.empty()) {
    options_.error(QStringLiteral("The search failed: %1").arg(QString::fromStdString(ended->failure)));
  } else {
    // The player could not move meanwhile; a state that changed all the same gets no answer.
    const bool stillThere = ended->then == Then::WatchLevel || SameTracedState(ended->states.back(), game_);
    if (stillThere) Answer(ended->then, ended->level, ended->hint, ended->bytes);
  }
  RunPending();
}

void MainWindow::Answer(Then then, int level, const Hint& hint, const std::vector<std::uint8_t>& bytes) {
  auto tell = [this](const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("SprungZib"), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("HintAnswer"));
    box.exec();
  };
  switch (hint.kind) {
    case Hint::Kind::Move:
      if (then == Then::WatchLevel) {
        Watch(level, hint.keys);
        return;
      }
      way_ = KnownWay(bytes, game_, hint.keys);
      if (then == Then::Hint)
        PlayStep(hint.keys.front());
      else
        StartSolution(hint.keys);
      return;
    case Hint::Kind::Stuck: OfferUndo(hint, bytes); return;
    case Hint::Kind::None:
      tell(then == Then::WatchLevel ? QStringLiteral("Level %1 cannot be completed.").arg(level)
                                    : QStringLiteral("This level cannot be completed, not even from its start."));
      return;
    case Hint::Kind::LimitReached:
      tell(
          hint.search.limit == SolveResult::Limit::Memory
              ? QStringLiteral("The search gave up at its memory limit (%1 MiB), after %L2 positions.")
                    .arg(SolveLimits::DefaultMaxBytes >> 20)
                    .arg(hint.search.states)
              : QStringLiteral("The search gave up at its limit of %L1 positions.").arg(SolveLimits::DefaultMaxStates));
      return;
    case Hint::Kind::Stopped: return;
  }
}

void MainWindow::OfferUndo(const Hint& hint, const std::vector<std::uint8_t>& bytes) {
  QMessageBox box(
      QMessageBox::Question, QStringLiteral("SprungZib"),
      (hint.back == 1
           ? QStringLiteral(
                 "You cannot complete the level from here.\nUndo the last move, back to where you still can?")
           : QStringLiteral("You cannot complete the level from here.\nUndo %1 moves, back to where you still can?")
                 .arg(hint.back)),
      QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("StuckBox"));
  if (box.exec() != QMessageBox::Yes) return;
  Play([this, back = hint.back] {
    Script script;
    for (int i = 0; i < back; ++i) script = history_.Undo(game_);
    return script;
  });
  ShowMoveItems();
  way_ = KnownWay(bytes, game_, hint.keys);
}

// The hint's move as if the player had pressed its key: a step of the history like any other.
void MainWindow::PlayStep(char letter) {
  Play([this, letter] { return Turn(letter, [&] { return PlayKey(game_, letter).value_or(Script{}); }); });
}

void MainWindow::StartSolution(const std::string& keys) {
  solution_.active = true;
  solution_.stop = false;
  solution_.keys = keys;
  solution_.next = 0;
  solution_.dropRelease = 0;
  undoItem_->setEnabled(false);
  redoItem_->setEnabled(false);
  qApp->installEventFilter(this);
  solutionTimer_.start();
  SolutionTick();
}

void MainWindow::SolutionTick() {
  if (!solution_.active || player_.Playing() || ended_) return;
  if (solution_.stop || solution_.next >= solution_.keys.size()) {
    EndSolution();
    return;
  }
  const char letter = solution_.keys[solution_.next++];
  // The completing move ends the showing first: the password box that follows is the player's.
  if (solution_.next == solution_.keys.size()) EndSolution();
  PlayStep(letter);
}

void MainWindow::EndSolution() {
  solutionTimer_.stop();
  qApp->removeEventFilter(this);
  solution_.active = false;
  ShowMoveItems();
  RunPending();
}

void MainWindow::ExitCommand() {
  SaveSettings();  // a failed save has been reported; Exit still ends the game
  ended_ = true;
  QApplication::exit(0);
}

void MainWindow::OpenHelp(int context) {
  if (!help_) help_ = std::make_unique<HelpViewer>(options_.programDir / "SPRNGZIB.HLP");
  help_->SetZoom(zoom_);
  help_->Open(context);
}

void MainWindow::ShowAbout() {
  if (!about_) {
    about_ = std::make_unique<AboutBox>(this);
    ApplyZoom(about_.get(), zoom_);
  }
  about_->exec();
}

void MainWindow::ShowSoundChecks() {
  beepsItem_->setChecked(cues_.Checked(SoundOption::Beeps));
  soundEffectsItem_->setChecked(cues_.Checked(SoundOption::SoundEffects));
  comedicSoundsItem_->setChecked(cues_.Checked(SoundOption::ComedicSounds));
}

void MainWindow::SoundOptionClick(SoundOption item) {
  cues_.Click(item);
  ShowSoundChecks();
}

}  // namespace zib
