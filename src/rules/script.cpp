/*
 * Gives each kind of script event the short lowercase name that zibtool trace prints for it.
 */
#include "rules/script.h"

namespace zib {

std::string_view EventName(Event::Kind kind) {
  switch (kind) {
    case Event::Kind::Show: return "show";
    case Event::Kind::Cue: return "cue";
    case Event::Kind::Wait: return "wait";
    case Event::Kind::Glyph: return "glyph";
    case Event::Kind::Caption: return "caption";
    case Event::Kind::Load: return "load";
    case Event::Kind::Password: return "password";
    case Event::Kind::Info: return "info";
    case Event::Kind::Fatal: return "fatal";
    case Event::Kind::BoardRefused: return "refused";
  }
  // Reached only by a value outside the enumerators, such as a cast byte.
  return "?";
}

}  // namespace zib
