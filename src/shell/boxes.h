// The game's message boxes: opened without waiting for them (the event loop always runs, so the
// game can end whatever box is up), at the window's zoom, answered by a handler.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string_view>

namespace zib {

// `answered` gets the button the box was closed with (Escape or the title bar's close: the
// escape button). The box deletes itself once closed.
QMessageBox* OpenBox(QWidget* over, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons, const char* name, int zoom,
                     std::function<void(QMessageBox::StandardButton)> answered = {});

// A text of the rules (Latin-1, a carriage return for a new line) as a box shows it.
QString BoxText(std::string_view latin1);

// The message boxes' text at a zoom.
QFont BoxFont(int zoom);

}  // namespace zib
