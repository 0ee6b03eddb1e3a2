#include "shell/help_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "level/file_io.h"
#include "shell/sprite_pixmaps.h"
#include "shell/zoom.h"

namespace zib {

HelpBrowser::HelpBrowser(std::filesystem::path folder, QWidget* parent)
    : QTextBrowser(parent), folder_(std::move(folder)), font1x_(font()) {
  // The scroll bar reaches only as far as the text's end; the last topics need more to reach the top.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &HelpBrowser::MakeRoomBelow);
}

void HelpBrowser::SetZoom(int k) {
  zoom_ = k;
  QFont f = font1x_;
  if (font1x_.pixelSize() > 0)
    f.setPixelSize(font1x_.pixelSize() * k);
  else
    f.setPointSizeF(font1x_.pointSizeF() * k);
  setFont(f);  // the document's default font, which headings and the style sheet's em are relative to
}

std::optional<int> HelpBrowser::AnchorPosition(const QString& anchor) const {
  // An empty named anchor before a heading is carried by the heading's first fragment.
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block.charFormat().anchorNames().contains(anchor)) return block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return it.fragment().position();
  }
  return std::nullopt;
}

qreal HelpBrowser::LineTop(int position) const {
  const QTextBlock block = document()->findBlock(position);
  if (!block.isValid()) return 0;
  const QRectF box = document()->documentLayout()->blockBoundingRect(block);  // lays the text out that far
  const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
  return box.top() + (line.isValid() ? line.y() : 0);
}

int HelpBrowser::TopPosition() const {
  const int at = document()->documentLayout()->hitTest(QPointF(0, verticalScrollBar()->value()), Qt::FuzzyHit);
  return std::max(at, 0);
}

void HelpBrowser::ScrollToPosition(int position) {
  // QTextEdit::scrollToAnchor puts the anchor only where the scroll bar's range lets it; this
  // makes the range reach, then puts the line at the very top.
  const int y = qRound(LineTop(position));
  MakeRoomBelow(verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
  verticalScrollBar()->setValue(y);
}

bool HelpBrowser::ShowTopic(const QString& anchor) {
  const std::optional<int> at = AnchorPosition(anchor);
  if (!at) return false;
  ScrollToPosition(*at);
  return true;
}

// The range QTextEdit sets ends where the text's last screenful begins; it is stretched so that
// the last topic's heading, too, can be scrolled to the top, with blank room below it.
void HelpBrowser::MakeRoomBelow(int, int maximum) {
  std::optional<int> lastAnchor;
  for (QTextBlock block = document()->lastBlock(); block.isValid() && !lastAnchor; block = block.previous()) {
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (!it.fragment().charFormat().anchorNames().isEmpty()) lastAnchor = it.fragment().position();
    if (!lastAnchor && !block.charFormat().anchorNames().isEmpty()) lastAnchor = block.position();
  }
  if (!lastAnchor) return;
  const int reach = qRound(LineTop(*lastAnchor));
  if (maximum < reach) verticalScrollBar()->setMaximum(reach);
}

// A resized window keeps the line it shows at the top there, however the text flows anew.
void HelpBrowser::resizeEvent(QResizeEvent* event) {
  const int top = TopPosition();
  const bool atTop = verticalScrollBar()->value() == 0;
  QTextBrowser::resizeEvent(event);
  if (!atTop) ScrollToPosition(top);
}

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
  setWindowTitle(tr("SprungZib Help"));
  setWindowIcon(ProgramIcon(32));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // Links are followed here, not by the browser: it would open any readable file, and F1 would
  // then keep showing that file.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::Follow);
  auto* closing = new QAction(this);
  closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  connect(closing, &QAction::triggered, this, &QWidget::close);
  addAction(closing);
  resize(SizeAt1x);
}

void HelpViewer::Load() {
  try {
    const std::string bytes = ReadRegularFile(file_, MaxHelpFileBytes);
    browser_->setHtml(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    loaded_ = true;
  } catch (const FileReadError& e) {
    const QString why =
        e.missing() ? tr("cannot be found") : tr("cannot be read: %1").arg(QString::fromStdString(e.reason()));
    browser_->setHtml(tr("<h2>No help available</h2><p>The help file <b>%1</b> %2. It belongs in the folder of the "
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
    browser_->ShowTopic(link.fragment());
}

void HelpViewer::SetZoom(int k) {
  k = std::clamp(k, MinZoom, MaxZoom);
  if (k == zoom_) return;
  const int before = zoom_;
  const int top = browser_->TopPosition();  // before the text flows anew at the new size
  zoom_ = k;
  browser_->SetZoom(k);
  if (!loaded_) return;
  // The text and the pictures again, at the new size, with the same line at the top.
  Load();
  if (isVisible()) {
    const QRect now = frameGeometry();
    Place(size() * k / before, now, this);
  }
  browser_->ScrollToPosition(top);
}

void HelpViewer::Place(QSize size, QRect over, const QWidget* window) {
  const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = frameGeometry().size() - this->size();  // nothing before it is first shown
  resize(size.boundedTo(area.size() - frame));
  QRect placed(QPoint(0, 0), this->size() + frame);
  placed.moveCenter(over.center());
  placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
  placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
  move(placed.topLeft());
}

void HelpViewer::PlaceBeside(const QWidget* window) {
  const QWidget* top = window ? window->window() : nullptr;
  const QScreen* screen = top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
  const QRect over = top ? top->frameGeometry() : screen ? screen->availableGeometry() : QRect();
  Place(SizeAt1x * zoom_, over, top);
  framePending_ = frameGeometry() == geometry();
}

bool HelpViewer::event(QEvent* e) {
  const bool handled = QWidget::event(e);
  // The type first: the browser, made in the constructor, sends events before the flag is set.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && framePending_ && isVisible() &&
      frameGeometry() != geometry()) {
    // The title bar came after the window was placed: keep the whole of it on the screen.
    framePending_ = false;
    const QScreen* s = screen();
    if (s && !s->availableGeometry().contains(frameGeometry())) Place(size(), frameGeometry(), this);
  }
  return handled;
}

void HelpViewer::Open(int context) {
  if (!loaded_) Load();
  show();
  raise();
  activateWindow();
  // Laid out at the width it is shown at, so the heading lands where it will stay.
  if (loaded_) browser_->ShowTopic(QString::number(context));
}

}  // namespace zib
