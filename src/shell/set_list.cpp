/*
 * Fills the editor's list of levels from a LevelSet and turns the list's selection and its five
 * buttons into the panel's signals; the panel itself changes nothing in the set. Show updates the
 * rows in place, reusing the items already there, and selects the set's current level with the
 * list's signals blocked. As a result, only a selection the author makes emits chosen.
 */
#include "shell/set_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "authoring/level_set.h"

namespace zib {

SetListPanel::SetListPanel(QWidget* parent) : QWidget(parent) {
  // Narrow, for the board's sake, but as wide as its words at the editor's zoom.
  setMaximumWidth(fontMetrics().averageCharWidth() * 26);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(tr("Levels"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SetList"));
  v->addWidget(list_, 1);
  // The list reports -1 when it has no current row, for example once it is emptied; no level is
  // chosen then.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) emit chosen(row);
  });
  // Each button only emits the panel's signal of the same purpose; the window connected to it does
  // the work.
  auto button = [&](const char* name, const QString& text, void (SetListPanel::*signal)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, signal);
    v->addWidget(b);
  };
  button("LevelUp", tr("Move &Up"), &SetListPanel::moveUp);
  button("LevelDown", tr("Move Do&wn"), &SetListPanel::moveDown);
  button("LevelAdd", tr("&New Level"), &SetListPanel::addNew);
  button("LevelAddFile", tr("Add &File..."), &SetListPanel::addFile);
  button("LevelRemove", tr("Remo&ve"), &SetListPanel::remove);
}

void SetListPanel::Show(const LevelSet& set) {
  // Blocked so that removing rows and the setCurrentRow below do not emit chosen for a row the
  // author never picked.
  const QSignalBlocker block(list_);
  while (list_->count() > set.count()) delete list_->takeItem(list_->count() - 1);
  for (int i = 0; i < set.count(); ++i) {
    const LevelEditor& ed = set.editorAt(i);
    // Example: level 3 titled "Cave", changed and with faults, reads "3. Cave * (faults)" in red.
    const bool faulty = !FindEditFaults(ed.level()).empty();
    const QString text = QStringLiteral("%1. %2%3%4")
                             .arg(i + 1)
                             .arg(QString::fromStdString(ed.level().title))
                             .arg(ed.Modified() ? QStringLiteral(" *") : QString())
                             .arg(faulty ? tr(" (faults)") : QString());
    // Rows that exist are reused; a row is added only where the set has grown past the list.
    if (i >= list_->count()) list_->addItem(text);
    list_->item(i)->setText(text);
    // Set on every call, so a reused row of a formerly faulty level loses its red.
    list_->item(i)->setForeground(faulty ? QBrush(Qt::red) : QBrush());
  }
  list_->setCurrentRow(set.currentIndex());
}

}  // namespace zib
