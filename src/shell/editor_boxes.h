// How the editor tells and asks the author: a warning, a yes-or-no question and the file
// choosers. Each box is opened with open() and answered by a handler, so the event loop runs on
// while it is open and closing the game ends it whatever box is showing. Tests put their own
// answers in place of the boxes.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zib {

using TellFn = std::function<void(const QString& text)>;
using ConfirmFn = std::function<void(const QString& question, std::function<void(bool yes)> answer)>;
// An empty filter chooses a folder. The answer is empty when the author cancelled.
using AskPathFn = std::function<void(const QString& caption, const QString& filter, bool save,
                                     std::function<void(const QString& path)> answer)>;

// The file choosers' filters: level texts, and board files whatever the case of their extension.
QString LevelFilter();
QString BoardFilter();

// The boxes, over `parent` and with its lifetime: a box still open when it goes never answers.
// The file choosers open in `folder` (made for the player alone if it is not there yet), and those
// that save add the filter's extension to a name without one.
TellFn WarningBoxes(QWidget* parent, const QString& title);
ConfirmFn QuestionBoxes(QWidget* parent, const QString& title);
AskPathFn FileChoosers(QWidget* parent, const QString& folder = {});

}  // namespace zib
