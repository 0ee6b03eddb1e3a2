// The About box, and centring a dialog over the main window.
#pragma once

#include <QDialog>

namespace zib {

void CentreOverMainWindow(QWidget* dialog, const QWidget* mainWindow);

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* mainWindow);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* main_;
};

}  // namespace zib
