#include "rules/view.h"

#include <string>

#include "level/errors.h"

namespace zib {

void PlayCue(Game& g, Cue cue) { g.Emit({Event::Kind::Cue, static_cast<int>(cue)}); }

void PacedWait(Game& g, std::uint8_t ticks) {
  if (ticks != 0) g.Emit({Event::Kind::Wait, ticks});
}

void ShowSprite(Game& g, Sprite s, int row, int col) {
  if (g.InView(row, col)) g.Emit({Event::Kind::Show, ViewCellIndex(g, row, col), s});
}

void DrawSquare(Game& g, int row, int col) {
  if (!g.InView(row, col)) return;
  // Without events nothing is drawn. Every code a loaded level or a rule can put on a square has
  // a picture, so this check only ever fails with events on, in a window, trace or fuzzer.
  if (!g.recordEvents) return;
  const auto sprite = SpriteFor(g.Sq(row, col), g.SwitchMode != 0, g.DarkLevel != 0);
  if (!sprite) throw FatalError("003");
  ShowSprite(g, *sprite, row, col);
}

void DrawZib(Game& g, int row, int col) {
  Sprite s = Sprite::ZIBPIC;
  if (g.CarryingSwitch != 0)
    s = g.SwitchMode != 0 ? Sprite::ZIBSWON : Sprite::ZIBSWOFF;
  else if (g.CarryingBomb != 0)
    s = Sprite::ZIBBOMB;
  ShowSprite(g, s, row, col);
}

void ShowSwitchModeGlyph(Game& g) {
  g.Emit({Event::Kind::Glyph, 0, g.SwitchMode != 0 ? Sprite::SWBUTTON : Sprite::SWBUTTOFF});
}

void ShowLevelNumber(Game& g) {
  if (g.recordEvents) g.Emit({Event::Kind::Caption, 0, Sprite::BLANK, std::to_string(g.LevelNumber)});
}

void ScrollAndRedraw(Game& g, bool force) {
  // The view follows when the hero reaches its outermost row or column, unless the level ends there.
  constexpr int last = ViewSide - 1;
  bool changed = force;
  if (g.ZibCol >= g.ViewCol + last && g.ZibCol < g.ColCount) {
    ++g.ViewCol;
    changed = true;
  }
  if (g.ZibCol <= g.ViewCol && g.ZibCol > 1) {
    --g.ViewCol;
    changed = true;
  }
  if (g.ZibRow >= g.ViewRow + last && g.ZibRow < g.RowCount) {
    ++g.ViewRow;
    changed = true;
  }
  if (g.ZibRow <= g.ViewRow && g.ZibRow > 1) {
    --g.ViewRow;
    changed = true;
  }
  if (!g.recordEvents) return;
  if (changed) {
    for (int r = g.ViewRow; r < g.ViewRow + ViewSide; ++r)
      for (int c = g.ViewCol; c < g.ViewCol + ViewSide; ++c) DrawSquare(g, r, c);
  } else {
    DrawSquare(g, g.PrevRow, g.PrevCol);
  }
  DrawZib(g, g.ZibRow, g.ZibCol);
}

void RefreshView(Game& g) {
  ShowLevelNumber(g);
  ShowSwitchModeGlyph(g);
  ScrollAndRedraw(g, true);
}

void RedrawSwitchTools(Game& g) {
  if (!g.recordEvents) return;
  for (int r = g.ViewRow; r < g.ViewRow + ViewSide; ++r)
    for (int c = g.ViewCol; c < g.ViewCol + ViewSide; ++c)
      if (g.Sq(r, c) == cell::SwitchTool) DrawSquare(g, r, c);
  DrawZib(g, g.ZibRow, g.ZibCol);
}

Script RedrawView(Game& g) {
  return RunCommand(g, [&] {
    ShowLevelNumber(g);
    ShowSwitchModeGlyph(g);
    for (int r = g.ViewRow; r < g.ViewRow + ViewSide; ++r)
      for (int c = g.ViewCol; c < g.ViewCol + ViewSide; ++c) DrawSquare(g, r, c);
    DrawZib(g, g.ZibRow, g.ZibCol);
  });
}

}  // namespace zib
