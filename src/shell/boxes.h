// The game's message boxes: opened without waiting for them (the event loop always runs, so the
// game can end whatever box is up), at the window's zoom, answered by a handler.
#pragma once

#include <QMessageBox>
#include <functional>

namespace zib {

// `answered` gets the button the box was closed with (Escape or the title bar's close: the
// escape button). The box deletes itself once closed.
QMessageBox* OpenBox(QWidget* over, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons, const char* name, int zoom,
                     std::function<void(QMessageBox::StandardButton)> answered = {});

// The message boxes' text at a zoom.
QFont BoxFont(int zoom);

}  // namespace zib
