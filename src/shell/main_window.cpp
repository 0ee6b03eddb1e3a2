#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "display/view.h"
#include "level/errors.h"
#include "progress/goto_level.h"
#include "progress/settings.h"
#include "shell/about_box.h"
#include "shell/help_viewer.h"
#include "shell/key_routing.h"
#include "shell/level_dialogs.h"
#include "shell/tile_grid.h"

namespace zib {
namespace {

QFont ArialPx(int px, bool bold = false, bool underline = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

QLabel* CentredLabel(QWidget* parent, const char* name, const QString& text, QRect where, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  label->setGeometry(where);
  return label;
}

QLabel* Piece(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(FramePiece(name));
  label->setScaledContents(true);  // edges are constant along their length
  label->resize(label->pixmap().size());
  return label;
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
      board_(options_.boardPath.toStdString()),
      game_(*this, board_),
      soundPlayer_(SoundModulePath(options_), SoundModuleSetup{options_.programDir, {}}) {
  setObjectName(QStringLiteral("ZIB"));
  setWindowTitle(QStringLiteral("SprungZib"));
  setWindowIcon(ProgramIcon(32));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(ArialPx(17));
  if (!options_.fatal) {
    options_.fatal = [this](const QString& text) {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok,
                      isVisible() ? this : nullptr);
      box.exec();
      std::exit(1);
    };
  }
  if (!options_.error) {
    options_.error = [this](const QString& text) { QMessageBox::critical(this, QStringLiteral("Error"), text); };
  }
  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(100);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    WaitTimerTick(game_);
    if (game_.WaitTicks == 0 && waitLoop_) waitLoop_->quit();
  });
  releaseTimer_.setObjectName(QStringLiteral("ReleaseTimer"));
  releaseTimer_.setSingleShot(true);
  releaseTimer_.setInterval(25);
  connect(&releaseTimer_, &QTimer::timeout, this, [this] { FlushRelease(); });
  BuildMenus();
  // A sound that cannot be played is reported once, between turns, and the game goes on.
  soundPlayer_.SetFailureHandler([this](const QString& file, const QString& reason) {
    Command([this, file, reason] {
      if (!ended_) options_.error(QStringLiteral("Cannot play %1: %2").arg(file, reason));
    });
  });
}

MainWindow::~MainWindow() = default;

QString MainWindow::settingsPath() const { return QString::fromStdString(settingsSave_.string()); }

bool MainWindow::FormCreate() {
  LayOutMainWindow();
  if (!QFileInfo::exists(options_.boardPath)) {
    Fatal(QStringLiteral("000.\rCannot find file SPRNGZIB.BRD"));
    return false;
  }
  const bool started = Guarded([this] {
    CountLevels(game_);
    LoadSettings();
    LoadLevel(game_);
    RefreshView(game_);
  });
  playing_ = started;
  return started;
}

// The dialogs and the help window are made when first needed: none of them is seen at start,
// and making them would only delay the first picture of the game.
GoToDialog& MainWindow::GoToDialogBox() {
  if (!pswdGet_)
    pswdGet_ = std::make_unique<GoToDialog>(
        this, [this] { return std::pair<int, int>(game_.HighestLevel, game_.LevelCount); });
  return *pswdGet_;
}

PasswordDialog& MainWindow::PasswordDialogBox() {
  if (!pswdShow_) pswdShow_ = std::make_unique<PasswordDialog>(this);
  return *pswdShow_;
}

void MainWindow::LoadSettings() {
  const std::filesystem::path programDir = options_.programDir.toStdString();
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
  game_.HighestLevel = s.HighestLevel;
  game_.LevelNumber = s.LevelNumber;
  cues_.SetOption(SoundOptionFromNumber(s.Sounds));
  ShowSoundChecks();
  move(s.Left ? *s.Left : x(), s.Top ? *s.Top : y());
  if (!s.unreadable.empty()) {
    // Said once the window is up; the save at the end will not write over that file either.
    const QString text = QStringLiteral("Cannot read the settings file %1 (%2). The game starts at level 1.")
                             .arg(QFileInfo(QString::fromStdString(settingsLoad_.string())).absoluteFilePath(),
                                  QString::fromStdString(s.unreadable));
    QTimer::singleShot(0, this, [this, text] { Command([this, text] { options_.error(text); }); });
  }
}

bool MainWindow::SaveSettings() {
  try {
    if (settingsSave_.empty()) return true;  // nowhere safe: said at start
    zib::SaveSettings(settingsSave_, game_.HighestLevel, game_.LevelNumber, static_cast<std::uint8_t>(cues_.Option()),
                      x(), y());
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
  file->addSeparator()->setObjectName(QStringLiteral("N3"));
  add(file, "mnuExit", QStringLiteral("E&xit"), [this] { Command([this] { ExitCommand(); }); });

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  auto sound = [this](SoundOption item) {
    return [this, item] {
      ShowSoundChecks();  // the check follows the command, which may wait for the turn's end
      Command([this, item] { SoundOptionClick(item); });
    };
  };
  mnuBeeps_ = add(options, "mnuBeeps", QStringLiteral("&Beeps"), sound(SoundOption::Beeps));
  mnuSoundEffects_ =
      add(options, "mnuSoundEffects", QStringLiteral("Sound &Effects"), sound(SoundOption::SoundEffects));
  mnuComedicSounds_ =
      add(options, "mnuComedicSounds", QStringLiteral("&Comedic Sounds"), sound(SoundOption::ComedicSounds));
  for (QAction* a : {mnuBeeps_, mnuSoundEffects_, mnuComedicSounds_}) a->setCheckable(true);
  ShowSoundChecks();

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

  CentredLabel(panel_, "Label1", QStringLiteral("SWITCH"), {10, 24, 100, 20}, ArialPx(17, true));
  CentredLabel(panel_, "Label3", QStringLiteral("MODE:"), {10, 40, 100, 20}, ArialPx(17, true));
  swmode_ = new QPushButton(panel_);
  swmode_->setObjectName(QStringLiteral("SWMODE"));
  swmode_->setGeometry(10, 64, 100, 40);
  swmode_->setIconSize(QSize(70, 30));
  swmode_->setIcon(pictures_[Sprite::SWBUTTOFF]);
  CentredLabel(panel_, "Label2", QStringLiteral("LEVEL"), {10, 168, 100, 20}, ArialPx(17, true, true));
  level_ = CentredLabel(panel_, "LEVEL", QStringLiteral("1"), {30, 192, 60, 40}, ArialPx(27));
  level_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  level_->setLineWidth(2);
  button2_ = new QPushButton(panel_);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setGeometry(24, 256, 0, 0);
  focusButton_ = new QPushButton(panel_);
  focusButton_->setObjectName(QStringLiteral("FocusButton"));
  focusButton_->setGeometry(24, 280, 0, 0);
  restart_ = new QPushButton(QStringLiteral("RESTART"), panel_);
  restart_->setObjectName(QStringLiteral("Button1"));
  restart_->setFont(ArialPx(17, true));
  restart_->setGeometry(10, 312, 100, 40);

  // The visible buttons act on the mouse press and never keep the keyboard focus.
  for (QPushButton* b : {swmode_, restart_, button2_}) b->setFocusPolicy(Qt::NoFocus);
  connect(restart_, &QPushButton::pressed, this, [this] { Command([this] { Button1Click(); }); });
  connect(swmode_, &QPushButton::pressed, this, [this] { Command([this] { SWMODEClick(); }); });
  focusButton_->installEventFilter(this);
  client_->installEventFilter(this);

  // The frame and the grid, each placed from the pieces before it.
  QLabel* tl = Piece(client_, "TLCorn");
  tl->move(panel_->x() + panel_->width() + 10, 10);
  grid_ = new TileGrid(pictures_, client_);
  grid_->move(tl->x() + tl->width(), tl->y() + tl->height());
  QLabel* th = Piece(client_, "THoriz");
  th->move(tl->x() + tl->width(), 10);
  QLabel* lv = Piece(client_, "LVert");
  lv->move(tl->x(), tl->y() + tl->height());
  th->resize(grid_->x() + grid_->width() - th->x(), th->height());
  lv->resize(lv->width(), grid_->y() + grid_->height() - lv->y());
  QLabel* tr = Piece(client_, "TRCorn");
  tr->move(th->x() + th->width(), 10);
  QLabel* bl = Piece(client_, "BLCorn");
  bl->move(tl->x(), lv->y() + lv->height());
  QLabel* bh = Piece(client_, "BHoriz");
  bh->setGeometry(th->x(), bl->y(), th->width(), bh->height());
  QLabel* rv = Piece(client_, "RVert");
  rv->setGeometry(tr->x(), lv->y(), rv->width(), lv->height());
  QLabel* br = Piece(client_, "BRCorn");
  br->move(tr->x(), bl->y());

  client_->setFixedSize(ClientWidth, bl->y() + bl->height() + 10);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the arrangement never changes size
  layout()->activate();
  adjustSize();
  CentreOnScreen();
  focusButton_->setFocus();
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

bool MainWindow::Guarded(const std::function<void()>& step) {
  if (ended_) return false;
  try {
    step();
    return true;
  } catch (const FatalError& e) {
    Fatal(QString::fromStdString(e.code()));
  } catch (const BoardError& e) {
    // The board file failed a running game. Loads are all or nothing, so the progress held is
    // sound: keep it, so that a mended board file lets the player go on from there.
    if (playing_) SaveSettings();
    Fatal(QStringLiteral("005.\r") + QString::fromStdString(e.what()));
  } catch (const std::exception& e) {
    Fatal(QStringLiteral("006.\r") + QString::fromStdString(e.what()));
  }
  return false;
}

void MainWindow::Turn(const std::function<void()>& step) {
  if (inTurn_) {  // only keys arrive here mid-turn, and the turn driver drops them
    Guarded(step);
    return;
  }
  inTurn_ = true;
  Guarded(step);
  inTurn_ = false;
  while (!pending_.empty() && !inTurn_ && !ended_) {
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
}

void MainWindow::Command(std::function<void()> command) {
  if (inTurn_)
    pending_.push_back(std::move(command));
  else
    command();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Paint) {
    client_->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] { soundPlayer_.Load(); });  // the audio libraries, after the first frame
    return false;
  }
  if (watched == focusButton_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    if (pendingUp_.active) {
      if (press && key->key() == pendingUp_.qtKey && key->timestamp() == pendingUp_.time) {
        pendingUp_.active = false;  // the release was half of an auto-repeat: the key is still down
        releaseTimer_.stop();
        return true;
      }
      FlushRelease();  // any other key comes after it
    }
    const KeyRoute route = RouteKey(press, key->key(), key->modifiers(), key->isAutoRepeat());
    if (route.kind == KeyRoute::Down) Turn([this, code = route.code] { FormKeyDown(game_, code); });
    if (route.kind == KeyRoute::Up) {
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
  Turn([this, code = pendingUp_.code] { FormKeyUp(game_, code); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  if (inTurn_) {  // finish the turn first, then close
    event->ignore();
    Command([this] { close(); });
    return;
  }
  SaveSettings();  // a failed save has been reported; closing still ends the game
  ended_ = true;
  event->accept();
}

void MainWindow::ShowCell(int cell, Sprite sprite) { grid_->SetCell(cell, sprite); }

void MainWindow::ShowSwitchModeGlyph(Sprite glyph) { swmode_->setIcon(pictures_[glyph]); }

void MainWindow::ShowLevelNumber(std::string_view caption) { level_->setText(BoxText(caption)); }

void MainWindow::PlayCue(int cue) { cues_.PlayCue(cue); }

void MainWindow::PacedWait(int) {
  QEventLoop loop;
  waitLoop_ = &loop;
  timer1_.start();
  loop.exec();
  timer1_.stop();
  waitLoop_ = nullptr;
}

void MainWindow::ShowPasswordDialog(int level) { PasswordDialogBox().ShowFor(level); }

void MainWindow::ShowInformation(std::string_view text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), BoxText(text), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("Information"));
  box.exec();
}

void MainWindow::Button1Click() {
  Turn([this] { zib::Button1Click(game_); });
}

void MainWindow::SWMODEClick() {
  Turn([this] { zib::SWMODEClick(game_); });
}

void MainWindow::GoToLevelCommand() {
  const std::optional<GoToOutcome> outcome = GoToDialogBox().Ask();
  if (outcome) Turn([this, o = *outcome] { ApplyGoTo(game_, o); });
}

void MainWindow::ExitCommand() {
  SaveSettings();  // a failed save has been reported; Exit still ends the game
  ended_ = true;
  QApplication::exit(0);
}

void MainWindow::OpenHelp(int context) {
  if (!help_) help_ = std::make_unique<HelpViewer>(options_.programDir + QStringLiteral("SPRNGZIB.HLP"));
  help_->Open(context);
}

void MainWindow::ShowAbout() {
  if (!about_) about_ = std::make_unique<AboutBox>(this);
  about_->exec();
}

void MainWindow::ShowSoundChecks() {
  mnuBeeps_->setChecked(cues_.Checked(SoundOption::Beeps));
  mnuSoundEffects_->setChecked(cues_.Checked(SoundOption::SoundEffects));
  mnuComedicSounds_->setChecked(cues_.Checked(SoundOption::ComedicSounds));
}

void MainWindow::SoundOptionClick(SoundOption item) {
  cues_.Click(item);
  ShowSoundChecks();
}

}  // namespace zib
