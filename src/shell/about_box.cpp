/*
 * Builds the fixed-size About dialog from widgets placed in pixels and keeps it over the main
 * window. CentreOverMainWindow works from both frame rectangles, and the box calls it on every
 * repaint, so a box dragged away returns at its next paint.
 */
#include "shell/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/sprite_pixmaps.h"
#include "shell/window_font.h"

namespace zib {

void CentreOverMainWindow(QWidget* dialog, const QWidget* mainWindow) {
  const QRect m = mainWindow->frameGeometry();
  const QRect d = dialog->frameGeometry();
  // E.g. a 600x400 main frame at (100,100) and a 443x336 dialog frame give (178,132); an odd
  // difference loses its half pixel.
  const QPoint to(m.left() + (m.width() - d.width()) / 2, m.top() + (m.height() - d.height()) / 2);
  // Moving only on a change keeps the repaint that calls this from moving the box again and again.
  if (dialog->pos() != to) dialog->move(to);
}

namespace {
// The label belongs to parent and takes the window font at px pixels.
QLabel* Text(QWidget* parent, const QString& text, QRect where, int px, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setFont(WindowFont(px, bold));
  label->setGeometry(where);
  return label;
}
}  // namespace

AboutBox::AboutBox(QWidget* mainWindow) : QDialog(mainWindow), main_(mainWindow) {
  setObjectName(QStringLiteral("ABOUTZIB"));
  setWindowTitle(tr("About SprungZib"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(443, 336);
  setFont(WindowFont(16, true));

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);
  // A sunken outer frame and a raised inner one 2 px inside it form the panel's double edge.
  panel->setGeometry(10, 10, 423, 223);
  auto* inner = new QFrame(panel);
  inner->setFrameStyle(QFrame::Panel | QFrame::Raised);
  inner->setGeometry(2, 2, 419, 219);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(ProgramIcon(48));
  // The 48-pixel icon is stretched to the label's 55x47.
  icon->setScaledContents(true);
  icon->setGeometry(10, 10, 55, 47);
  Text(panel, QStringLiteral("SprungZib"), {110, 8, 307, 22}, 15, true)->setObjectName(QStringLiteral("ProductName"));
  Text(panel, QStringLiteral("v2.1  11-28-95"), {110, 34, 307, 23}, 15, false)
      ->setObjectName(QStringLiteral("Version"));
  Text(panel, QString(), {10, 64, 407, 25}, 15, false);
  Text(panel, QString(), {10, 88, 407, 25}, 15, false);
  Text(panel, tr("If you have comments or suggestions, let me know."), {10, 112, 407, 25}, 15, false)
      ->setObjectName(QStringLiteral("Comments"));

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setGeometry(187, 295, 96, 33);
  // As the default button it answers Enter, and accept closes the box.
  ok->setDefault(true);
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::paintEvent(QPaintEvent* event) {
  // It returns over the main window on every repaint, even after being dragged away.
  CentreOverMainWindow(this, main_);
  QDialog::paintEvent(event);
}

}  // namespace zib
