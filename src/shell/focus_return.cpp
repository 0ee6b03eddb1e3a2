#include "shell/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zib {

FocusReturn::FocusReturn(QObject* parent) : QObject(parent) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusReturn::Changed);
  if (QWindow* now = QGuiApplication::focusWindow()) held_.prepend(now);
  qApp->installEventFilter(this);
}

void FocusReturn::Changed(QWindow* now) {
  if (!now) return;
  held_.removeAll(now);
  held_.prepend(now);
  held_.removeAll(nullptr);  // windows since destroyed
  // A window beneath the box that holds it up took the keyboard back as the box came (a box over
  // a box, without a window manager): the keys belong to the box.
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->windowHandle() || modal->windowHandle() == now) return;
  for (QWindow* below = modal->windowHandle()->transientParent(); below; below = below->transientParent())
    if (below == now) {
      QTimer::singleShot(0, modal, [modal] {
        if (modal->isVisible() && QApplication::activeModalWidget() == modal) modal->windowHandle()->requestActivate();
      });
      return;
    }
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    const Qt::WindowType type = w->windowType();
    if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && QGuiApplication::focusWindow() &&
        !w->testAttribute(Qt::WA_ShowWithoutActivating))
      QTimer::singleShot(0, w, [w] {
        if (w->isVisible() && w->windowHandle() && QGuiApplication::focusWindow() != w->windowHandle())
          w->windowHandle()->requestActivate();
      });
  } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    const auto* w = static_cast<QWidget*>(watched);
    // X says nothing of the keyboard once the window that held it is gone, so Qt goes on
    // believing that window holds it: look once the closing is done.
    if (w->isWindow() && w->windowHandle() && w->windowHandle() == QGuiApplication::focusWindow())
      QTimer::singleShot(0, this, &FocusReturn::GiveBack);
  }
  return QObject::eventFilter(watched, event);
}

void FocusReturn::GiveBack() {
  if (QWindow* now = QGuiApplication::focusWindow(); now && now->isVisible()) return;  // taken already
  held_.removeAll(nullptr);
  for (const QPointer<QWindow>& w : held_)
    if (w->isVisible() && w->type() != Qt::Popup) {
      w->requestActivate();
      return;
    }
}

}  // namespace zib
