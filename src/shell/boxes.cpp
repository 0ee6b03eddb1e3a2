#include "shell/boxes.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "shell/about_box.h"

namespace zib {
namespace {
// Where Qt wraps a message box's text at 1x on a screen of ordinary size.
constexpr int PlatformWrapWidth = 500;
}  // namespace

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
  if (zoom > 1) {
    // The platform wraps a box's text at a width fixed for 1x: at the game's zoom the lines would
    // break twice as often. The label asks for the width its lines take at this size, as far as
    // the same limit scaled and the screen allow.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      const QFontMetrics metrics(box->font());
      int widest = 0;
      for (const QString& line : text.split(QChar('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
      const QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
      const int room = screen ? screen->availableGeometry().width() * 3 / 5 : widest;
      label->setMinimumWidth(std::min({widest, PlatformWrapWidth * zoom, room}));
    }
  }
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)] {
    QAbstractButton* clicked = box->clickedButton();
    const QMessageBox::StandardButton button =
        clicked ? box->standardButton(clicked) : box->standardButton(box->escapeButton());
    if (answered) answered(button);
  });
  box->open();
  if (over) CentreOverMainWindow(box, over->window());
  return box;
}

}  // namespace zib
