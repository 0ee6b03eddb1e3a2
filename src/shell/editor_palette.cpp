#include "shell/editor_palette.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

#include "authoring/level_edit.h"
#include "display/sprites.h"
#include "shell/zoom.h"

namespace zib {
namespace {

QString ObjectName(const char* prefix, const char* name) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace

EditorPalette::EditorPalette(const SpritePixmaps& pictures, int zoom, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Palette"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  auto* group = new QButtonGroup(this);
  int n = 0;
  const int perRow = 10;
  auto add = [&](const QString& name, const QString& tip, const QPixmap& icon, EditTool tool,
                 const QString& text = {}) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (!icon.isNull()) {
      b->setIcon(ScalePixels(icon, zoom));
      b->setIconSize(QSize(23, 23) * zoom);
    }
    if (!text.isEmpty()) {
      b->setText(text);
      b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    }
    group->addButton(b);
    grid->addWidget(b, n / perRow, n % perRow);
    ++n;
    connect(b, &QToolButton::clicked, this, [this, tool] { emit chosen(tool); });
    buttons_.emplace_back(b, tool);
  };
  for (const SquareKind& k : kSquareKinds) {
    const Sprite s = SpriteFor(k.code, true, false).value_or(Sprite::BLANK);
    QPixmap icon = pictures[s];
    if (k.code == cell::HiddenBomb || k.code == cell::HiddenSwitch) {
      // The game shows floor; the palette shows the item faintly.
      QPainter p(&icon);
      p.setOpacity(0.45);
      p.drawPixmap(0, 0, pictures[k.code == cell::HiddenBomb ? Sprite::BOMB : Sprite::SWITCHON]);
    }
    add(ObjectName("Tool_", k.name), QString::fromLatin1(k.name), icon, {EditTool::Square, k.code});
  }
  add(QStringLiteral("Tool_block_on"), tr("block resting on the square"), pictures[Sprite::BLOCK],
      {EditTool::Object, cell::Block}, tr("on"));
  add(QStringLiteral("Tool_plank_ns_on"), tr("north-south plank resting on the square"), pictures[Sprite::BOARDNS],
      {EditTool::Object, cell::BoardNS}, tr("on"));
  add(QStringLiteral("Tool_plank_ew_on"), tr("east-west plank resting on the square"), pictures[Sprite::BOARDEW],
      {EditTool::Object, cell::BoardEW}, tr("on"));
  add(QStringLiteral("Tool_teleporter"), tr("teleporter: click its square, then the square it leads to"), QPixmap(),
      {EditTool::Teleporter, 0}, tr("Teleporter"));
  add(QStringLiteral("Tool_moving_wall"), tr("moving wall of the group and first direction chosen beside"),
      pictures[Sprite::BLOCK], {EditTool::MovingWall, 0}, tr("Wall"));
  wallGroup_ = new QSpinBox(this);
  wallGroup_->setObjectName(QStringLiteral("WallGroup"));
  wallGroup_->setRange(1, 4);
  wallGroup_->setPrefix(tr("group "));
  grid->addWidget(wallGroup_, n / perRow, n % perRow, 1, 2);
  n += 2;
  wallDirection_ = new QComboBox(this);
  wallDirection_->setObjectName(QStringLiteral("WallDirection"));
  wallDirection_->addItems({tr("up"), tr("down"), tr("left"), tr("right")});
  grid->addWidget(wallDirection_, n / perRow, n % perRow, 1, 2);
  n += 2;
  add(QStringLiteral("Tool_hero"), tr("the hero's start"), pictures[Sprite::ZIBPIC], {EditTool::Hero, 0});
  Show(EditTool{});
}

void EditorPalette::Show(EditTool tool) {
  for (auto& [button, t] : buttons_) {
    const QSignalBlocker block(button);
    button->setChecked(t.kind == tool.kind && t.code == tool.code);
  }
}

int EditorPalette::wallGroup() const { return wallGroup_->value(); }

Direction EditorPalette::wallDirection() const { return static_cast<Direction>(wallDirection_->currentIndex()); }

}  // namespace zib
