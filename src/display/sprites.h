// The sprite set and the choice of sprite for a cell code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "level/cells.h"

namespace zib {

// clang-format off
#define ZIB_SPRITES(X)                                                                                    \
  X(BLANK) X(DARK) X(WALL) X(ARROWUP) X(ARROWDOWN) X(ARROWLEFT) X(ARROWRIGHT) X(HOLE) X(BOMB) X(SWITCHON) \
  X(SWITCHOFF) X(CAMERA) X(CAMERAALARM) X(BLOCK) X(EXIT) X(BOARDNS) X(BOARDEW) X(BRIDGENS) X(BRIDGEEW)  \
  X(MOVEWALLS) X(BOMBGONE) X(ZIBPIC) X(ZIBBOMB) X(ZIBSWON) X(ZIBSWOFF) X(HOLEZIB) X(EXITZIB) X(BLAST1)   \
  X(BLAST2) X(BLAST3) X(BBLAST) X(ZIBBBLAST) X(HOLEBLOCK) X(SWBUTTON) X(SWBUTTOFF)
// clang-format on

enum class Sprite : std::uint8_t {
#define ZIB_SPRITE_ENUM(name) name,
  ZIB_SPRITES(ZIB_SPRITE_ENUM)
#undef ZIB_SPRITE_ENUM
};

inline constexpr int SpriteCount = static_cast<int>(Sprite::SWBUTTOFF) + 1;

std::string_view SpriteName(Sprite s);

// Whether SpriteFor has a picture for the code: every code a well-formed level may hold.
constexpr bool HasPicture(CellCode code) { return code <= cell::TeleporterLast || IsMovingWall(code); }

// The picture of a square, or nothing for a code that has none (a fatal error when drawn).
std::optional<Sprite> SpriteFor(CellCode code, bool switchOn, bool dark);

}  // namespace zib
