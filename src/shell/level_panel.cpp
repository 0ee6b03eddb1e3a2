/*
 * Builds the level editor's side panel and keeps it in step with the level's editor in both
 * directions. Each widget's user signal writes its one field straight into the editor and emits
 * edited(). Show goes the other way: it refills every field from an EditedLevel under signal
 * blockers, so the refill does not come back as edits. It then rebuilds the fault list and enables
 * Play and Prove only when there are no faults.
 */
#include "shell/level_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "authoring/level_set.h"

namespace zib {

LevelPanel::LevelPanel(LevelSet& set, QWidget* parent) : QWidget(parent), set_(set) {
  setObjectName(QStringLiteral("LevelPanel"));
  auto* v = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapAllRows);  // each name above its field: the panel stays narrow
  v->addLayout(form);
  // Sets the object name and returns the same pointer, so a widget can be created, named and
  // stored in one line.
  auto named = [](auto* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  title_ = named(new QLineEdit(this), "Title");
  form->addRow(tr("Title"), title_);
  connect(title_, &QLineEdit::textEdited, this, [this](const QString& t) {
    editor().SetTitle(t.toStdString());
    emit edited();
  });
  rows_ = named(new QSpinBox(this), "Rows");
  cols_ = named(new QSpinBox(this), "Cols");
  for (QSpinBox* s : {rows_, cols_}) {
    // Sizes run from ViewSide to BoardSide, so a level is never smaller than the view.
    s->setRange(ViewSide, BoardSide);
    // With tracking off, typing a number emits one valueChanged when editing ends, not one per
    // digit, so the level is not resized on the way.
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, [this] {
      // Both spin boxes are read, so a change to either one sends the full size.
      editor().SetSize(rows_->value(), cols_->value());
      emit edited();
    });
  }
  auto* size = new QHBoxLayout;
  size->addWidget(rows_);
  size->addWidget(new QLabel(QStringLiteral("\u00d7"), this));
  size->addWidget(cols_);
  form->addRow(tr("Size (rows \u00d7 columns)"), size);
  kind_ = named(new QComboBox(this), "Kind");
  kind_->addItems({tr("0: plain"), tr("1: message"), tr("2: moving walls"), tr("3: message and moving walls"),
                   tr("4: teleports seal rows")});
  form->addRow(tr("Kind"), kind_);
  // activated fires only on the user's pick. The index is passed as the kind, matching the items
  // listed 0 to 4 in order.
  connect(kind_, &QComboBox::activated, this, [this](int k) {
    editor().SetKind(k);
    emit edited();
  });
  dark_ = named(new QCheckBox(tr("&Dark"), this), "Dark");
  form->addRow(QString(), dark_);
  connect(dark_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetDark(on);
    emit edited();
  });
  carryBomb_ = named(new QCheckBox(tr("a &bomb"), this), "CarryBomb");
  carrySwitch_ = named(new QCheckBox(tr("the s&witch tool"), this), "CarrySwitch");
  auto* carry = new QHBoxLayout;
  carry->addWidget(carryBomb_);
  carry->addWidget(carrySwitch_);
  form->addRow(tr("Carried"), carry);
  for (QCheckBox* c : {carryBomb_, carrySwitch_})
    connect(c, &QCheckBox::clicked, this, [this] {
      // Both boxes are read on each click, so the editor always gets the pair.
      editor().SetCarried(carryBomb_->isChecked(), carrySwitch_->isChecked());
      emit edited();
    });
  switchOn_ = named(new QCheckBox(tr("Switch mode &on at the start"), this), "SwitchMode");
  form->addRow(QString(), switchOn_);
  connect(switchOn_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetSwitchMode(on);
    emit edited();
  });
  viewFollows_ = named(new QCheckBox(tr("&View centred on the hero"), this), "ViewFollows");
  form->addRow(QString(), viewFollows_);
  connect(viewFollows_, &QCheckBox::clicked, this, [this](bool on) {
    editor().SetViewFollowsHero(on);
    emit edited();
  });
  viewRow_ = named(new QSpinBox(this), "ViewRow");
  viewCol_ = named(new QSpinBox(this), "ViewCol");
  auto* view = new QHBoxLayout;
  for (QSpinBox* s : {viewRow_, viewCol_}) {
    // The view's top-left runs from 1 to BoardSide - ViewSide + 1, so a view ViewSide squares wide
    // starting there ends at square BoardSide at most.
    s->setRange(1, BoardSide - ViewSide + 1);
    s->setKeyboardTracking(false);
    view->addWidget(s);
    connect(s, &QSpinBox::valueChanged, this, [this] {
      editor().SetView(viewRow_->value(), viewCol_->value());
      emit edited();
    });
  }
  form->addRow(tr("View's top left"), view);
  message_ = named(new QLineEdit(this), "Message");
  message_->setMaxLength(static_cast<int>(LevelMessageSize) - 1);
  message_->setToolTip(tr("Shown when the player arrives from the level before (kinds 1 and 3)"));
  form->addRow(tr("Message"), message_);
  connect(message_, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The typed text is stored as Latin-1 bytes.
    editor().SetMessage(t.toLatin1().toStdString());
    emit edited();
  });
  notes_ = named(new QPlainTextEdit(this), "Notes");
  notes_->setToolTip(tr("Comment lines under the title, such as \"idea: ...\" and \"needs: ...\""));
  notes_->setMaximumHeight(70);
  form->addRow(tr("Notes"), notes_);
  // Trailing empty lines are dropped, so "a\nb\n\n" becomes {"a", "b"}. edited() is emitted only
  // when SetNotes reports a change.
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    std::vector<std::string> lines;
    for (const QString& l : notes_->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (editor().SetNotes(lines)) emit edited();
  });

  v->addWidget(new QLabel(tr("Faults"), this));
  faultList_ = named(new QListWidget(this), "Faults");
  faultList_->setWordWrap(true);
  v->addWidget(faultList_, 1);
  connect(faultList_, &QListWidget::currentRowChanged, this, [this](int i) {
    // clear() emits currentRowChanged with -1; that index, and any index outside faults_, is
    // ignored.
    if (i < 0 || i >= static_cast<int>(faults_.size())) return;
    const EditFault& f = faults_[static_cast<std::size_t>(i)];
    // A fault whose row is not positive is not tied to a square, so picking it emits nothing.
    if (f.row > 0) emit faultChosen(f.row, f.col);
  });
  auto* buttons = new QHBoxLayout;
  playButton_ = named(new QPushButton(tr("&Play"), this), "PlayButton");
  proveButton_ = named(new QPushButton(tr("P&rove"), this), "ProveButton");
  buttons->addWidget(playButton_);
  buttons->addWidget(proveButton_);
  v->addLayout(buttons);
  connect(playButton_, &QPushButton::clicked, this, &LevelPanel::playRequested);
  connect(proveButton_, &QPushButton::clicked, this, &LevelPanel::proveRequested);
}

// The editor is fetched from the set on every call instead of being held by the panel.
LevelEditor& LevelPanel::editor() { return set_.editor(); }

void LevelPanel::Show(const EditedLevel& e, const std::vector<EditFault>& faults, bool proving) {
  const LevelRecord& r = e.level.record;
  {
    // The blockers keep the setters below from firing the edit handlers. They lift at the closing
    // brace, before the fault list is rebuilt.
    const QSignalBlocker b1(title_), b2(rows_), b3(cols_), b4(kind_), b5(dark_), b6(carryBomb_), b7(carrySwitch_),
        b8(switchOn_), b9(viewFollows_), b10(viewRow_), b11(viewCol_), b12(message_), b13(notes_);
    const QString title = QString::fromStdString(e.title);
    // The title is replaced only when the trimmed field differs from it, so a field holding "Cave
    // " is left as typed when the title is "Cave".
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
    // The comparison uses the same Latin-1 conversion as the edit handler, so an unchanged message
    // does not reset the field.
    if (message_->text().toLatin1() != QByteArray::fromStdString(e.level.message)) message_->setText(message);
    // The message field is enabled only for the kinds that show a message.
    message_->setEnabled(HasMessage(r.LevelKind));
    std::string notes;
    // Notes are joined with newlines: {"idea: x", "needs: y"} becomes "idea: x\nneeds: y".
    for (const std::string& n : e.notes) notes += (notes.empty() ? "" : "\n") + n;
    // The shown text is normalised the way the edit handler stores it: trailing blank lines are
    // dropped and each line is trimmed. Notes that already match what the author is typing are
    // left untouched.
    QStringList shown = notes_->toPlainText().split(QLatin1Char('\n'));
    while (!shown.isEmpty() && shown.back().trimmed().isEmpty()) shown.removeLast();
    for (QString& s : shown) s = s.trimmed();
    if (shown.join(QLatin1Char('\n')) != QString::fromStdString(notes))
      notes_->setPlainText(QString::fromStdString(notes));
  }
  // The faults are kept so that a row picked in the list can be mapped back to its square.
  faults_ = faults;
  faultList_->clear();
  for (const EditFault& f : faults_) faultList_->addItem(QString::fromStdString(f.text));
  const bool sound = faults_.empty();
  playButton_->setEnabled(sound);
  // Prove is also disabled while a proof is running.
  proveButton_->setEnabled(sound && !proving);
  playButton_->setToolTip(sound ? QString() : tr("Mend the faults first"));
}

}  // namespace zib
