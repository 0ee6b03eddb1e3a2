#include "shell/help_viewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <QVBoxLayout>
#include <string>

#include "level/file_io.h"
#include "shell/sprite_pixmaps.h"

namespace zib {

HelpBrowser::HelpBrowser(std::filesystem::path folder, QWidget* parent)
    : QTextBrowser(parent), folder_(std::move(folder)) {}

void HelpBrowser::SetZoom(int k) { zoom_ = k; }

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  // The text itself is set whole; what it may still ask for is pictures. Anything else (another
  // page, a file elsewhere) is not shown, and a picture file is read as files are: never from a
  // pipe, never beyond a size. What is refused is an empty resource, not none: for none, the
  // document would read the file itself.
  const QVariant refused = QByteArray();
  if (type != QTextDocument::ImageResource) return refused;
  if (name.scheme() == QLatin1String("sprite")) {
    const QImage sprite(QStringLiteral(":/sprites/") + name.path() + QStringLiteral(".xpm"));
    if (sprite.isNull()) return refused;
    return sprite.scaled(sprite.size() * zoom_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  if (!name.scheme().isEmpty() && !name.isLocalFile()) return refused;
  // Relative to the help file's folder, in the file system's own bytes, and never out of it.
  const std::filesystem::path relative =
      std::filesystem::path(QFile::encodeName(name.isLocalFile() ? name.toLocalFile() : name.path()).toStdString())
          .lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return refused;
  try {
    const std::string bytes = ReadRegularFile(folder_ / relative, MaxHelpPictureBytes);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } catch (const FileReadError&) {
    return refused;  // a picture that cannot be shown is left out, as a browser does
  }
}

HelpViewer::HelpViewer(std::filesystem::path file)
    : file_(std::move(file)),
      path_(QFile::decodeName(QByteArray::fromStdString(file_.string()))),
      browser_(new HelpBrowser(file_.parent_path(), this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("SprungZib Help"));
  setWindowIcon(ProgramIcon(32));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Links are followed here, not by the browser: it would open any readable file, and F1 would
  // then keep showing that file.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::Follow);
  resize(560, 520);
}

void HelpViewer::Load() {
  try {
    const std::string bytes = ReadRegularFile(file_, MaxHelpFileBytes);
    browser_->setHtml(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    loaded_ = true;
  } catch (const FileReadError& e) {
    const QString why = e.missing() ? QStringLiteral("cannot be found")
                                    : QStringLiteral("cannot be read: %1").arg(QString::fromStdString(e.reason()));
    browser_->setHtml(
        QStringLiteral("<h2>No help available</h2><p>The help file <b>%1</b> %2. It belongs in the folder of the "
                       "program.</p>")
            .arg(path_.toHtmlEscaped(), why.toHtmlEscaped()));
  }
}

void HelpViewer::Follow(const QUrl& link) {
  if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https")) {
    QDesktopServices::openUrl(link);
    return;
  }
  // A topic of the help file itself: "#105", or the file's own name with a topic.
  const QUrl self = QUrl::fromLocalFile(path_);
  if (link.hasFragment() && self.resolved(link).adjusted(QUrl::RemoveFragment) == self)
    browser_->scrollToAnchor(link.fragment());
}

void HelpViewer::SetZoom(int k) {
  if (k == zoom_) return;
  zoom_ = k;
  browser_->SetZoom(k);
  if (loaded_) Load();  // the pictures again, at the new size
}

void HelpViewer::Open(int context) {
  if (!loaded_) Load();
  if (loaded_) browser_->scrollToAnchor(QString::number(context));
  show();
  raise();
  activateWindow();
}

}  // namespace zib
