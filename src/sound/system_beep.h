// The system beep, the one sound every option but silence can make.
#pragma once

#include <QApplication>

namespace zib {

inline void SystemBeep() {
  // Without a GUI application (a console test) there is no platform to beep with.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace zib
