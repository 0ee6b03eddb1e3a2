#include "shell/boxes.h"

#include <QApplication>
#include <QStyle>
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
  if (zoom > 1 && !box->iconPixmap().isNull()) {  // the icon at the text's size too
    const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box) * zoom;
    const QStyle::StandardPixmap standard = icon == QMessageBox::Critical   ? QStyle::SP_MessageBoxCritical
                                            : icon == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                            : icon == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
                                                                            : QStyle::SP_MessageBoxInformation;
    QPixmap picture = box->style()->standardIcon(standard, nullptr, box).pixmap(side, side);
    if (picture.deviceIndependentSize().toSize() != QSize(side, side))  // a theme without that size
      picture =
          picture.scaled(QSize(side, side) * picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box->setIconPixmap(picture);
  }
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
