#include "shell/records_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "shell/about_box.h"

namespace zib {
namespace {
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}
}  // namespace

RecordsDialog::RecordsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Records"));
  setWindowTitle(QStringLiteral("Records"));
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName(QStringLiteral("RecordsTable"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Level"), QStringLiteral("Your best"), QStringLiteral("Shortest known")});
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  watch_ = buttons->addButton(QStringLiteral("&Watch your solution"), QDialogButtonBox::ActionRole);
  watch_->setObjectName(QStringLiteral("Watch"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  shortest_ = buttons->addButton(QStringLiteral("Show &shortest solution"), QDialogButtonBox::ActionRole);
  shortest_->setObjectName(QStringLiteral("ShowShortest"));
  connect(watch_, &QPushButton::clicked, this, [this] {
    wantShortest_ = false;
    accept();
  });
  connect(shortest_, &QPushButton::clicked, this, [this] {
    wantShortest_ = true;
    accept();
  });
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
    watch_->setEnabled(row >= 0 && mine_.contains(row + 1));
    shortest_->setEnabled(row >= 0);  // every level reached
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(420, 360);
}

void RecordsDialog::Open(int highestLevel, const SolutionList& mine, const SolutionList& known,
                         std::function<void(const Choice&)> chosen) {
  mine_ = mine;
  chosen_ = std::move(chosen);
  table_->setRowCount(highestLevel);
  for (int level = 1; level <= highestLevel; ++level) {
    const auto m = mine.find(level);
    const auto k = known.find(level);
    const int row = level - 1;
    table_->setItem(row, 0, Cell(QString::number(level)));
    table_->setItem(row, 1, Cell(m == mine.end() ? QStringLiteral("-") : QString::number(m->second.size())));
    table_->setItem(row, 2, Cell(k == known.end() ? QStringLiteral("-") : QString::number(k->second.size())));
  }
  table_->setCurrentCell(-1, -1);
  watch_->setEnabled(false);
  shortest_->setEnabled(false);
  wantShortest_ = false;
  open();
  if (parentWidget()) CentreOverMainWindow(this, parentWidget()->window());
}

void RecordsDialog::done(int result) {
  QDialog::done(result);
  const int row = table_->currentRow();
  std::function<void(const Choice&)> chosen = std::exchange(chosen_, {});
  if (result != QDialog::Accepted || row < 0 || row >= table_->rowCount() || !chosen) return;
  if (wantShortest_)
    chosen(Choice{row + 1, true});
  else if (mine_.contains(row + 1))
    chosen(Choice{row + 1, false});
}

}  // namespace zib
