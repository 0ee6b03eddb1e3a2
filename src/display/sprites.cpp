/*
 * Maps cell codes to the sprites that draw them, and sprite enumerators to their names. The name
 * table is built from the same X-macro list as the enum, so each enumerator's value indexes its
 * own name. SpriteFor first takes a picture from the base-square table or from the code's family,
 * then swaps in DARK when the level is dark and that picture darkens.
 */
#include "display/sprites.h"

#include <array>

namespace zib {

std::string_view SpriteName(Sprite s) {
  // SWBUTTOFF is the last entry of the list, so SpriteCount matches the number of names expanded
  // here.
  static constexpr std::array<std::string_view, SpriteCount> kNames = {
#define ZIB_SPRITE_NAME(name) #name,
      ZIB_SPRITES(ZIB_SPRITE_NAME)
#undef ZIB_SPRITE_NAME
  };
  return kNames[static_cast<std::size_t>(s)];
}

namespace {

struct Picture {
  Sprite sprite;
  bool darkens;  // shows DARK on a dark level
};

// The base squares; objects, teleporters and moving walls are handled below.
constexpr std::array<Picture, BlockOffset> kLowCodes = {{
    {Sprite::BLANK, true},       // 0 Floor
    {Sprite::ARROWUP, true},     // 1
    {Sprite::ARROWDOWN, true},   // 2
    {Sprite::ARROWLEFT, true},   // 3
    {Sprite::ARROWRIGHT, true},  // 4
    {Sprite::HOLE, true},        // 5
    {Sprite::BLANK, true},       // 6 HiddenBomb
    {Sprite::BLANK, true},       // 7 HiddenSwitch
    {Sprite::MOVEWALLS, false},  // 8 WallShifter
    {Sprite::BOMB, false},       // 9
    {Sprite::SWITCHOFF, false},  // 10 SwitchTool, by the switch mode
    {Sprite::WALL, true},        // 11
    {Sprite::CAMERA, false},     // 12
    {Sprite::BLOCK, false},      // 13
    {Sprite::EXIT, false},       // 14
    {Sprite::BOARDNS, false},    // 15
    {Sprite::BOARDEW, false},    // 16
    {Sprite::BRIDGENS, false},   // 17
    {Sprite::BRIDGEEW, false},   // 18
    {Sprite::BOMBGONE, false},   // 19 Detonator
}};

}  // namespace

std::optional<Sprite> SpriteFor(CellCode code, bool switchOn, bool dark) {
  Picture p{};
  if (IsBaseSquare(code)) {
    p = kLowCodes[code];
    // Only the switch tool depends on the switch mode; every other code ignores switchOn.
    if (code == cell::SwitchTool && switchOn) p.sprite = Sprite::SWITCHON;
  } else if (IsBlock(code)) {
    p = {Sprite::BLOCK, false};
  } else if (IsPlankNS(code)) {
    p = {Sprite::BOARDNS, false};
  } else if (IsPlankEW(code)) {
    p = {Sprite::BOARDEW, false};
  } else if (IsTeleporter(code)) {
    // A teleporter looks like plain floor and darkens like it.
    p = {Sprite::BLANK, true};
  } else if (IsMovingWall(code)) {
    p = {Sprite::BLOCK, false};
  } else {
    return std::nullopt;
  }
  // For example, a hole (code 5) on a dark level gives DARK, while a bomb (code 9) still shows
  // BOMB.
  return dark && p.darkens ? Sprite::DARK : p.sprite;
}

}  // namespace zib
