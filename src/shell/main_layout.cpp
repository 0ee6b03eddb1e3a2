// The main window's layout: the side panel, the board's frame, the quiet notice, and the whole
// window at a zoom, kept on the screen.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "shell/about_box.h"
#include "shell/help_viewer.h"
#include "shell/level_dialogs.h"
#include "shell/main_window.h"
#include "shell/preferences_dialog.h"
#include "shell/records_dialog.h"
#include "shell/tile_grid.h"
#include "shell/window_font.h"
#include "shell/zoom.h"

namespace zib {
namespace {

QLabel* CentredLabel(QWidget* parent, const char* name, const QString& text, QRect where, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  label->setGeometry(where);
  return label;
}

QWidget* Piece(QWidget* parent, const char* name) {
  auto* piece = new PixelPicture(FramePiece(name).toImage(), parent);  // edges are constant along their length
  piece->setObjectName(QString::fromLatin1(name));
  return piece;
}

// How long the quiet notice stays.
constexpr int NoticeMs = 8000;
constexpr int NoticeMsPerCharacter = 70;

}  // namespace

void MainWindow::LayOutMainWindow() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setAutoFillBackground(true);
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, QColor(128, 64, 64));
  client_->setPalette(pal);
  setCentralWidget(client_);

  auto* panel = new QFrame(client_);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(3);
  panel->setAutoFillBackground(true);
  QPalette face = panel->palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  panel->setPalette(face);
  panel->setGeometry(10, 10, 123, 369);

  CentredLabel(panel, "Label1", tr("SWITCH"), {10, 24, 100, 20}, WindowFont(17, true));
  CentredLabel(panel, "Label3", tr("MODE:"), {10, 40, 100, 20}, WindowFont(17, true));
  swmode_ = new QPushButton(panel);
  swmode_->setObjectName(QStringLiteral("SWMODE"));
  swmode_->setGeometry(10, 64, 100, 40);
  swmode_->setIconSize(QSize(70, 30));
  swmode_->setIcon(pictures_[Sprite::SWBUTTOFF]);
  CentredLabel(panel, "Label2", tr("LEVEL"), {10, 168, 100, 20}, WindowFont(17, true, true));
  level_ = CentredLabel(panel, "LEVEL", QStringLiteral("1"), {30, 192, 60, 40}, WindowFont(27));
  level_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  level_->setLineWidth(2);
  moves_ = CentredLabel(panel, "Moves", QString(), {10, 240, 100, 40}, WindowFont(15, true));
  moves_->hide();  // the window as it has always been, unless the player asks for the counter
  // The keyboard's home: an invisible button that holds the focus and hands keys to the session.
  focusButton_ = new QPushButton(panel);
  focusButton_->setObjectName(QStringLiteral("FocusButton"));
  focusButton_->setGeometry(24, 280, 0, 0);
  restart_ = new QPushButton(tr("RESTART"), panel);
  restart_->setObjectName(QStringLiteral("Button1"));
  restart_->setFont(WindowFont(17, true));
  restart_->setGeometry(10, 312, 100, 40);

  // The visible buttons act on the mouse press and never keep the keyboard focus.
  for (QPushButton* b : {swmode_, restart_}) b->setFocusPolicy(Qt::NoFocus);
  connect(restart_, &QPushButton::pressed, this, [this] { session_->Restart(); });
  connect(swmode_, &QPushButton::pressed, this, [this] { session_->SwitchMode(); });
  focusButton_->installEventFilter(this);
  client_->installEventFilter(this);

  // The frame and the grid, each placed from the pieces before it.
  QWidget* tl = Piece(client_, "TLCorn");
  tl->move(panel->x() + panel->width() + 10, 10);
  grid_ = new TileGrid(pictures_, client_);
  grid_->move(tl->x() + tl->width(), tl->y() + tl->height());
  QWidget* th = Piece(client_, "THoriz");
  th->move(tl->x() + tl->width(), 10);
  QWidget* lv = Piece(client_, "LVert");
  lv->move(tl->x(), tl->y() + tl->height());
  th->resize(grid_->x() + grid_->width() - th->x(), th->height());
  lv->resize(lv->width(), grid_->y() + grid_->height() - lv->y());
  QWidget* tr = Piece(client_, "TRCorn");
  tr->move(th->x() + th->width(), 10);
  QWidget* bl = Piece(client_, "BLCorn");
  bl->move(tl->x(), lv->y() + lv->height());
  QWidget* bh = Piece(client_, "BHoriz");
  bh->setGeometry(th->x(), bl->y(), th->width(), bh->height());
  QWidget* rv = Piece(client_, "RVert");
  rv->setGeometry(tr->x(), lv->y(), rv->width(), lv->height());
  QWidget* br = Piece(client_, "BRCorn");
  br->move(tr->x(), bl->y());

  client_->setFixedSize(ClientWidth, bl->y() + bl->height() + 10);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the arrangement never changes size
  layout()->activate();
  adjustSize();
  CentreOnScreen();
  focusButton_->setFocus();
}

QRect MainWindow::AvailableArea() const {
  if (options_.screenArea) return *options_.screenArea;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MainWindow::SetZoom(int k) {
  const int largest = LargestZoomWithin(stage_ ? ScreenArea().size() : AvailableArea().size());
  k = std::clamp(k, MinZoom, std::max(MinZoom, largest));
  zoomIn_->setEnabled(k < std::min(largest, MaxZoom));
  zoomOut_->setEnabled(k > MinZoom);
  if (k == zoom_ && client_->property("zib1xGeometry").isValid()) return;
  zoom_ = k;
  if (help_) help_->SetZoom(k);
  ApplyZoom(client_, k);
  grid_->SetZoom(k);
  ShowGlyph(glyph_);
  // The menus' text at the larger size too.
  QFont menuFont = QApplication::font();
  menuFont.setPointSizeF(menuFont.pointSizeF() * k);
  menuBar()->setFont(menuFont);
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(menuFont);
  // Dialogs are made again at the new size when next needed.
  if (goToDialog_ && !goToDialog_->isVisible()) goToDialog_.reset();
  if (passwordDialog_ && !passwordDialog_->isVisible()) passwordDialog_.reset();
  if (about_ && !about_->isVisible()) about_.reset();
  if (records_ && !records_->isVisible()) records_.reset();
  if (preferences_ && !preferences_->isVisible()) preferences_.reset();
  if (stage_) {  // full screen: the game grows in the middle of the screen
    CentreOnStage();
    return;
  }
  // A window on the screen keeps its centre where it was, as far as the screen allows.
  const bool shown = isVisible();
  const QPoint centre = frameGeometry().center();
  layout()->activate();
  adjustSize();
  if (shown) move(pos() + centre - frameGeometry().center());
  KeepOnScreen();
}

void MainWindow::KeepOnScreen() {
  const QRect a = AvailableArea();
  const QRect f = frameGeometry();
  const int left = std::max(a.left(), std::min(f.left(), a.right() + 1 - f.width()));
  const int top = std::max(a.top(), std::min(f.top(), a.bottom() + 1 - f.height()));
  if (left != f.left() || top != f.top()) move(left, top);
}

void MainWindow::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  move(s.x() + (s.width() - frameGeometry().width()) / 2, s.y() + (s.height() - client_->height()) / 2);
}

void MainWindow::ShowNotice(const QString& text) {
  if (!notice_) {
    notice_ = new QLabel(client_);
    notice_->setObjectName(QStringLiteral("Notice"));
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setAutoFillBackground(true);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = notice_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    notice_->setPalette(pal);
    noticeTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
  }
  const int k = zoom_;
  notice_->setFont(WindowFont(12 * k));
  notice_->setText(text);
  // A longer text wraps upwards from the foot, and stays long enough to be read.
  const int width = 300 * k;
  const int height = std::max(50 * k, notice_->heightForWidth(width) + 8 * k);
  notice_->setGeometry(client_->width() / 2 - width / 2, client_->height() - 10 * k - height, width, height);
  notice_->show();
  notice_->raise();
  noticeTimer_.start(std::max<qsizetype>(NoticeMs, text.size() * NoticeMsPerCharacter));
}

}  // namespace zib
