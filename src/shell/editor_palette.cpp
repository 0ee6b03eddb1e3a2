/*
 * Builds the editor's palette of tools: a grid of checkable buttons, one for each square kind in
 * kSquareKinds, followed by the object, teleporter, moving-wall and hero tools. The moving wall's
 * group and direction controls sit before the hero. A click emits chosen with the button's
 * EditTool; Show marks a tool as checked without re-emitting. wallGroup and wallDirection give the
 * two controls' current values. Every picture comes from SpritePixmaps, scaled by the zoom.
 */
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

// Spaces become underscores, so ("Tool_", "hidden bomb") gives "Tool_hidden_bomb".
QString ObjectName(const char* prefix, const char* name) {
  return QString::fromLatin1(prefix) + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// A name under a picture on one line: "Hidden\nbomb" is "Hidden bomb", "Deto-\nnator" "Detonator".
QString OneLine(QString label) {
  // "-\n" must be removed before newlines turn into spaces, or "Deto-\nnator" would become "Deto-
  // nator".
  return label.replace(QStringLiteral("-\n"), QString()).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// What each square is called under its picture (short, two lines at most) and what it does.
struct SquareWords {
  // Entries are matched to kSquareKinds by code; a kind with no entry keeps its own name and gets
  // no description.
  CellCode code;
  const char* label;
  const char* does;
};
// QT_TRANSLATE_NOOP marks each string for translation under the EditorPalette context but leaves
// it a plain char*; tr() translates it where it is used.
const SquareWords kSquareWords[] = {
    {cell::Floor, QT_TRANSLATE_NOOP("EditorPalette", "Floor"),
     QT_TRANSLATE_NOOP("EditorPalette", "Zib walks on it freely.")},
    {cell::Wall, QT_TRANSLATE_NOOP("EditorPalette", "Wall"),
     QT_TRANSLATE_NOOP("EditorPalette", "Solid. A bomb blows it away.")},
    {cell::ArrowUp, QT_TRANSLATE_NOOP("EditorPalette", "Arrow\nup"),
     QT_TRANSLATE_NOOP("EditorPalette", "One way: entered only going up. The switch tool turns it round.")},
    {cell::ArrowDown, QT_TRANSLATE_NOOP("EditorPalette", "Arrow\ndown"),
     QT_TRANSLATE_NOOP("EditorPalette", "One way: entered only going down. The switch tool turns it round.")},
    {cell::ArrowLeft, QT_TRANSLATE_NOOP("EditorPalette", "Arrow\nleft"),
     QT_TRANSLATE_NOOP("EditorPalette", "One way: entered only going left. The switch tool turns it round.")},
    {cell::ArrowRight, QT_TRANSLATE_NOOP("EditorPalette", "Arrow\nright"),
     QT_TRANSLATE_NOOP("EditorPalette", "One way: entered only going right. The switch tool turns it round.")},
    {cell::Hole, QT_TRANSLATE_NOOP("EditorPalette", "Hole"),
     QT_TRANSLATE_NOOP("EditorPalette", "Zib falls in and the level starts again; a plank pushed in makes a bridge.")},
    {cell::Bomb, QT_TRANSLATE_NOOP("EditorPalette", "Bomb"),
     QT_TRANSLATE_NOOP("EditorPalette", "Zib picks it up and uses it to blast a wall.")},
    {cell::HiddenBomb, QT_TRANSLATE_NOOP("EditorPalette", "Hidden\nbomb"),
     QT_TRANSLATE_NOOP("EditorPalette", "A bomb that looks like floor until Zib finds it.")},
    {cell::SwitchTool, QT_TRANSLATE_NOOP("EditorPalette", "Switch\ntool"),
     QT_TRANSLATE_NOOP("EditorPalette", "Zib picks it up and uses it to turn an arrow round.")},
    {cell::HiddenSwitch, QT_TRANSLATE_NOOP("EditorPalette", "Hidden\nswitch"),
     QT_TRANSLATE_NOOP("EditorPalette", "A switch tool that looks like floor until Zib finds it.")},
    {cell::WallShifter, QT_TRANSLATE_NOOP("EditorPalette", "Wall\nshift"),
     QT_TRANSLATE_NOOP("EditorPalette", "Stepping on it moves the moving walls one beat.")},
    {cell::Camera, QT_TRANSLATE_NOOP("EditorPalette", "Camera"),
     QT_TRANSLATE_NOOP("EditorPalette", "Watches its row and column; if it sees Zib, the level starts again.")},
    {cell::Block, QT_TRANSLATE_NOOP("EditorPalette", "Block"),
     QT_TRANSLATE_NOOP("EditorPalette", "Zib pushes it one square.")},
    {cell::BoardNS, QT_TRANSLATE_NOOP("EditorPalette", "Plank\nN-S"),
     QT_TRANSLATE_NOOP("EditorPalette",
                       "A north-south plank: Zib pushes it; pushed into a hole, it becomes a bridge.")},
    {cell::BoardEW, QT_TRANSLATE_NOOP("EditorPalette", "Plank\nE-W"),
     QT_TRANSLATE_NOOP("EditorPalette", "An east-west plank: Zib pushes it; pushed into a hole, it becomes a bridge.")},
    {cell::BridgeNS, QT_TRANSLATE_NOOP("EditorPalette", "Bridge\nN-S"),
     QT_TRANSLATE_NOOP("EditorPalette", "A bridge over a hole, crossed only north or south.")},
    {cell::BridgeEW, QT_TRANSLATE_NOOP("EditorPalette", "Bridge\nE-W"),
     QT_TRANSLATE_NOOP("EditorPalette", "A bridge over a hole, crossed only east or west.")},
    {cell::Exit, QT_TRANSLATE_NOOP("EditorPalette", "Exit"),
     QT_TRANSLATE_NOOP("EditorPalette", "The way out: reached unseen, it completes the level.")},
    {cell::Detonator, QT_TRANSLATE_NOOP("EditorPalette", "Deto-\nnator"),
     QT_TRANSLATE_NOOP("EditorPalette", "Stepping on it sets off every bomb on the level.")},
};

}  // namespace

EditorPalette::EditorPalette(const SpritePixmaps& pictures, int zoom, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Palette"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  auto* group = new QButtonGroup(this);
  int n = 0;
  // n counts the grid cells used so far, and each cell's row and column come from n and perRow.
  const int perRow = 8;
  // All the buttons join one QButtonGroup, which is exclusive by default, so checking one unchecks
  // the rest. A button with no picture shows only its text.
  auto add = [&](const QString& name, const QString& tip, const QPixmap& icon, EditTool tool, const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (!icon.isNull()) {
      b->setIcon(ScalePixels(icon, zoom));
      // The icon size grows with the zoom, like the picture scaled for it.
      b->setIconSize(QSize(23, 23) * zoom);
    }
    b->setText(text);
    b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    group->addButton(b);
    grid->addWidget(b, n / perRow, n % perRow);
    ++n;
    // The tool is captured by value, so each button always emits its own tool. setChecked does not
    // emit clicked.
    connect(b, &QToolButton::clicked, this, [this, tool] { emit chosen(tool); });
    buttons_.emplace_back(b, tool);
  };
  for (const SquareKind& k : kSquareKinds) {
    // A code with no sprite is shown with the BLANK sprite.
    const Sprite s = SpriteFor(k.code, true, false).value_or(Sprite::BLANK);
    // QPixmap is implicitly shared, so painting on this copy detaches it and leaves the picture in
    // `pictures` unchanged.
    QPixmap icon = pictures[s];
    if (k.code == cell::HiddenBomb || k.code == cell::HiddenSwitch) {
      // The game shows floor; the palette shows the item faintly.
      QPainter p(&icon);
      // The item is drawn at partial opacity over the floor picture the game shows.
      p.setOpacity(0.45);
      p.drawPixmap(0, 0, pictures[k.code == cell::HiddenBomb ? Sprite::BOMB : Sprite::SWITCHON]);
    }
    QString label = QString::fromLatin1(k.name), does;
    // The loop does not stop at a match, but each code appears in the table once.
    for (const SquareWords& w : kSquareWords)
      if (w.code == k.code) {
        label = tr(w.label);
        does = tr(w.does);
      }
    // The tooltip puts the name on one line in bold, while the button keeps two lines:
    // "Hidden\nbomb" shows as "<b>Hidden bomb</b><br>A bomb that looks like floor…".
    add(ObjectName("Tool_", k.name), QStringLiteral("<b>%1</b><br>%2").arg(OneLine(label), does), icon,
        {EditTool::Square, k.code}, label);
  }
  // The object tools reuse the block and plank codes with the Object kind, so Show tells them
  // apart from the squares of the same code by kind.
  add(QStringLiteral("Tool_block_on"),
      tr("<b>Block on a square</b><br>Puts a block on top of the square there (an arrow, a bridge, a hidden "
         "item), which shows once the block is pushed away."),
      pictures[Sprite::BLOCK], {EditTool::Object, cell::Block}, tr("Block\non top"));
  add(QStringLiteral("Tool_plank_ns_on"),
      tr("<b>North-south plank on a square</b><br>Puts the plank on top of the square there, which shows once "
         "the plank is pushed away."),
      pictures[Sprite::BOARDNS], {EditTool::Object, cell::BoardNS}, tr("N-S\non top"));
  add(QStringLiteral("Tool_plank_ew_on"),
      tr("<b>East-west plank on a square</b><br>Puts the plank on top of the square there, which shows once "
         "the plank is pushed away."),
      pictures[Sprite::BOARDEW], {EditTool::Object, cell::BoardEW}, tr("E-W\non top"));
  // The teleporter has no picture, so its button shows only text.
  add(QStringLiteral("Tool_teleporter"),
      tr("<b>Teleporter</b><br>Looks like floor; whisks Zib, or a block or plank pushed in, to another square. "
         "Click its square, then one of the ringed squares it can lead to."),
      QPixmap(), {EditTool::Teleporter, 0}, tr("Tele-\nporter"));
  add(QStringLiteral("Tool_moving_wall"),
      tr("<b>Moving wall</b><br>Looks like a block; slides to and fro and cannot be entered or pushed. Choose "
         "its group (1: moves every turn, to 4: every 4th) and the way it moves first beside."),
      pictures[Sprite::BLOCK], {EditTool::MovingWall, 0}, tr("Moving\nwall"));
  wallGroup_ = new QSpinBox(this);
  wallGroup_->setObjectName(QStringLiteral("WallGroup"));
  wallGroup_->setRange(1, 4);
  wallGroup_->setPrefix(tr("group "));
  // Each control spans two columns, and n grows by 2 to keep the cell count in step: with n at 21
  // the box goes in row 2, column 5.
  grid->addWidget(wallGroup_, n / perRow, n % perRow, 1, 2);
  n += 2;
  wallDirection_ = new QComboBox(this);
  wallDirection_->setObjectName(QStringLiteral("WallDirection"));
  // wallDirection casts the index straight to Direction, so these items must stay in the order of
  // Direction's values.
  wallDirection_->addItems({tr("up"), tr("down"), tr("left"), tr("right")});
  grid->addWidget(wallDirection_, n / perRow, n % perRow, 1, 2);
  n += 2;
  add(QStringLiteral("Tool_hero"), tr("<b>Zib's start</b><br>Where Zib stands when the level begins; a level has one."),
      pictures[Sprite::ZIBPIC], {EditTool::Hero, 0}, tr("Zib's\nstart"));
  // At the start, only a button equal to a default-made EditTool is checked.
  Show(EditTool{});
}

void EditorPalette::Show(EditTool tool) {
  for (auto& [button, t] : buttons_) {
    // The blocker silences the button's toggled signal during the change, so marking the current
    // tool sends nothing.
    const QSignalBlocker block(button);
    // Both kind and code must match; tools whose code is 0 are told apart by kind alone.
    button->setChecked(t.kind == tool.kind && t.code == tool.code);
  }
}

// The range set in the constructor keeps the group between 1 and 4.
int EditorPalette::wallGroup() const { return wallGroup_->value(); }

Direction EditorPalette::wallDirection() const { return static_cast<Direction>(wallDirection_->currentIndex()); }

}  // namespace zib
