/*
 * RecordsDialog serves two boxes: Open lists the levels reached with the player's best and the
 * shortest known, and OpenLevels lists every level with titles and a Play button. Both fill the
 * table through Fill and set highest_, which bounds the rows that can be chosen. Chose enables
 * buttons for the current row, the buttons set wantPlay_ or wantShortest_ before accepting, and
 * done turns the current row and those flags into one call of the callback given to the open.
 */
#include "shell/records_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "shell/about_box.h"

namespace zib {
namespace {
// Selectable and enabled, but without the editable flag, so a double click never edits a cell.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}
}  // namespace

RecordsDialog::RecordsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Records"));
  setWindowTitle(tr("Records"));
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName(QStringLiteral("RecordsTable"));
  table_->setHorizontalHeaderLabels({tr("Level"), tr("Your best"), tr("Shortest known")});
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  play_ = buttons->addButton(tr("&Play"), QDialogButtonBox::ActionRole);
  play_->setObjectName(QStringLiteral("Play"));
  connect(play_, &QPushButton::clicked, this, [this] {
    wantPlay_ = true;
    accept();
  });
  // A double click on a level reached plays it.
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
    // Play is shown only in the list of levels, so a double click in the records does nothing.
    if (play_->isVisible() && row >= 0 && row < highest_) {
      wantPlay_ = true;
      accept();
    }
  });
  watch_ = buttons->addButton(tr("&Watch your solution"), QDialogButtonBox::ActionRole);
  watch_->setObjectName(QStringLiteral("Watch"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  shortest_ = buttons->addButton(tr("Show &shortest solution"), QDialogButtonBox::ActionRole);
  shortest_->setObjectName(QStringLiteral("ShowShortest"));
  connect(watch_, &QPushButton::clicked, this, [this] {
    wantShortest_ = false;
    accept();
  });
  connect(shortest_, &QPushButton::clicked, this, [this] {
    wantShortest_ = true;
    accept();
  });
  // The signal's first argument is the new current row; -1 when none.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { Chose(row); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(420, 360);
}

// Only the levels reached can be watched or played.
void RecordsDialog::Chose(int row) {
  const bool reached = row >= 0 && row < highest_;
  // Rows count from 0 and levels from 1; watching needs a solution of the player's own for that
  // level.
  watch_->setEnabled(reached && mine_.contains(row + 1));
  shortest_->setEnabled(reached);
  play_->setEnabled(reached);
}

void RecordsDialog::Fill(int rows, bool titled, const std::map<int, std::string>& titles, const SolutionList& mine,
                         const SolutionList& known) {
  mine_ = mine;
  // clear() also drops the header labels, so they are set again below.
  table_->clear();
  table_->setColumnCount(titled ? 4 : 3);
  QStringList headers = {tr("Level"), tr("Your best"), tr("Shortest known")};
  if (titled) headers.insert(1, tr("Title"));
  table_->setHorizontalHeaderLabels(headers);
  table_->setRowCount(rows);
  for (int level = 1; level <= rows; ++level) {
    const auto m = mine.find(level);
    const auto k = known.find(level);
    const int row = level - 1;
    QList<QTableWidgetItem*> cells = {Cell(QString::number(level)),
                                      Cell(m == mine.end() ? QStringLiteral("-") : QString::number(m->second.size())),
                                      Cell(k == known.end() ? QStringLiteral("-") : QString::number(k->second.size()))};
    if (titled) {
      const auto t = titles.find(level);
      QTableWidgetItem* title =
          Cell(t == titles.end() ? tr("Level %1").arg(level) : QString::fromUtf8(t->second.data(), t->second.size()));
      title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      cells.insert(1, title);
    }
    for (int column = 0; column < cells.size(); ++column) {
      // Without flags a row cannot be selected either.
      if (level > highest_) cells[column]->setFlags(Qt::NoItemFlags);  // greyed: not reached yet
      table_->setItem(row, column, cells[column]);
    }
  }
  // Reset on every fill so a choice from an earlier opening is not replayed.
  wantShortest_ = false;
  wantPlay_ = false;
}

void RecordsDialog::Open(int highestLevel, const SolutionList& mine, const SolutionList& known,
                         std::function<void(const Choice&)> chosen) {
  setObjectName(QStringLiteral("Records"));
  setWindowTitle(tr("Records"));
  table_->setObjectName(QStringLiteral("RecordsTable"));
  chosen_ = std::move(chosen);
  highest_ = highestLevel;
  // Here rows equals highestLevel, so every row listed was reached.
  Fill(highestLevel, false, {}, mine, known);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  play_->hide();
  play_->setDefault(false);
  // No row is current, so every button starts disabled.
  table_->setCurrentCell(-1, -1);
  Chose(-1);
  OpenCentred();
}

void RecordsDialog::OpenLevels(int levelCount, int highestLevel, int current, const std::map<int, std::string>& titles,
                               const SolutionList& mine, const SolutionList& known,
                               std::function<void(const Choice&)> chosen) {
  setObjectName(QStringLiteral("Levels"));
  setWindowTitle(tr("Levels"));
  table_->setObjectName(QStringLiteral("LevelsTable"));
  chosen_ = std::move(chosen);
  highest_ = highestLevel;
  Fill(levelCount, true, titles, mine, known);
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  play_->show();
  play_->setDefault(true);
  // The level being played is preselected only if reached: current 5 with highest 3 selects
  // nothing.
  table_->setCurrentCell(current >= 1 && current <= highestLevel ? current - 1 : -1, 0);
  Chose(table_->currentRow());
  OpenCentred();
}

void RecordsDialog::OpenCentred() {
  open();
  // Once more when the table has taken its width: the list of levels grows as it is shown.
  auto centre = [this] {
    if (parentWidget()) CentreOverMainWindow(this, parentWidget()->window());
  };
  centre();
  // Runs after the event loop has laid the table out.
  QTimer::singleShot(0, this, centre);
}

void RecordsDialog::done(int result) {
  QDialog::done(result);
  const int row = table_->currentRow();
  // Taken and cleared, so the callback runs at most once per opening.
  std::function<void(const Choice&)> chosen = std::exchange(chosen_, {});
  // Close, Escape or a row not reached chooses nothing.
  if (result != QDialog::Accepted || row < 0 || row >= highest_ || !chosen) return;
  // Play wins over the shortest solution, which wins over the player's own; the last only when one
  // is stored.
  if (wantPlay_)
    chosen(Choice{row + 1, false, true});
  else if (wantShortest_)
    chosen(Choice{row + 1, true});
  else if (mine_.contains(row + 1))
    chosen(Choice{row + 1, false});
}

}  // namespace zib
