#include "shell/boxes.h"

#include <QApplication>
#include <utility>

namespace zib {

QString BoxText(std::string_view latin1) {
  return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).replace(QChar('\r'), QChar('\n'));
}

QFont BoxFont(int zoom) {
  QFont f = QApplication::font();
  f.setPointSizeF(f.pointSizeF() * zoom);
  return f;
}

QMessageBox* OpenBox(QWidget* over, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons, const char* name, int zoom,
                     std::function<void(QMessageBox::StandardButton)> answered) {
  auto* box = new QMessageBox(icon, title, text, buttons, over);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(BoxFont(zoom));
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
    QAbstractButton* clicked = box->clickedButton();
    const QMessageBox::StandardButton button =
        clicked ? box->standardButton(clicked) : box->standardButton(box->escapeButton());
    if (answered) answered(button);
  });
  box->open();
  return box;
}

}  // namespace zib
