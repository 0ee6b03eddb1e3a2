// The editor's list of the levels in the set, each with its number, title, whether it changed
// and whether it has faults, with the buttons that reorder, add and remove levels. It shows the
// set and says what the author asked for; the window does it.
#pragma once

#include <QWidget>

class QListWidget;

namespace zib {

class LevelSet;

class SetListPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SetListPanel(QWidget* parent);

  void Show(const LevelSet& set);

 signals:
  void chosen(int index);
  void moveUp();
  void moveDown();
  void addNew();
  void addFile();
  void remove();

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace zib
