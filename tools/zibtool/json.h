// JSON text the way Python's json.dumps writes it by default, so lines compare exactly.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zib::json {

// Each byte is the character of the same number (Latin-1); non-ASCII is written as \u00XX.
inline std::string Quote(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char ch : bytes) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (ch < 0x20 || ch > 0x7e) {
          if (ch == 0x7f) {
            out += static_cast<char>(ch);
          } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", ch);
            out += buf;
          }
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace zib::json
