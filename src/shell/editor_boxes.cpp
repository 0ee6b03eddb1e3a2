/*
 * Makes the real boxes behind the editor's tell, ask and file-choosing handlers. Each function
 * returned captures its parent and title or folder, and makes a new box on every call. The box is
 * opened without blocking and answers through the handler passed in. Each box is parented to the
 * given widget, so it goes with it.
 */
#include "shell/editor_boxes.h"

#include <QFileDialog>
#include <QMessageBox>

#include "session/player_folder.h"

namespace zib {

TellFn WarningBoxes(QWidget* parent, const QString& title) {
  return [parent, title](const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  };
}

ConfirmFn QuestionBoxes(QWidget* parent, const QString& title) {
  return [parent, title](const QString& question, std::function<void(bool)> answer) {
    auto* box = new QMessageBox(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    // The answer is given once the box has closed, and only while the box still exists: one
    // destroyed with its window is no answer.
    QObject::connect(box, &QDialog::finished, box, [box, answer = std::move(answer)] {
      box->deleteLater();
      answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
  };
}

QString LevelFilter() { return QObject::tr("Level texts (*.[lL][vV][lL])"); }
QString BoardFilter() { return QObject::tr("Board files (*.[bB][rR][dD])"); }

AskPathFn FileChoosers(QWidget* parent, const QString& folder) {
  return [parent, folder](const QString& caption, const QString& filter, bool save,
                          std::function<void(const QString&)> answer) {
    auto* dialog = new QFileDialog(parent, caption, MakePlayerFolder(folder), filter);
    dialog->setObjectName(QStringLiteral("EditorFileChooser"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);  // the patterns that ignore case are no reading
    // Only the open choosers get the extra "All files" choice; a save chooser keeps the single
    // filter given to the constructor.
    if (!save && !filter.isEmpty()) dialog->setNameFilters({filter, QObject::tr("All files (*)")});
    if (filter.isEmpty()) {
      dialog->setFileMode(QFileDialog::Directory);
    } else if (save) {
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      // The suffix is chosen by comparing the filter's text with BoardFilter(), and any other
      // filter gives "lvl": a name typed as "castle" under the board filter is saved as
      // castle.brd.
      dialog->setDefaultSuffix(filter == BoardFilter() ? QStringLiteral("brd") : QStringLiteral("lvl"));
    } else {
      dialog->setFileMode(QFileDialog::ExistingFile);
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer = std::move(answer)](int result) {
      dialog->deleteLater();
      // value(0) gives an empty string when nothing was chosen, so a cancel and an empty choice
      // answer the same.
      answer(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    dialog->open();
  };
}

}  // namespace zib
