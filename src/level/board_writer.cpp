#include "level/board_writer.h"

#include <algorithm>
#include <stdexcept>

namespace zib {

std::vector<std::uint8_t> WriteBoardFile(const std::vector<StoredLevel>& levels) {
  std::vector<std::uint8_t> out(2 * (levels.size() + 2), 0);
  auto putWord = [&](std::size_t at, std::size_t value) {
    if (value > 32767) throw std::length_error("the levels do not fit below offset 32768");
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& rec = levels[i].record;
    putWord(2 * i, out.size());
    const auto* header = reinterpret_cast<const std::uint8_t*>(&rec);
    out.insert(out.end(), header, header + LevelHeaderSize);
    for (int r = 1; r <= rec.RowCount; ++r)
      for (int c = 1; c <= rec.ColCount; ++c) out.push_back(rec.Board[SquareIndex(r, c)]);
    if (HasMessage(rec.LevelKind)) {
      const std::string& text = levels[i].message;
      const std::size_t n = std::min<std::size_t>(text.size(), LevelMessageSize - 1);
      out.push_back(static_cast<std::uint8_t>(n));
      out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
      out.resize(out.size() + (LevelMessageSize - 1 - n), 0);
    }
  }
  // The one further positive word that closes the table of playable levels.
  putWord(2 * levels.size(), out.size());
  return out;
}

}  // namespace zib
