/*
 * Scales the window by whole factors without a new layout. ApplyZoom walks the widget tree and
 * multiplies, for each widget, the 1x values it stored on that widget as dynamic properties when
 * it first saw it. Pictures are enlarged by repeating pixels, either once (ScalePixels, for label
 * pictures) or at paint time at the device's resolution (DrawPixels, used by PixelPicture and the
 * view). LargestZoomWithin picks a factor for a screen area.
 */
#include "shell/zoom.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVariant>

namespace zib {

// Example: 1920 by 1080 at share 0.8 allows 1536 by 864. Factor 2 (1044 by 816) fits, but 3 (1566
// by 1224) does not, so the answer is 2. An area too small even for 1x still gets 1.
int LargestZoomWithin(QSize available, double share) {
  int best = MinZoom;
  for (int k = MinZoom; k <= MaxZoom; ++k)
    if (WindowAt1x.width() * k <= available.width() * share && WindowAt1x.height() * k <= available.height() * share)
      best = k;
  return best;
}

QPixmap ScalePixels(const QPixmap& picture, int k) {
  if (k == 1 || picture.isNull()) return picture;
  return picture.scaled(picture.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void DrawPixels(QPainter& painter, const QRect& target, const QImage& image) {
  const qreal dpr = painter.device()->devicePixelRatioF();
  // Example at a desktop scale of 1.5: a target 69 wide becomes qRound(103.5) = 104 device pixels.
  const QSize device(qRound(target.width() * dpr), qRound(target.height() * dpr));
  // An image already at the device's size is drawn as it is.
  QImage scaled = image.size() == device ? image : image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  scaled.setDevicePixelRatio(dpr);  // one image pixel per device pixel: no resampling on the way
  painter.drawImage(target.topLeft(), scaled);
}

PixelPicture::PixelPicture(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(image.size());
}

void PixelPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawPixels(p, rect(), image_);
}

namespace {

// The 1x values of a widget, kept as properties of the widget itself.
constexpr const char* kGeometry = "zib1xGeometry";
constexpr const char* kMinimum = "zib1xMinimum";
constexpr const char* kMaximum = "zib1xMaximum";
constexpr const char* kFont = "zib1xFont";
constexpr const char* kLine = "zib1xLine";
constexpr const char* kIcon = "zib1xIcon";
constexpr const char* kPixmap = "zib1xPixmap";

// The first call stores `now` and returns it; every later call returns the stored value. A
// widget's first ApplyZoom must therefore see it at its 1x values, and zooming never compounds.
template <typename T>
T Remembered(QWidget* w, const char* name, const T& now) {
  const QVariant v = w->property(name);
  if (v.isValid()) return v.value<T>();
  w->setProperty(name, QVariant::fromValue(now));
  return now;
}

// Example at k 2: 100 becomes 200, while QWIDGETSIZE_MAX, or anything at least half of it, becomes
// QWIDGETSIZE_MAX instead of overflowing.
QSize Times(QSize s, int k) {
  // QWIDGETSIZE_MAX stands for "no limit" and stays so.
  return {s.width() >= QWIDGETSIZE_MAX / k ? QWIDGETSIZE_MAX : s.width() * k,
          s.height() >= QWIDGETSIZE_MAX / k ? QWIDGETSIZE_MAX : s.height() * k};
}

void ZoomOne(QWidget* w, int k, bool topLevel) {
  const QSize minimum = Remembered(w, kMinimum, w->minimumSize());
  const QSize maximum = Remembered(w, kMaximum, w->maximumSize());
  const QRect geometry = Remembered(w, kGeometry, QRect(w->pos(), w->size()));
  w->setMinimumSize(Times(minimum, k));
  w->setMaximumSize(Times(maximum, k));
  // A window keeps its place on screen and only grows; a child is placed at k times its 1x place
  // within its parent.
  if (topLevel)
    w->resize(geometry.size() * k);
  else
    w->setGeometry(QRect(geometry.topLeft() * k, geometry.size() * k));

  // Only fonts set on the widget itself are scaled; a widget that inherits its font gets the
  // scaled one from its parent.
  if (w->testAttribute(Qt::WA_SetFont)) {
    const QFont base = Remembered(w, kFont, w->font());
    QFont f = base;
    // A font given in points has no pixel size (it reads -1), so its point size is scaled instead.
    if (base.pixelSize() > 0)
      f.setPixelSize(base.pixelSize() * k);
    else
      f.setPointSizeF(base.pointSizeF() * k);
    w->setFont(f);
  }
  if (auto* frame = qobject_cast<QFrame*>(w)) frame->setLineWidth(Remembered(w, kLine, frame->lineWidth()) * k);
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    button->setIconSize(Remembered(w, kIcon, button->iconSize()) * k);
  // Scaled from the remembered 1x picture rather than the one shown, so going from 3x back to 2x
  // yields 2x pixels.
  if (auto* label = qobject_cast<QLabel*>(w); label && !label->pixmap().isNull())
    label->setPixmap(ScalePixels(Remembered(w, kPixmap, label->pixmap()), k));
}

}  // namespace

void ApplyZoom(QWidget* root, int k) {
  ZoomOne(root, k, root->isWindow());
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (child->window() != root->window()) continue;  // dialogs and menus zoom themselves
    ZoomOne(child, k, false);
  }
}

}  // namespace zib
