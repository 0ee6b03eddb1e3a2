// The main window's comforts beyond the game's own controls: coming back to a level where the
// player left it, the preferences, and full screen.
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

#include "level/file_io.h"
#include "progress/resume.h"
#include "rules/view.h"
#include "shell/boxes.h"
#include "shell/main_window.h"
#include "shell/preferences_dialog.h"
#include "shell/zoom.h"

namespace zib {
namespace {

std::string Bytes(const QString& file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

std::filesystem::path MainWindow::ResumePath() const {
  const std::filesystem::path settings = files_.settingsPath();
  return settings.empty() ? settings : settings.parent_path() / ResumeFileName;
}

// Kept at exit: the level played and its history. A level with nothing to come back to leaves
// no file. Nothing of it is ever worth a box at exit.
void MainWindow::SaveResume() {
  const std::filesystem::path file = ResumePath();
  if (file.empty()) return;
  const History& h = session_->history();
  std::error_code ec;
  try {
    if (h.Keys().empty() && h.RedoKeys().empty()) {
      std::filesystem::remove(file, ec);
      return;
    }
    const std::span<const std::uint8_t> board = session_->board().Read();
    WriteFileAtomically(file, WriteResume({Bytes(files_.BoardFile()), BoardFingerprint(board), game().LevelNumber,
                                           h.Keys(), h.RedoKeys()}));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "SprungZib: %s\n", e.what());
  }
}

// At start, once the level has been entered: the player stands where he left it, with the same
// undo and redo. A board changed since, another board or another level start afresh; a damaged
// file is set aside with one quiet notice.
void MainWindow::ResumeLevel(Script& start) {
  const std::filesystem::path file = ResumePath();
  if (file.empty() ||
      (!start.empty() && (start.back().kind == Event::Kind::BoardRefused || start.back().kind == Event::Kind::Fatal)))
    return;
  std::string reason;
  try {
    const std::optional<std::string> text = ReadRegularFileIfPresent(file, MaxResumeFileBytes);
    if (!text) return;
    const std::optional<ResumePoint> point = ReadResume(*text, &reason);
    if (point) {
      if (point->board != Bytes(files_.BoardFile()) || point->level != game().LevelNumber ||
          point->fingerprint != BoardFingerprint(session_->board().Read()))
        return;
      if (session_->Resume(point->keys, point->redo)) {
        Script redraw = RedrawView(game());
        start.insert(start.end(), redraw.begin(), redraw.end());
        return;
      }
      reason = "its moves are not moves of the level";
    }
  } catch (const FileReadError& e) {
    reason = e.reason();
  } catch (const std::exception&) {  // the board cannot be read: its load says so
    return;
  }
  const std::filesystem::path aside = SetAside(file);
  ShowNotice(aside.empty() ? tr("Where you left the level could not be read (%1).").arg(QString::fromStdString(reason))
                           : tr("Where you left the level could not be read (%1); the file is kept as %2.")
                                 .arg(QString::fromStdString(reason),
                                      QFile::decodeName(QByteArray::fromStdString(aside.filename().string()))));
}

void MainWindow::PreferencesCommand() {
  if (!preferences_) {
    preferences_ = std::make_unique<PreferencesDialog>(this);
    preferences_->setFont(BoxFont(zoom_));
  }
  const int largest = std::min(MaxZoom, LargestZoomWithin(stage_ ? ScreenArea().size() : AvailableArea().size()));
  preferences_->Open({arrowsOnPress(), static_cast<int>(cues_.Option()), zoom_, files_.language()}, largest,
                     [this](const PreferencesDialog::Choice& c) {
                       session_->Command([this, c] {
                         if (c.arrowsOnPress != arrowsOnPress()) {
                           session_->SetArrowsOnPress(c.arrowsOnPress);
                           if (const QString failed = files_.SavePreferences(c.arrowsOnPress); !failed.isEmpty())
                             ReportLater(failed);
                         }
                         if (c.sounds != static_cast<int>(cues_.Option())) {
                           cues_.SetOption(SoundOptionFromNumber(c.sounds));
                           ShowSoundChecks();
                         }
                         if (c.zoom != zoom_) SetZoom(c.zoom);
                         if (c.language != files_.language()) {
                           if (const QString failed = files_.SaveLanguage(c.language); !failed.isEmpty())
                             ReportLater(failed);
                           OpenBox(this, QMessageBox::Information, tr("Preferences"),
                                   tr("The language changes when SprungZib is next started."), QMessageBox::Ok,
                                   "LanguageBox", zoom_);
                         }
                       });
                     });
}

QRect MainWindow::ScreenArea() const {
  if (options_.screenArea) return *options_.screenArea;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void MainWindow::CentreOnStage() {
  if (!stage_) return;
  client_->move(std::max(0, (stage_->width() - client_->width()) / 2),
                std::max(0, (stage_->height() - client_->height()) / 2));
}

void MainWindow::FullScreenCommand() {
  if (!stage_) {
    windowPlace_ = pos();
    windowZoom_ = zoom_;
    stage_ = new QWidget;
    stage_->setObjectName(QStringLiteral("Stage"));
    stage_->setAutoFillBackground(true);
    QPalette plain = stage_->palette();
    plain.setColor(QPalette::Window, Qt::black);
    stage_->setPalette(plain);
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    takeCentralWidget()->setParent(stage_);
    setCentralWidget(stage_);
    client_->show();
    stage_->installEventFilter(this);
    showFullScreen();
    setGeometry(ScreenArea());  // a desktop without a window manager leaves full screen to the program
    SetZoom(MaxZoom);           // as large as the screen holds
  } else {
    stage_->removeEventFilter(this);
    QWidget* stage = takeCentralWidget();
    stage_ = nullptr;
    setCentralWidget(client_);
    client_->show();  // taken from the stage, it was hidden
    delete stage;
    showNormal();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    zoom_ = 0;  // the window is laid out again at its zoom, whatever the zoom in full screen was
    SetZoom(windowZoom_);
    move(windowPlace_);
    KeepOnScreen();
  }
  fullScreenItem_->setChecked(stage_ != nullptr);
  focusButton_->setFocus();
}

}  // namespace zib
