#include "shell/editor_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "authoring/critique.h"
#include "authoring/critique_report.h"
#include "authoring/level_text.h"
#include "level/destinations.h"
#include "level/file_io.h"
#include "shell/board_view.h"
#include "shell/play_test.h"
#include "shell/zoom.h"

namespace zib {
namespace {

std::filesystem::path PathOf(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}
QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Every square some teleporter leads to: the choices of a teleporter's destination.
std::vector<std::pair<int, int>> Destinations(const LevelRecord& r) {
  std::vector<std::pair<int, int>> out;
  for (int c = cell::TeleporterFirst; c <= cell::TeleporterLast; ++c) {
    const std::pair<int, int> to(TeleportRow(static_cast<CellCode>(c)), TeleportCol(static_cast<CellCode>(c)));
    if (to.first <= r.RowCount && to.second <= r.ColCount && std::find(out.begin(), out.end(), to) == out.end())
      out.push_back(to);
  }
  return out;
}

QString ObjectName(const char* prefix, const char* name) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace

// The proof runs the critique in a thread of its own on a copy of the level; the window looks at
// its flags on a timer.
struct EditorWindow::ProveJob {
  StoredLevel level;
  Declarations decl;
  int number = 1, count = 1;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<std::size_t> states{0};
  std::vector<LevelFacts> facts;
  std::string failure;
  std::thread thread;
};

EditorWindow::EditorWindow(Options options, QWidget* parent) : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("LevelEditor"));
  setWindowIcon(ProgramIcon(32));
  if (!options_.error)
    options_.error = [this](const QString& text) { QMessageBox::warning(this, tr("Level Editor"), text); };
  if (!options_.confirm)
    options_.confirm = [this](const QString& question) {
      return QMessageBox::question(this, tr("Level Editor"), question) == QMessageBox::Yes;
    };
  if (!options_.askPath)
    options_.askPath = [this](const QString& caption, const QString& filter, bool save) {
      if (filter.isEmpty())
        return QFileDialog::getExistingDirectory(this, caption, QString(), QFileDialog::DontUseNativeDialog);
      return save ? QFileDialog::getSaveFileName(this, caption, QString(), filter, nullptr,
                                                 QFileDialog::DontUseNativeDialog)
                  : QFileDialog::getOpenFileName(this, caption, QString(), filter, nullptr,
                                                 QFileDialog::DontUseNativeDialog);
    };

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(BuildSetPanel());

  stack_ = new QStackedWidget(central);
  auto* editPage = new QWidget(stack_);
  auto* editLayout = new QVBoxLayout(editPage);
  editLayout->addWidget(BuildPalette());
  board_ = new BoardView(pictures_, editPage);
  board_->SetZoom(options_.zoom);
  auto* scroll = new QScrollArea(editPage);
  scroll->setWidget(board_);
  scroll->setAlignment(Qt::AlignCenter);
  // A board of 15 by 15 shows whole; a larger one scrolls.
  scroll->setMinimumSize((ViewSide * 23 + 24) * options_.zoom, (ViewSide * 23 + 24) * options_.zoom);
  editLayout->addWidget(scroll, 1);
  status_ = new QLabel(editPage);
  status_->setObjectName(QStringLiteral("EditorStatus"));
  editLayout->addWidget(status_);
  stack_->addWidget(editPage);
  play_ = new PlayTestView(pictures_, stack_);
  play_->SetZoom(options_.zoom);
  play_->SetCuePlayer(options_.cue);
  stack_->addWidget(play_);
  layout->addWidget(stack_, 1);
  layout->addWidget(BuildSidePanel());
  content_ = central;
  auto* outer = new QScrollArea(this);
  outer->setObjectName(QStringLiteral("EditorScroll"));
  outer->setFrameShape(QFrame::NoFrame);
  outer->setWidgetResizable(true);
  outer->setWidget(central);
  setCentralWidget(outer);
  BuildMenus();

  connect(board_, &BoardView::pressed, this, &EditorWindow::Press);
  connect(board_, &BoardView::dragged, this, &EditorWindow::Drag);
  connect(board_, &BoardView::released, this, [this] {
    editor().EndStroke();
    Refresh();
  });
  connect(board_, &BoardView::hovered, this, &EditorWindow::Hover);
  connect(play_, &PlayTestView::stopRequested, this, &EditorWindow::StopPlaying);
  // The title says how the play-test went, where a player glancing at the window sees it.
  connect(play_, &PlayTestView::levelCompleted, this, [this](int moves) {
    setWindowTitle(tr("Completed in %1 move%2 - Level Editor").arg(moves).arg(moves == 1 ? "" : "s"));
  });
  proveTimer_.setInterval(50);
  connect(&proveTimer_, &QTimer::timeout, this, &EditorWindow::ProveTick);

  EditLevel(NewLevel());
}

QSize EditorWindow::sizeHint() const {
  QSize want = content_->sizeHint() + QSize(0, menuBar()->sizeHint().height());
  if (const QScreen* s = screen()) want = want.boundedTo(s->availableGeometry().size());
  return want;
}

EditorWindow::~EditorWindow() {
  if (prove_) {
    prove_->cancel = true;
    prove_->thread.join();
  }
}

QWidget* EditorWindow::BuildPalette() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("Palette"));
  auto* grid = new QGridLayout(box);
  grid->setSpacing(2);
  auto* group = new QButtonGroup(box);
  int n = 0;
  const int perRow = 10;
  auto add = [&](const QString& name, const QString& tip, const QPixmap& icon, Tool tool, const QString& text = {}) {
    auto* b = new QToolButton(box);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (!icon.isNull()) {
      b->setIcon(ScalePixels(icon, options_.zoom));
      b->setIconSize(QSize(23, 23) * options_.zoom);
    }
    if (!text.isEmpty()) {
      b->setText(text);
      b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    }
    group->addButton(b);
    grid->addWidget(b, n / perRow, n % perRow);
    ++n;
    connect(b, &QToolButton::clicked, this, [this, tool] { SelectTool(tool); });
    toolButtons_.emplace_back(b, tool);
  };
  for (const SquareKind& k : kSquareKinds) {
    const Sprite s = SpriteFor(k.code, true, false).value_or(Sprite::BLANK);
    QPixmap icon = pictures_[s];
    if (k.code == cell::HiddenBomb || k.code == cell::HiddenSwitch) {
      // The game shows floor; the palette shows the item faintly.
      QPainter p(&icon);
      p.setOpacity(0.45);
      p.drawPixmap(0, 0, pictures_[k.code == cell::HiddenBomb ? Sprite::BOMB : Sprite::SWITCHON]);
    }
    add(ObjectName("Tool_", k.name), QString::fromLatin1(k.name), icon, {Tool::Square, k.code});
  }
  add(QStringLiteral("Tool_block_on"), tr("block resting on the square"), pictures_[Sprite::BLOCK],
      {Tool::Object, cell::Block}, tr("on"));
  add(QStringLiteral("Tool_plank_ns_on"), tr("north-south plank resting on the square"), pictures_[Sprite::BOARDNS],
      {Tool::Object, cell::BoardNS}, tr("on"));
  add(QStringLiteral("Tool_plank_ew_on"), tr("east-west plank resting on the square"), pictures_[Sprite::BOARDEW],
      {Tool::Object, cell::BoardEW}, tr("on"));
  add(QStringLiteral("Tool_teleporter"), tr("teleporter: click its square, then the square it leads to"), QPixmap(),
      {Tool::Teleporter, 0}, tr("Teleporter"));
  add(QStringLiteral("Tool_moving_wall"), tr("moving wall of the group and first direction chosen beside"),
      pictures_[Sprite::BLOCK], {Tool::MovingWall, 0}, tr("Wall"));
  wallGroup_ = new QSpinBox(box);
  wallGroup_->setObjectName(QStringLiteral("WallGroup"));
  wallGroup_->setRange(1, 4);
  wallGroup_->setPrefix(tr("group "));
  grid->addWidget(wallGroup_, n / perRow, n % perRow, 1, 2);
  n += 2;
  wallDirection_ = new QComboBox(box);
  wallDirection_->setObjectName(QStringLiteral("WallDirection"));
  wallDirection_->addItems({tr("up"), tr("down"), tr("left"), tr("right")});
  grid->addWidget(wallDirection_, n / perRow, n % perRow, 1, 2);
  n += 2;
  add(QStringLiteral("Tool_hero"), tr("the hero's start"), pictures_[Sprite::ZIBPIC], {Tool::Hero, 0});
  toolButtons_[1].first->setChecked(true);  // the wall
  return box;
}

QWidget* EditorWindow::BuildSidePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("LevelPanel"));
  panel->setMaximumWidth(300);
  auto* v = new QVBoxLayout(panel);
  auto* form = new QFormLayout;
  v->addLayout(form);
  auto named = [](auto* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  title_ = named(new QLineEdit(panel), "Title");
  form->addRow(tr("Title"), title_);
  connect(title_, &QLineEdit::textEdited, this, [this](const QString& t) {
    editor().SetTitle(t.toStdString());
    Refresh();
  });
  rows_ = named(new QSpinBox(panel), "Rows");
  cols_ = named(new QSpinBox(panel), "Cols");
  for (QSpinBox* s : {rows_, cols_}) {
    s->setRange(ViewSide, BoardSide);
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] {
      editor().SetSize(rows_->value(), cols_->value());
      Refresh();
    });
  }
  auto* size = new QHBoxLayout;
  size->addWidget(rows_);
  size->addWidget(new QLabel(QStringLiteral("\u00d7"), panel));
  size->addWidget(cols_);
  form->addRow(tr("Size (rows \u00d7 columns)"), size);
  kind_ = named(new QComboBox(panel), "Kind");
  kind_->addItems({tr("0: plain"), tr("1: message"), tr("2: moving walls"), tr("3: message and moving walls"),
                   tr("4: teleports seal rows")});
  form->addRow(tr("Kind"), kind_);
  connect(kind_, &QComboBox::activated, this, [this](int k) {
    editor().SetKind(k);
    Refresh();
  });
  dark_ = named(new QCheckBox(tr("&Dark"), panel), "Dark");
  form->addRow(QString(), dark_);
  connect(dark_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetDark(on);
    Refresh();
  });
  carryBomb_ = named(new QCheckBox(tr("a &bomb"), panel), "CarryBomb");
  carrySwitch_ = named(new QCheckBox(tr("the s&witch tool"), panel), "CarrySwitch");
  auto* carry = new QHBoxLayout;
  carry->addWidget(carryBomb_);
  carry->addWidget(carrySwitch_);
  form->addRow(tr("Carried"), carry);
  for (QCheckBox* c : {carryBomb_, carrySwitch_})
    connect(c, &QCheckBox::clicked, this, [this] {
      editor().SetCarried(carryBomb_->isChecked(), carrySwitch_->isChecked());
      Refresh();
    });
  switchOn_ = named(new QCheckBox(tr("Switch mode &on at the start"), panel), "SwitchMode");
  form->addRow(QString(), switchOn_);
  connect(switchOn_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetSwitchMode(on);
    Refresh();
  });
  viewFollows_ = named(new QCheckBox(tr("&View centred on the hero"), panel), "ViewFollows");
  form->addRow(QString(), viewFollows_);
  connect(viewFollows_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetViewFollowsHero(on);
    Refresh();
  });
  viewRow_ = named(new QSpinBox(panel), "ViewRow");
  viewCol_ = named(new QSpinBox(panel), "ViewCol");
  auto* view = new QHBoxLayout;
  for (QSpinBox* s : {viewRow_, viewCol_}) {
    s->setRange(1, BoardSide - ViewSide + 1);
    s->setKeyboardTracking(false);
    view->addWidget(s);
    connect(s, &QSpinBox::valueChanged, this, [this] {
      editor().SetView(viewRow_->value(), viewCol_->value());
      Refresh();
    });
  }
  form->addRow(tr("View's top left"), view);
  message_ = named(new QLineEdit(panel), "Message");
  message_->setMaxLength(static_cast<int>(LevelMessageSize) - 1);
  message_->setToolTip(tr("Shown when the player arrives from the level before (kinds 1 and 3)"));
  form->addRow(tr("Message"), message_);
  connect(message_, &QLineEdit::textEdited, this, [this](const QString& t) {
    editor().SetMessage(t.toLatin1().toStdString());
    Refresh();
  });
  notes_ = named(new QPlainTextEdit(panel), "Notes");
  notes_->setToolTip(tr("Comment lines under the title, such as \"idea: ...\" and \"needs: ...\""));
  notes_->setMaximumHeight(70);
  form->addRow(tr("Notes"), notes_);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    std::vector<std::string> lines;
    for (const QString& l : notes_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (editor().SetNotes(lines)) Refresh();
  });

  v->addWidget(new QLabel(tr("Faults"), panel));
  faultList_ = named(new QListWidget(panel), "Faults");
  faultList_->setWordWrap(true);
  v->addWidget(faultList_, 1);
  connect(faultList_, &QListWidget::currentRowChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(faults_.size()) && faults_[static_cast<std::size_t>(i)].row > 0)
      board_->SetSelected(
          std::pair(faults_[static_cast<std::size_t>(i)].row, faults_[static_cast<std::size_t>(i)].col));
  });
  auto* buttons = new QHBoxLayout;
  playButton_ = named(new QPushButton(tr("&Play"), panel), "PlayButton");
  proveButton_ = named(new QPushButton(tr("P&rove"), panel), "ProveButton");
  buttons->addWidget(playButton_);
  buttons->addWidget(proveButton_);
  v->addLayout(buttons);
  connect(playButton_, &QPushButton::clicked, this, [this] { Play(); });
  connect(proveButton_, &QPushButton::clicked, this, [this] { Prove(); });
  return panel;
}

QWidget* EditorWindow::BuildSetPanel() {
  auto* panel = new QWidget(this);
  panel->setMaximumWidth(200);
  auto* v = new QVBoxLayout(panel);
  v->addWidget(new QLabel(tr("Levels"), panel));
  setList_ = new QListWidget(panel);
  setList_->setObjectName(QStringLiteral("SetList"));
  v->addWidget(setList_, 1);
  connect(setList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row != current_) SelectLevel(row);
  });
  auto button = [&](const char* name, const QString& text, auto slot) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, slot);
    v->addWidget(b);
  };
  button("LevelUp", tr("Move &Up"), [this] { MoveLevel(current_, current_ - 1); });
  button("LevelDown", tr("Move Do&wn"), [this] { MoveLevel(current_, current_ + 1); });
  button("LevelAdd", tr("&New Level"), [this] {
    if (levelCount() >= MaxSetLevels) return Tell(tr("A board file holds at most %1 levels.").arg(MaxSetLevels));
    set_.push_back({LevelEditor(NewLevel()), {}});
    SelectLevel(levelCount() - 1);
  });
  button("LevelAddFile", tr("Add &File..."), [this] {
    const QString path = Ask(tr("Add Level"), tr("Levels (*.lvl)"), false);
    if (!path.isEmpty()) AddLevelFile(path);
  });
  button("LevelRemove", tr("Remo&ve"), [this] {
    if (levelCount() <= 1) return;
    if (set_[static_cast<std::size_t>(current_)].editor.Modified() &&
        !options_.confirm(tr("Remove this level and its changes from the set?")))
      return;
    set_.erase(set_.begin() + current_);
    SelectLevel(std::min(current_, levelCount() - 1));
  });
  return panel;
}

void EditorWindow::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menuBar()->addMenu(tr("&File"));
  add(file, "EdNew", tr("&New Level"), QKeySequence::New, [this] {
    if (MayDiscard()) EditLevel(NewLevel());
  });
  add(file, "EdOpen", tr("&Open Level..."), QKeySequence::Open, [this] {
    if (!MayDiscard()) return;
    const QString path = Ask(tr("Open Level"), tr("Levels (*.lvl)"), false);
    if (!path.isEmpty()) OpenLevelFile(path);
  });
  add(file, "EdOpenFolder", tr("Open Level &Folder..."), {}, [this] {
    if (!MayDiscard()) return;
    const QString dir = Ask(tr("Open Level Folder"), QString(), false);
    if (!dir.isEmpty()) OpenLevelFolder(dir);
  });
  add(file, "EdOpenBoard", tr("Open &Board File as a Set..."), {}, [this] {
    if (!MayDiscard()) return;
    const QString path = Ask(tr("Open Board File"), tr("Board files (*.brd *.BRD);;All files (*)"), false);
    if (!path.isEmpty()) OpenBoardFile(path);
  });
  file->addSeparator();
  add(file, "EdSave", tr("&Save Level"), QKeySequence::Save, [this] { SaveLevel(); });
  add(file, "EdSaveAs", tr("Save Level &As..."), QKeySequence::SaveAs, [this] { SaveLevelAs(); });
  buildItem_ = add(file, "EdBuild", tr("B&uild Board File..."), QKeySequence(Qt::CTRL | Qt::Key_B), [this] {
    const QString path = Ask(tr("Build Board File"), tr("Board files (*.brd *.BRD)"), true);
    if (!path.isEmpty()) BuildBoardTo(path);
  });
  file->addSeparator();
  add(file, "EdClose", tr("&Close"), QKeySequence::Close, [this] { close(); });
  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  undoItem_ = add(edit, "EdUndo", tr("&Undo"), QKeySequence::Undo, [this] { Undo(); });
  redoItem_ = add(edit, "EdRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });
  QMenu* level = menuBar()->addMenu(tr("&Level"));
  add(level, "EdPlay", tr("&Play"), QKeySequence(Qt::Key_F5), [this] { Play(); });
  add(level, "EdProve", tr("P&rove"), QKeySequence(Qt::Key_F6), [this] { Prove(); });
}

void EditorWindow::Tell(const QString& text) const { options_.error(text); }

QString EditorWindow::Ask(const QString& caption, const QString& filter, bool save) const {
  return options_.askPath(caption, filter, save);
}

void EditorWindow::EditLevel(EditedLevel level, std::filesystem::path file) {
  std::vector<SetLevel> one;
  one.push_back({LevelEditor(std::move(level)), std::move(file)});
  ReplaceSet(std::move(one));
}

void EditorWindow::ReplaceSet(std::vector<SetLevel> levels) {
  if (playing()) StopPlaying();
  set_ = std::move(levels);
  current_ = 0;
  teleporterFrom_.reset();
  board_->SetSelected(std::nullopt);
  board_->SetChoices({});
  Refresh();
}

void EditorWindow::SelectLevel(int index) {
  if (index < 0 || index >= levelCount()) return;
  if (playing()) StopPlaying();
  current_ = index;
  teleporterFrom_.reset();
  board_->SetSelected(std::nullopt);
  board_->SetChoices({});
  Refresh();
}

void EditorWindow::MoveLevel(int from, int to) {
  if (from < 0 || to < 0 || from >= levelCount() || to >= levelCount() || from == to) return;
  SetLevel moved = std::move(set_[static_cast<std::size_t>(from)]);
  set_.erase(set_.begin() + from);
  set_.insert(set_.begin() + to, std::move(moved));
  current_ = to;
  Refresh();
}

void EditorWindow::SelectTool(Tool tool) {
  tool_ = tool;
  teleporterFrom_.reset();
  board_->SetChoices({});
  board_->SetSelected(std::nullopt);
  for (auto& [button, t] : toolButtons_) {
    QSignalBlocker block(button);
    button->setChecked(t.kind == tool.kind && t.code == tool.code);
  }
  status_->setText(tool.kind == Tool::Teleporter ? tr("Click the teleporter's square.") : QString());
}

void EditorWindow::Press(int row, int col, Qt::MouseButton button) {
  if (button == Qt::RightButton) {  // the right button clears a square to floor
    editor().BeginStroke();
    editor().Paint(row, col, cell::Floor);
    Refresh();
    return;
  }
  if (button != Qt::LeftButton) return;
  if (tool_.kind == Tool::Teleporter) {
    const CellCode code = editor().record().Board[SquareIndex(row, col)];
    if (!teleporterFrom_) {
      teleporterFrom_ = std::pair(row, col);
      board_->SetSelected(teleporterFrom_);
      board_->SetChoices(Destinations(editor().record()));
      status_->setText(
          IsTeleporter(code)
              ? tr("%1. Click another marked square to lead it there.").arg(QString::fromStdString(SquareName(code)))
              : tr("Now click the square it leads to (a marked one)."));
      return;
    }
    const auto [fr, fc] = *teleporterFrom_;
    if (!editor().PlaceTeleporter(fr, fc, row, col) && !TeleporterTo(row, col)) {
      status_->setText(
          tr("No teleporter leads to (%1, %2); the marked squares are where one can lead.").arg(row).arg(col));
      return;
    }
    teleporterFrom_.reset();
    board_->SetChoices({});
    board_->SetSelected(std::pair(fr, fc));  // its arrow shows where it now leads
    status_->setText(tr("Click the teleporter's square."));
    Refresh();
    return;
  }
  editor().BeginStroke();
  Apply(row, col);
}

void EditorWindow::Drag(int row, int col) {
  if (tool_.kind == Tool::Square || tool_.kind == Tool::Object || tool_.kind == Tool::MovingWall) Apply(row, col);
}

void EditorWindow::Apply(int row, int col) {
  LevelEditor& ed = editor();
  switch (tool_.kind) {
    case Tool::Square: ed.Paint(row, col, tool_.code); break;
    case Tool::Object: ed.PlaceObject(row, col, tool_.code); break;
    case Tool::MovingWall:
      ed.PlaceMovingWall(row, col, wallGroup_->value(), static_cast<Direction>(wallDirection_->currentIndex()));
      break;
    case Tool::Hero: ed.PlaceHero(row, col); break;
    case Tool::Teleporter: break;
  }
  Refresh();
}

void EditorWindow::Hover(int row, int col) {
  if (tool_.kind == Tool::Teleporter && teleporterFrom_) return;  // the instructions stay
  const LevelRecord& r = editor().record();
  QString text =
      tr("(%1, %2): %3").arg(row).arg(col).arg(QString::fromStdString(SquareName(r.Board[SquareIndex(row, col)])));
  if (row == r.ZibRow && col == r.ZibCol) text += tr(", the hero's start");
  status_->setText(text);
}

void EditorWindow::Undo() {
  if (playing()) return play_->Undo();
  if (editor().Undo()) Refresh();
}

void EditorWindow::Redo() {
  if (playing()) return play_->Redo();
  if (editor().Redo()) Refresh();
}

void EditorWindow::Refresh() {
  const EditedLevel& e = editor().level();
  const LevelRecord& r = e.level.record;
  faults_ = FindEditFaults(e);
  board_->SetLevel(e, faults_);
  {
    const QSignalBlocker b1(title_), b2(rows_), b3(cols_), b4(kind_), b5(dark_), b6(carryBomb_), b7(carrySwitch_),
        b8(switchOn_), b9(viewFollows_), b10(viewRow_), b11(viewCol_), b12(message_), b13(notes_);
    const QString title = QString::fromStdString(e.title);
    if (title_->text().trimmed() != title) title_->setText(title);
    rows_->setValue(r.RowCount);
    cols_->setValue(r.ColCount);
    kind_->setCurrentIndex(r.LevelKind);
    dark_->setChecked(r.DarkLevel != 0);
    carryBomb_->setChecked(r.CarryingBomb != 0);
    carrySwitch_->setChecked(r.CarryingSwitch != 0);
    switchOn_->setChecked(r.SwitchMode != 0);
    viewFollows_->setChecked(e.viewFollowsHero);
    viewRow_->setValue(r.ViewRow);
    viewCol_->setValue(r.ViewCol);
    const QString message = QString::fromLatin1(e.level.message.data(), static_cast<qsizetype>(e.level.message.size()));
    if (message_->text().toLatin1() != QByteArray::fromStdString(e.level.message)) message_->setText(message);
    message_->setEnabled(HasMessage(r.LevelKind));
    std::string notes;
    for (const std::string& n : e.notes) notes += (notes.empty() ? "" : "\n") + n;
    QStringList shown = notes_->toPlainText().split(QLatin1Char('\n'));
    while (!shown.isEmpty() && shown.back().trimmed().isEmpty()) shown.removeLast();
    for (QString& s : shown) s = s.trimmed();
    if (shown.join(QLatin1Char('\n')) != QString::fromStdString(notes))
      notes_->setPlainText(QString::fromStdString(notes));
  }
  faultList_->clear();
  for (const EditFault& f : faults_) faultList_->addItem(QString::fromStdString(f.text));
  const bool sound = faults_.empty();
  playButton_->setEnabled(sound);
  proveButton_->setEnabled(sound && !prove_);
  playButton_->setToolTip(sound ? QString() : tr("Mend the faults first"));
  undoItem_->setEnabled(editor().CanUndo());
  redoItem_->setEnabled(editor().CanRedo());
  RefreshSetList();
  const QString file = levelFile();
  setWindowTitle(tr("%1%2 - Level Editor")
                     .arg(editor().Modified() ? QStringLiteral("*") : QString(),
                          file.isEmpty() ? QString::fromStdString(e.title) : QFileInfo(file).fileName()));
}

void EditorWindow::RefreshSetList() {
  const QSignalBlocker block(setList_);
  while (setList_->count() > levelCount()) delete setList_->takeItem(setList_->count() - 1);
  for (int i = 0; i < levelCount(); ++i) {
    const LevelEditor& ed = set_[static_cast<std::size_t>(i)].editor;
    const bool faulty = !FindEditFaults(ed.level()).empty();
    const QString text = QStringLiteral("%1. %2%3%4")
                             .arg(i + 1)
                             .arg(QString::fromStdString(ed.level().title))
                             .arg(ed.Modified() ? QStringLiteral(" *") : QString())
                             .arg(faulty ? tr(" (faults)") : QString());
    if (i >= setList_->count()) setList_->addItem(text);
    setList_->item(i)->setText(text);
    setList_->item(i)->setForeground(faulty ? QBrush(Qt::red) : QBrush());
  }
  setList_->setCurrentRow(current_);
  buildItem_->setEnabled(true);
}

bool EditorWindow::AnyModified() const {
  return std::any_of(set_.begin(), set_.end(), [](const SetLevel& l) { return l.editor.Modified(); });
}

bool EditorWindow::MayDiscard() { return !AnyModified() || options_.confirm(tr("Discard the changes not saved?")); }

QString EditorWindow::levelFile() const { return PathText(set_[static_cast<std::size_t>(current_)].file); }

bool EditorWindow::OpenLevelFile(const QString& path) {
  try {
    const std::string text = ReadRegularFile(PathOf(path), MaxLevelTextBytes);
    EditLevel(LevelFromText(text, QFileInfo(path).fileName().toStdString()), PathOf(path));
    return true;
  } catch (const std::exception& e) {  // unreadable, or refused by the parser with its place
    Tell(tr("Cannot open the level: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
}

bool EditorWindow::AddLevelFile(const QString& path) {
  if (levelCount() >= MaxSetLevels) {
    Tell(tr("A board file holds at most %1 levels.").arg(MaxSetLevels));
    return false;
  }
  try {
    const std::string text = ReadRegularFile(PathOf(path), MaxLevelTextBytes);
    set_.push_back({LevelEditor(LevelFromText(text, QFileInfo(path).fileName().toStdString())), PathOf(path)});
    SelectLevel(levelCount() - 1);
    return true;
  } catch (const std::exception& e) {
    Tell(tr("Cannot open the level: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
}

bool EditorWindow::SaveLevelTo(const QString& path) {
  QString target = path;
  if (QFileInfo(target).suffix().isEmpty()) target += QStringLiteral(".lvl");
  try {
    WriteFileAtomically(PathOf(target), LevelText(editor().level()));
  } catch (const std::exception& e) {
    Tell(tr("Cannot save the level: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
  set_[static_cast<std::size_t>(current_)].file = PathOf(target);
  editor().MarkSaved();
  Refresh();
  return true;
}

void EditorWindow::SaveLevel() {
  if (levelFile().isEmpty())
    SaveLevelAs();
  else
    SaveLevelTo(levelFile());
}

void EditorWindow::SaveLevelAs() {
  const QString path = Ask(tr("Save Level"), tr("Levels (*.lvl)"), true);
  if (!path.isEmpty()) SaveLevelTo(path);
}

bool EditorWindow::OpenLevelFolder(const QString& dir) { return TakeSet(zib::OpenLevelFolder(PathOf(dir))); }

bool EditorWindow::OpenBoardFile(const QString& path) { return TakeSet(zib::OpenBoardFile(PathOf(path))); }

// The levels that opened become the set; those that did not are listed.
bool EditorWindow::TakeSet(OpenedSet opened) {
  if (!opened.refused.empty()) {
    QString text = tr("Some levels could not be opened:");
    for (const std::string& r : opened.refused) text += QLatin1Char('\n') + QString::fromStdString(r);
    Tell(text);
  }
  if (opened.levels.empty()) return false;
  ReplaceSet(std::move(opened.levels));
  return true;
}

bool EditorWindow::BuildBoardTo(const QString& path) {
  std::vector<const EditedLevel*> levels;
  for (const SetLevel& l : set_) levels.push_back(&l.editor.level());
  const BuiltBoard built = BuildBoard(levels);
  if (!built.problems.empty()) {
    QString text = tr("The board file was not built:");
    for (const std::string& p : built.problems) text += QLatin1Char('\n') + QString::fromStdString(p);
    Tell(text);
    return false;
  }
  try {
    WriteFileAtomically(PathOf(path),
                        std::string_view(reinterpret_cast<const char*>(built.bytes.data()), built.bytes.size()));
  } catch (const std::exception& e) {
    Tell(tr("Cannot write the board file: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
  status_->setText((levelCount() == 1 ? tr("Built 1 level into %1.") : tr("Built %1 levels into %2.").arg(levelCount()))
                       .arg(QFileInfo(path).fileName()));
  return true;
}

bool EditorWindow::playing() const { return stack_->currentWidget() == play_; }

bool EditorWindow::Play(const std::string& watchKeys) {
  if (!faults_.empty()) {
    Tell(tr("The level has faults; mend them before playing it."));
    return false;
  }
  editor().EndStroke();
  menuBar()->setEnabled(false);  // the game's keys and the edits stay apart
  stack_->setCurrentWidget(play_);
  setWindowTitle(tr("Playing %1 - Level Editor").arg(QString::fromStdString(editor().level().title)));
  play_->Start(editor().level().level, watchKeys);
  return true;
}

void EditorWindow::StopPlaying() {
  if (!playing()) return;
  if (play_->busy()) {  // a turn or a search ends first; the level is untouched either way
    QTimer::singleShot(50, this, [this] { StopPlaying(); });
    return;
  }
  stack_->setCurrentWidget(stack_->widget(0));
  menuBar()->setEnabled(true);
  Refresh();
}

bool EditorWindow::Prove() {
  if (prove_) return false;
  if (!faults_.empty()) {
    Tell(tr("The level has faults; mend them before proving it."));
    return false;
  }
  prove_ = std::make_unique<ProveJob>();
  ProveJob& job = *prove_;
  job.level = editor().level().level;
  job.decl = ReadDeclarations(LevelText(editor().level()));
  job.number = current_ + 1;
  job.count = levelCount();
  job.thread = std::thread([&job] {
    try {
      CritiqueOptions options;
      options.threads = 1;  // one search at a time keeps the memory of the game's own hint search
      options.watch = [&job](const SolveProgress& p) {
        if (p.states > job.states) job.states = p.states;
        return !job.cancel;
      };
      job.facts = Critique({job.level}, {job.decl}, {1}, options);
    } catch (const std::exception& e) {
      job.failure = e.what();
    }
    job.done = true;
  });
  proveProgress_ = new QProgressDialog(this);
  proveProgress_->setObjectName(QStringLiteral("ProveProgress"));
  proveProgress_->setWindowTitle(tr("Prove"));
  proveProgress_->setRange(0, 0);
  proveProgress_->setMinimumDuration(0);
  proveProgress_->setAutoClose(false);
  proveProgress_->setAutoReset(false);
  proveProgress_->setAttribute(Qt::WA_DeleteOnClose);
  proveProgress_->setLabelText(tr("Searching for the shortest solution..."));
  connect(proveProgress_, &QProgressDialog::canceled, this, [this] { CancelProve(); });
  proveProgress_->open();
  proveButton_->setEnabled(false);
  proveTimer_.start();
  return true;
}

void EditorWindow::CancelProve() {
  if (!prove_) return;
  prove_->cancel = true;
  prove_->thread.join();
  prove_.reset();
  proveTimer_.stop();
  if (proveProgress_) proveProgress_->close();
  proveProgress_ = nullptr;
  Refresh();
}

void EditorWindow::ProveTick() {
  if (!prove_) return;
  if (!prove_->done) {
    if (proveProgress_)
      proveProgress_->setLabelText(
          tr("Searching: %L1 positions; then each piece taken out of play...").arg(prove_->states.load()));
    return;
  }
  proveTimer_.stop();
  prove_->thread.join();
  const std::unique_ptr<ProveJob> job = std::move(prove_);
  if (proveProgress_) {
    QProgressDialog* progress = proveProgress_;
    proveProgress_ = nullptr;
    progress->disconnect(this);
    progress->close();
  }
  Refresh();
  if (!job->failure.empty() || job->facts.empty()) {
    Tell(tr("The search failed: %1").arg(QString::fromStdString(job->failure)));
    return;
  }
  LevelFacts f = job->facts.front();
  f.number = job->number;
  const std::vector<std::string> breaks = LevelRuleBreaks(f, job->count);
  const SolveSummary& own = *f.solve;
  QString summary;
  proofKeys_.clear();
  switch (own.status) {
    case SolveResult::Status::Solved:
      proofKeys_ = own.keys;
      summary = tr("Solvable: the shortest solution takes %1 key%2")
                    .arg(own.keys.size())
                    .arg(own.keys.size() == 1 ? "" : "s") +
                tr(", found among %L1 positions.").arg(own.states);
      break;
    case SolveResult::Status::NoSolution:
      summary = tr("This level cannot be completed (%L1 positions tried).").arg(own.states);
      break;
    case SolveResult::Status::LimitReached:
      summary = tr("The search gave up after %L1 positions: not proved either way.").arg(own.states);
      break;
    case SolveResult::Status::Stopped: return;
  }
  proofText_ = summary + QStringLiteral("\n\n") +
               QString::fromStdString(CritiqueLevelText(f, breaks) + "\n" + CritiqueTableHeading() +
                                      CritiqueTableRow(f, breaks.empty()));
  ShowProof();
}

void EditorWindow::ShowProof() {
  auto* box = new QDialog(this);
  box->setObjectName(QStringLiteral("ProveResult"));
  box->setWindowTitle(proofKeys_.empty() ? tr("Not proved") : tr("Proved: %1 keys").arg(proofKeys_.size()));
  box->setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(box);
  auto* text = new QPlainTextEdit(proofText_, box);
  text->setObjectName(QStringLiteral("ProofText"));
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFont(QStringLiteral("Monospace")));
  text->setMinimumSize(640, 280);
  v->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
  if (!proofKeys_.empty()) {
    QPushButton* watch = buttons->addButton(tr("&Watch"), QDialogButtonBox::ActionRole);
    watch->setObjectName(QStringLiteral("WatchButton"));
    connect(watch, &QPushButton::clicked, this, [this, box] {
      box->close();
      Play(proofKeys_);
    });
  }
  connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::close);
  v->addWidget(buttons);
  box->open();
}

void EditorWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !playing() && teleporterFrom_) {
    teleporterFrom_.reset();
    board_->SetChoices({});
    board_->SetSelected(std::nullopt);
    status_->setText(tr("Click the teleporter's square."));
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (!MayDiscard()) {
    event->ignore();
    return;
  }
  CancelProve();
  if (playing()) {
    stack_->setCurrentWidget(stack_->widget(0));
    menuBar()->setEnabled(true);
  }
  event->accept();
}

}  // namespace zib
