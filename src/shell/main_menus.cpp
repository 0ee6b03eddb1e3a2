// The main window's menus, and the items that follow what the session and the board allow.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "shell/editor_window.h"
#include "shell/help_viewer.h"
#include "shell/main_window.h"

namespace zib {

void MainWindow::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  // Commands given while a turn plays run when it ends.
  auto later = [this](auto command) { return [this, command] { session_->Command(command); }; };
  menuBar()->setFont(QApplication::font());  // the system's menu font, not the window's Arial
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  add(file, "mnuGoTo", tr("&GoTo Level"), later([this] { GoToLevelCommand(); }));
  add(file, "mnuEditLevel", tr("&Edit Level..."), later([this] { EditLevelCommand(); }));
  file->addSeparator();
  BuildBoardItems(file);
  file->addSeparator()->setObjectName(QStringLiteral("N3"));
  add(file, "mnuExit", tr("E&xit"), later([this] { ExitCommand(); }));

  QMenu* move = menuBar()->addMenu(tr("&Move"));
  move->setObjectName(QStringLiteral("mnuMove"));
  undoItem_ = add(move, "mnuUndo", tr("&Undo"), [this] { session_->Undo(); });
  undoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_Backspace)});
  redoItem_ = add(move, "mnuRedo", tr("&Redo"), [this] { session_->Redo(); });
  redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // R itself stays the game's key (it restarts on its press): the menu only names it.
  add(move, "mnuRestart", tr("R&estart\tR"), [this] { session_->Restart(); });
  move->addSeparator();
  QAction* hint = add(move, "mnuHint", tr("&Hint"), [this] { session_->Hint(); });
  hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  add(move, "mnuShowSolution", tr("Show &Solution"), [this] { session_->ShowSolution(); });
  move->addSeparator();
  add(move, "mnuRecords", tr("Re&cords..."), later([this] { RecordsCommand(); }));
  add(move, "mnuLevels", tr("&Levels..."), later([this] { LevelsCommand(); }))->setShortcut(QKeySequence(Qt::Key_F2));

  QMenu* options = menuBar()->addMenu(tr("&Options"));
  options->setObjectName(QStringLiteral("mnuOptions"));
  auto sound = [this](SoundOption item) {
    return [this, item] {
      ShowSoundChecks();  // the check follows the command, which may wait for the turn's end
      session_->Command([this, item] { SoundOptionClick(item); });
    };
  };
  beepsItem_ = add(options, "mnuBeeps", tr("&Beeps"), sound(SoundOption::Beeps));
  soundEffectsItem_ = add(options, "mnuSoundEffects", tr("Sound &Effects"), sound(SoundOption::SoundEffects));
  comedicSoundsItem_ = add(options, "mnuComedicSounds", tr("&Comedic Sounds"), sound(SoundOption::ComedicSounds));
  for (QAction* a : {beepsItem_, soundEffectsItem_, comedicSoundsItem_}) a->setCheckable(true);
  ShowSoundChecks();
  options->addSeparator();
  add(options, "mnuPreferences", tr("&Preferences..."), later([this] { PreferencesCommand(); }));

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->setObjectName(QStringLiteral("ViewMenu"));
  zoomIn_ = add(view, "ZoomIn", tr("Zoom &In"), [this] { SetZoom(zoom_ + 1); });
  zoomIn_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOut_ = add(view, "ZoomOut", tr("Zoom &Out"), [this] { SetZoom(zoom_ - 1); });
  zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  QAction* actual = add(view, "ActualSize", tr("&Actual Size"), [this] { SetZoom(1); });
  actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  fullScreenItem_ = add(view, "FullScreen", tr("&Full Screen"), [this] { FullScreenCommand(); });
  fullScreenItem_->setShortcut(QKeySequence(Qt::Key_F11));
  fullScreenItem_->setCheckable(true);
  for (QAction* a : view->actions()) a->setShortcutContext(Qt::ApplicationShortcut);
  fullScreenItem_->setShortcutContext(Qt::WindowShortcut);  // the game's window only, not the editor's
  view->addSeparator();
  counterItem_ = add(view, "MoveCounter", tr("&Move Counter"), [this] {
    ShowMoveCounter(counterItem_->isChecked());
    if (const QString failed = files_.SaveMoveCounter(counterItem_->isChecked()); !failed.isEmpty())
      ReportLater(failed);
  });
  counterItem_->setCheckable(true);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  // F1 works in every window of the game: in the level editor it opens the editor's own page.
  QAction* contents = add(help, "mnuContents", tr("&Contents"), later([this] {
                            if (editor_ && editor_->isActiveWindow())
                              OpenHelpBeside(HelpViewer::EditorContext, editor_.get());
                            else
                              OpenHelp(HelpViewer::ContentsContext);
                          }));
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  contents->setShortcutContext(Qt::ApplicationShortcut);
  add(help, "mnuHowTo", tr("&How To Play"), later([this] { OpenHelp(HelpViewer::HowToPlayContext); }));
  add(help, "mnuCommands", tr("C&ommands"), later([this] { OpenHelp(HelpViewer::CommandsContext); }));
  help->addSeparator()->setObjectName(QStringLiteral("N1"));
  add(help, "mnuAbout", tr("&About ZiB"), later([this] { ShowAbout(); }));

  // A menu closed with Escape leaves the menu bar holding the keys, its title lit, until a
  // second Escape: the board takes them back at once instead.
  for (QMenu* menu : {file, move, options, view, help})
    connect(menu, &QMenu::aboutToHide, this, [this] {
      QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget()) return;  // another menu of the bar opened meanwhile
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menuBar(), &escape);
        if (isActiveWindow()) focusButton_->setFocus();
      });
    });
}

void MainWindow::BuildBoardItems(QMenu* file) {
  QAction* open = file->addAction(tr("&Open Board..."));
  open->setObjectName(QStringLiteral("mnuOpenBoard"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, [this] { session_->Command([this] { OpenBoardCommand(); }); });
  recentMenu_ = file->addMenu(tr("Recent &Boards"));
  recentMenu_->setObjectName(QStringLiteral("mnuRecentBoards"));
  ownLevelsItem_ = file->addAction(tr("The Game's Own &Levels"));
  ownLevelsItem_->setObjectName(QStringLiteral("mnuOwnLevels"));
  connect(ownLevelsItem_, &QAction::triggered, this, [this] { session_->Command([this] { PlayOwnLevels(); }); });
  ShowBoardItems();
}

void MainWindow::ShowBoardItems() {
  // Ending in the program's name, the title is left as it is (Qt would add the name otherwise).
  setWindowTitle(playingOwnLevels() ? QStringLiteral("SprungZib")
                                    : QFileInfo(boardFile()).fileName() + QStringLiteral(" \u2014 SprungZib"));
  ownLevelsItem_->setEnabled(!playingOwnLevels());
  recentMenu_->clear();
  const std::vector<std::string>& recent = recentBoards();
  for (std::size_t i = 0; i < recent.size(); ++i) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(recent[i]));
    QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(file).replace('&', "&&")));
    a->setObjectName(QStringLiteral("mnuRecentBoard%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, file] { session_->Command([this, file] { OpenBoard(file); }); });
  }
  recentMenu_->setEnabled(!recent.empty());
}

void MainWindow::ShowSoundChecks() {
  beepsItem_->setChecked(cues_.Checked(SoundOption::Beeps));
  soundEffectsItem_->setChecked(cues_.Checked(SoundOption::SoundEffects));
  comedicSoundsItem_->setChecked(cues_.Checked(SoundOption::ComedicSounds));
}

// Undo and Redo greyed out when there is nothing to do; input anywhere stops a solution that plays.
void MainWindow::ShowMoveCounter(bool shown) {
  counterItem_->setChecked(shown);
  moves_->setVisible(shown);
  SessionChanged();
}

void MainWindow::SessionChanged() {
  undoItem_->setEnabled(session_->CanUndo());
  redoItem_->setEnabled(session_->CanRedo());
  const GameSession::Mode mode = session_->mode();
  if (moves_->isVisible()) moves_->setText(tr("MOVES\n%1").arg(session_->KeysSinceStart().size()));
  // While a solution plays, a quiet line says how to stop it.
  const bool playsSolution = mode == GameSession::Mode::Watching || mode == GameSession::Mode::ShowingSolution;
  if (playsSolution && !solutionNoticed_)
    ShowNotice(mode == GameSession::Mode::Watching ? tr("Watching a solution: Escape or a click stops it.")
               : session_->WayShortest()
                   ? tr("Showing the solution: any key or a click stops it.")
                   : tr("Showing a solution, maybe not the shortest: any key or a click stops it."));
  else if (!playsSolution && solutionNoticed_ && notice_)
    notice_->hide();
  solutionNoticed_ = playsSolution;
  const bool filter = playsSolution || mode == GameSession::Mode::Walking;
  if (filter == filtering_) return;
  filtering_ = filter;
  if (filter)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

}  // namespace zib
