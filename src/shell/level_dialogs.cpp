/*
 * Builds the two level dialogs with fixed pixel geometry. CentredDialog gives both a fixed-size
 * frame that re-centres itself over the main window. PasswordDialog fills two read-only fields
 * with a level and its password. GoToDialog refreshes its fields each time it is shown and judges
 * the entry on OK through JudgeGoTo. It then either shows an error box and stays open, or accepts
 * and hands the outcome once to the callback given to Open.
 */
#include "shell/level_dialogs.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <utility>

#include "progress/password.h"
#include "shell/about_box.h"
#include "shell/boxes.h"
#include "shell/window_font.h"

namespace zib {
namespace {

QLabel* RightLabel(QWidget* parent, const char* name, const QString& text, QRect where) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(where);
  return label;
}

QLineEdit* Entry(QWidget* parent, const char* name, QRect where, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(where);
  edit->setReadOnly(readOnly);
  // A read-only entry also loses focus, so Tab passes over it.
  if (readOnly) edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, QStyle::StandardPixmap glyph, QRect where) {
  auto* b = new QPushButton(parent->style()->standardIcon(glyph), text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(where);
  return b;
}

}  // namespace

CentredDialog::CentredDialog(QWidget* mainWindow, const char* name, const QString& caption, QSize client)
    : QDialog(mainWindow), main_(mainWindow) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(client);
  setFont(WindowFont(17, true));
}

bool CentredDialog::event(QEvent* e) {
  // Centring happens on every show and every activation, so the dialog comes back over the main
  // window even after the main window has moved.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) CentreOverMainWindow(this, main_);
  return QDialog::event(e);
}

PasswordDialog::PasswordDialog(QWidget* mainWindow)
    : CentredDialog(mainWindow, "PSWDSHOW", tr("Password"), {308, 201}) {
  RightLabel(this, "Label2", tr("Level:"), {0, 32, 111, 33});
  level_ = Entry(this, "Edit1", {134, 32, 121, 27}, true);
  RightLabel(this, "Label1", tr("Password:"), {0, 102, 118, 35});
  password_ = Entry(this, "Edit2", {134, 96, 121, 27}, true);
  QPushButton* ok = Button(this, "BitBtn1", tr("OK"), QStyle::SP_DialogOkButton, {120, 152, 89, 33});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void PasswordDialog::OpenFor(int level) {
  level_->setText(QString::number(level));
  // The level is narrowed to 8 bits for LevelPassword, so a value of 257 would arrive as 1.
  password_->setText(QString::fromStdString(LevelPassword(static_cast<std::uint8_t>(level))));
  // open() shows the dialog window-modal and returns at once.
  open();
}

GoToDialog::GoToDialog(QWidget* mainWindow, std::function<std::pair<int, int>()> levels)
    : CentredDialog(mainWindow, "PSWDGET", tr("Enter Password"), {308, 220}), levels_(std::move(levels)) {
  RightLabel(this, "Label3", tr("You have reached level:"), {0, 16, 225, 25});
  reached_ = new QLabel(this);
  reached_->setObjectName(QStringLiteral("GOT2LEVEL"));
  reached_->setGeometry(240, 16, 57, 25);
  RightLabel(this, "Label2", tr("Level:"), {0, 64, 119, 33});
  level_ = Entry(this, "Edit1", {136, 56, 145, 27}, false);
  RightLabel(this, "Label1", tr("Password:"), {0, 128, 121, 33});
  password_ = Entry(this, "Edit2", {136, 120, 145, 27}, false);
  QPushButton* ok = Button(this, "BitBtn1", tr("OK"), QStyle::SP_DialogOkButton, {56, 176, 89, 33});
  QPushButton* cancel = Button(this, "BitBtn2", tr("Cancel"), QStyle::SP_DialogCancelButton, {176, 176, 89, 33});
  ok->setDefault(true);
  // Only OK is auto-default, so Return pressed in a field reaches OK and never Cancel.
  ok->setAutoDefault(true);
  cancel->setAutoDefault(false);
  setTabOrder(level_, password_);
  setTabOrder(password_, ok);
  setTabOrder(ok, cancel);
  // Return in either field reaches OK as the default button; answering the fields' own Return as
  // well judged the entry twice (two boxes for one wrong password).
  connect(ok, &QPushButton::clicked, this, &GoToDialog::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each show reads the reached level afresh and empties both fields, so a reopened dialog never
// shows an earlier entry.
void GoToDialog::showEvent(QShowEvent* e) {
  reached_->setText(QString::number(levels_().first));
  level_->clear();
  password_->clear();
  level_->setFocus();
  CentredDialog::showEvent(e);
}

void GoToDialog::Open(std::function<void(const GoToOutcome&)> chosen) {
  chosen_ = std::move(chosen);
  open();
}

void GoToDialog::OkClicked() {
  // The levels are asked for again at OK time rather than reused from the last show.
  const auto [highest, count] = levels_();
  const GoToOutcome outcome = JudgeGoTo(level_->text().toStdString(), password_->text().toStdString(),
                                        static_cast<std::uint8_t>(highest), static_cast<std::uint8_t>(count));
  // On a rejected entry an error box opens at the stored zoom, and the dialog stays open for
  // another try.
  if (outcome.KeepsDialogOpen()) {
    OpenBox(this, QMessageBox::Critical, tr("Error"),
            QString::fromLatin1(outcome.message.data(), static_cast<qsizetype>(outcome.message.size())),
            QMessageBox::Ok, "InvalidPassword", zoom_);
    return;
  }
  accept();
  // accept() closes the dialog before the callback runs. std::exchange empties chosen_ before the
  // call, so the callback runs at most once per Open.
  if (std::function<void(const GoToOutcome&)> chosen = std::exchange(chosen_, {})) chosen(outcome);
}

}  // namespace zib
