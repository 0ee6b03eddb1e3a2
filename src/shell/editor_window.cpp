/*
 * Builds the level editor window and routes every action between its parts. The constructor fills
 * in any missing tell, ask and path callbacks, lays out the set list, a stack holding the edit
 * page (palette, scrolled board, status line) and the play-test view, and the level panel. It then
 * creates the painter, file commands and prover over the shared level set, wires their signals and
 * starts a new level. Most changes end in Refresh, which recomputes the faults and pushes them to
 * the board, panel, undo items, set list and title. Play switches the stack to the play-test page
 * and disables the menu bar; LeavePlay switches back.
 */
#include "shell/editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/board_painter.h"
#include "shell/board_view.h"
#include "shell/boxes.h"
#include "shell/editor_files.h"
#include "shell/level_panel.h"
#include "shell/level_prover.h"
#include "shell/play_test.h"
#include "shell/set_list.h"

namespace zib {

EditorWindow::EditorWindow(Options options, QWidget* parent) : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("LevelEditor"));
  setWindowIcon(ProgramIcon(32));
  // Callbacks the caller left empty are replaced here, so later code such as Play can call
  // options_.error, confirm and askPath without checking them.
  if (!options_.error) options_.error = WarningBoxes(this, tr("Level Editor"));
  if (!options_.confirm) options_.confirm = QuestionBoxes(this, tr("Level Editor"));
  if (!options_.askPath) options_.askPath = FileChoosers(this, options_.folder);
  setFont(BoxFont(options_.zoom));  // the game's zoom: its texts as large as its pictures

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  setList_ = new SetListPanel(central);
  layout->addWidget(setList_);

  stack_ = new QStackedWidget(central);
  auto* editPage = new QWidget(stack_);
  auto* editLayout = new QVBoxLayout(editPage);
  palette_ = new EditorPalette(pictures_, options_.zoom, editPage);
  editLayout->addWidget(palette_);
  board_ = new BoardView(pictures_, editPage);
  board_->SetZoom(options_.zoom);
  auto* scroll = new QScrollArea(editPage);
  scroll->setWidget(board_);
  scroll->setAlignment(Qt::AlignCenter);
  // A board of 15 by 15 shows whole; a larger one scrolls.
  scroll->setMinimumSize((ViewSide * 23 + 24) * options_.zoom, (ViewSide * 23 + 24) * options_.zoom);
  // The stretch factor gives the board's scroll area all spare height, leaving the palette and
  // status line at their natural size.
  editLayout->addWidget(scroll, 1);
  status_ = new QLabel(editPage);
  status_->setObjectName(QStringLiteral("EditorStatus"));
  editLayout->addWidget(status_);
  // The edit page is added first, so it is page 0; LeavePlay relies on that to leave the
  // play-test.
  stack_->addWidget(editPage);
  play_ = new PlayTestView(pictures_, stack_);
  play_->SetZoom(options_.zoom);
  play_->SetCuePlayer(options_.cue);
  stack_->addWidget(play_);
  layout->addWidget(stack_, 1);
  panel_ = new LevelPanel(set_, central);
  layout->addWidget(panel_);
  // The unscrolled content is kept so wholeSize can measure its size hint rather than the outer
  // scroll area's.
  content_ = central;
  auto* outer = new QScrollArea(this);
  outer->setObjectName(QStringLiteral("EditorScroll"));
  outer->setFrameShape(QFrame::NoFrame);
  // The content grows with a larger window, and a window smaller than the content scrolls instead
  // of squeezing it.
  outer->setWidgetResizable(true);
  outer->setWidget(central);
  setCentralWidget(outer);

  painter_ = new BoardPainter(set_, board_, palette_, this);
  files_ = new EditorFiles(set_, options_.error, options_.confirm, options_.askPath, this);
  files_->SetPlaces(options_.folder, options_.guarded);
  prover_ = new LevelProver(this, options_.error, options_.proofStates);
  BuildMenus();
  Connect();
  // This comes last because LevelSwitched and Refresh use the painter, the undo and redo items and
  // every view made above.
  EditLevel(NewLevel());
}

// The views go while the set they show is still there.
EditorWindow::~EditorWindow() { delete takeCentralWidget(); }

// For example, content wanting 900 by 700 under a 24-pixel menu bar gives 900 by 724.
QSize EditorWindow::wholeSize() const { return content_->sizeHint() + QSize(0, menuBar()->sizeHint().height()); }

QSize EditorWindow::sizeHint() const {
  QSize want = wholeSize();
  // Clipped to the screen's free area: 900 by 724 on a screen with 1280 by 700 free gives 900 by
  // 700, and the outer scroll area reaches the rest.
  if (const QScreen* s = screen()) want = want.boundedTo(s->availableGeometry().size());
  return want;
}

void EditorWindow::Connect() {
  connect(palette_, &EditorPalette::chosen, this, &EditorWindow::SelectTool);
  connect(painter_, &BoardPainter::edited, this, &EditorWindow::Refresh);
  connect(painter_, &BoardPainter::status, status_, &QLabel::setText);
  connect(panel_, &LevelPanel::edited, this, &EditorWindow::Refresh);
  connect(panel_, &LevelPanel::faultChosen, this,
          [this](int row, int col) { board_->SetSelected(std::pair(row, col)); });
  connect(panel_, &LevelPanel::playRequested, this, [this] { Play(); });
  connect(panel_, &LevelPanel::proveRequested, this, [this] { Prove(); });
  connect(setList_, &SetListPanel::chosen, this, [this](int row) {
    // Choosing the row already shown does nothing, so the painter's state and a running play-test
    // are kept.
    if (row != currentIndex()) SelectLevel(row);
  });
  // Moving past either end is passed to set_.Move as is; only a true result leads to a refresh.
  connect(setList_, &SetListPanel::moveUp, this, [this] { MoveLevel(currentIndex(), currentIndex() - 1); });
  connect(setList_, &SetListPanel::moveDown, this, [this] { MoveLevel(currentIndex(), currentIndex() + 1); });
  connect(setList_, &SetListPanel::addNew, files_, &EditorFiles::AddNewLevel);
  connect(setList_, &SetListPanel::addFile, files_, &EditorFiles::AddLevel);
  connect(setList_, &SetListPanel::remove, files_, &EditorFiles::RemoveLevel);
  // File commands that change the level being edited go through LevelSwitched, which stops a
  // play-test and resets the painter; a save only refreshes.
  connect(files_, &EditorFiles::levelSwitched, this, &EditorWindow::LevelSwitched);
  connect(files_, &EditorFiles::saved, this, &EditorWindow::Refresh);
  connect(files_, &EditorFiles::built, status_, &QLabel::setText);
  connect(files_, &EditorFiles::playRequested, this, [this](const QString& board) {
    // With no playInGame callback, the board file is only built.
    if (options_.playInGame) options_.playInGame(board);
  });
  connect(prover_, &LevelProver::runningChanged, this, &EditorWindow::Refresh);
  connect(prover_, &LevelProver::watchRequested, this,
          [this](const std::string& keys, bool shortest) { Play(keys, shortest); });
  connect(play_, &PlayTestView::stopRequested, this, &EditorWindow::StopPlaying);
  // The title says how the play-test went, where a player glancing at the window sees it.
  connect(play_, &PlayTestView::levelCompleted, this, [this](int moves) {
    setWindowTitle(moves == 1 ? tr("Completed in 1 move - Level Editor")
                              : tr("Completed in %1 moves - Level Editor").arg(moves));
  });
  connect(play_, &PlayTestView::completionLeft, this, [this] {
    // The playing title comes back only while still playing, so it never overwrites the title
    // Refresh set after a stop.
    if (playing()) setWindowTitle(PlayingTitle());
  });
}

void EditorWindow::BuildMenus() {
  // An empty key sequence leaves the action without a shortcut; the action is returned so Refresh
  // can enable undo and redo.
  auto add = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  add(file, "EdNew", tr("&New Level"), QKeySequence::New, [this] { files_->NewLevel(); });
  add(file, "EdOpen", tr("&Open Level..."), QKeySequence::Open, [this] { files_->OpenLevel(); });
  add(file, "EdOpenFolder", tr("Open Level &Folder..."), {}, [this] { files_->OpenFolder(); });
  add(file, "EdOpenBoard", tr("Open &Board File as a Set..."), {}, [this] { files_->OpenBoard(); });
  file->addSeparator();
  add(file, "EdSave", tr("&Save Level"), QKeySequence::Save, [this] { files_->Save(); });
  add(file, "EdSaveAs", tr("Save Level &As..."), QKeySequence::SaveAs, [this] { files_->SaveAs(); });
  add(file, "EdBuild", tr("B&uild Board File..."), QKeySequence(Qt::CTRL | Qt::Key_B),
      [this] { files_->BuildBoard(); });
  file->addSeparator();
  add(file, "EdClose", tr("&Close"), QKeySequence::Close, [this] { close(); });
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  undoItem_ = add(edit, "EdUndo", tr("&Undo"), QKeySequence::Undo, [this] { Undo(); });
  redoItem_ = add(edit, "EdRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
  QMenu* level = menuBar()->addMenu(tr("&Level"));
  add(level, "EdPlay", tr("&Play"), QKeySequence(Qt::Key_F5), [this] { Play(); });
  add(level, "EdProve", tr("P&rove"), QKeySequence(Qt::Key_F6), [this] { Prove(); });
  level->addSeparator();
  add(level, "EdPlayInGame", tr("Play in the &Game"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { PlayInGame(); });
}

void EditorWindow::EditLevel(EditedLevel level, std::filesystem::path file) {
  // The set's level is replaced first, so LevelSwitched refreshes from the new level.
  set_.Replace(std::move(level), std::move(file));
  LevelSwitched();
}

void EditorWindow::SelectLevel(int index) {
  if (set_.Select(index)) LevelSwitched();
}

void EditorWindow::MoveLevel(int from, int to) {
  if (set_.Move(from, to)) Refresh();
}

// Another level is being edited: what was chosen on the board of the one before goes.
void EditorWindow::LevelSwitched() {
  // A play-test of the level before is stopped before the painter forgets its selection.
  if (playing()) StopPlaying();
  painter_->Reset();
  Refresh();
}

void EditorWindow::SelectTool(Tool tool) {
  // Palette clicks come back here through chosen, so a tool set from code and a clicked one end in
  // the same state.
  palette_->Show(tool);
  painter_->SetTool(tool);
}

void EditorWindow::Undo() {
  // While playing, undo and redo act on the play-test's moves, not on the level's edits.
  if (playing()) return play_->Undo();
  // A refresh happens only when something was actually undone.
  if (editor().Undo()) Refresh();
}

void EditorWindow::Redo() {
  if (playing()) return play_->Redo();
  if (editor().Redo()) Refresh();
}

void EditorWindow::Refresh() {
  const EditedLevel& e = editor().level();
  // The faults are recomputed on every refresh; Play, Prove and PlayInGame read faults_, so they
  // judge the level as of the last refresh.
  faults_ = FindEditFaults(e);
  board_->SetLevel(e, faults_);
  panel_->Show(e, faults_, proving());
  undoItem_->setEnabled(editor().CanUndo());
  redoItem_->setEnabled(editor().CanRedo());
  setList_->Show(set_);
  const QString file = levelFile();
  // A modified level gets a leading "*", then the file's name without its folder, or the level's
  // title when it has no file: an unsaved, changed "Cave" reads "*Cave - Level Editor".
  setWindowTitle(tr("%1%2 - Level Editor")
                     .arg(editor().Modified() ? QStringLiteral("*") : QString(),
                          file.isEmpty() ? QString::fromStdString(e.title) : QFileInfo(file).fileName()));
}

// These forward to the file commands, which report their own failures.
bool EditorWindow::OpenLevelFile(const QString& path) { return files_->OpenLevelFile(path); }
bool EditorWindow::AddLevelFile(const QString& path) { return files_->AddLevelFile(path); }
bool EditorWindow::SaveLevelTo(const QString& path) { return files_->SaveLevelTo(path); }
bool EditorWindow::OpenLevelFolder(const QString& dir) { return files_->OpenLevelFolder(dir); }
bool EditorWindow::OpenBoardFile(const QString& path) { return files_->OpenBoardFile(path); }
bool EditorWindow::BuildBoardTo(const QString& path) { return files_->BuildBoardTo(path); }
QString EditorWindow::levelFile() const { return files_->levelFile(); }
QString EditorWindow::playInGameFile() const { return files_->PlayInGameFile(); }

void EditorWindow::PlayInGame() {
  if (!faults_.empty()) return options_.error(tr("The level has faults; mend them before playing it."));
  // The stroke is ended before the level is handed on, as in Play.
  editor().EndStroke();
  files_->PlayInGame();
}

QString EditorWindow::PlayingTitle() const {
  return tr("Playing %1 - Level Editor").arg(QString::fromStdString(set_.editor().level().title));
}

// Whether a play-test runs is judged only by the page the stack shows; there is no separate flag.
bool EditorWindow::playing() const { return stack_->currentWidget() == play_; }

bool EditorWindow::Play(const std::string& watchKeys, bool shortest) {
  if (!faults_.empty()) {
    options_.error(tr("The level has faults; mend them before playing it."));
    return false;
  }
  editor().EndStroke();
  menuBar()->setEnabled(false);  // the game's keys and the edits stay apart
  stack_->setCurrentWidget(play_);
  setWindowTitle(PlayingTitle());
  // The watch keys are empty when the author plays by hand, and hold the proof's solution when it
  // is watched.
  play_->Start(editor().level().level, watchKeys, shortest);
  return true;
}

void EditorWindow::StopPlaying() {
  if (!playing()) return;
  if (play_->busy()) {  // a turn or a search ends first; the level is untouched either way
    // The stop is retried every 50 ms until the view is no longer busy; each retry checks
    // playing() again, so a stop already done elsewhere ends the chain.
    QTimer::singleShot(50, this, [this] { StopPlaying(); });
    return;
  }
  LeavePlay();
  Refresh();
}

void EditorWindow::LeavePlay() {
  // Page 0 is the edit page, added first in the constructor.
  stack_->setCurrentWidget(stack_->widget(0));
  menuBar()->setEnabled(true);
}

bool EditorWindow::Prove() {
  if (proving()) return false;
  if (!faults_.empty()) {
    options_.error(tr("The level has faults; mend them before proving it."));
    return false;
  }
  // The level's number is one-based: the third of five levels is passed as 3 and 5.
  return prover_->Start(editor().level(), currentIndex() + 1, levelCount());
}

void EditorWindow::CancelProve() { prover_->Cancel(); }
bool EditorWindow::proving() const { return prover_->running(); }
QString EditorWindow::proofText() const { return prover_->proofText(); }
QString EditorWindow::proofDetails() const { return prover_->proofDetails(); }
const std::string& EditorWindow::proofKeys() const { return prover_->proofKeys(); }

void EditorWindow::keyPressEvent(QKeyEvent* event) {
  // Escape first cancels a teleporter being placed, if the painter has one; otherwise it goes to
  // the base class as usual.
  if (event->key() == Qt::Key_Escape && !playing() && painter_->CancelTeleporter()) return;
  QMainWindow::keyPressEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  // A close with unsaved changes in any level is refused; once the author agrees to discard them,
  // the callback marks the close agreed and asks for it again.
  if (!closeAgreed_ && set_.AnyModified()) {
    event->ignore();
    files_->MayDiscard([this] {
      closeAgreed_ = true;
      // A close asked for while this one is being refused would be dropped: it comes next.
      QMetaObject::invokeMethod(
          this, [this] { close(); }, Qt::QueuedConnection);
    });
    return;
  }
  // The flag is cleared so that a later close asks again.
  closeAgreed_ = false;
  // Any proof is cancelled and the play-test left before the window goes.
  CancelProve();
  if (playing()) LeavePlay();
  event->accept();
}

}  // namespace zib
