#include "shell/help_viewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/sprite_pixmaps.h"

namespace zib {

HelpViewer::HelpViewer(QString path) : path_(std::move(path)), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("SprungZib Help"));
  setWindowIcon(ProgramIcon(32));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setOpenExternalLinks(false);
  resize(560, 520);
}

void HelpViewer::Open(int context) {
  if (!loaded_) {
    if (const QFileInfo file(path_); file.isFile() && file.isReadable()) {
      browser_->setSource(QUrl::fromLocalFile(path_), QTextDocument::HtmlResource);
      loaded_ = true;
    } else {
      browser_->setHtml(QStringLiteral("<h2>No help available</h2><p>The help file <b>%1</b> cannot be found or read. "
                                       "It belongs in the folder of the program.</p>")
                            .arg(path_.toHtmlEscaped()));
    }
  }
  if (loaded_) browser_->scrollToAnchor(QString::number(context));
  show();
  raise();
  activateWindow();
}

}  // namespace zib
