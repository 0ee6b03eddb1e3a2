/*
 * Builds board file bytes from levels, and handles the titles file that goes with a board.
 * WriteBoardFile lays out a table of offsets, then appends each level's header, its squares packed
 * row by row, and, for kinds with a message, a 50-byte message block. WriteTitles and ReadTitles
 * turn titles into "N title" lines and parse them back.
 */
#include "level/board_writer.h"

#include <algorithm>
#include <stdexcept>

namespace zib {

std::vector<std::uint8_t> WriteBoardFile(const std::vector<StoredLevel>& levels) {
  // The table has room for n + 2 words: the n offsets, a closing positive word, and a zero word
  // that stops CountLevels. With 2 levels it is 8 bytes, and the first offset is 8.
  std::vector<std::uint8_t> out(2 * (levels.size() + 2), 0);
  auto putWord = [&](std::size_t at, std::size_t value) {
    // Table words are read as signed 16-bit values, so an offset above 32767 would read as
    // negative.
    if (value > 32767) throw std::length_error("the levels do not fit below offset 32768");
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& rec = levels[i].record;
    // A level's offset is the current end of the output, where its header is about to go.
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
      // Pads the text to 49 bytes, so "Hi" becomes the bytes 2, 'H', 'i' and 47 zeros.
      out.resize(out.size() + (LevelMessageSize - 1 - n), 0);
    }
  }
  // The one further positive word that closes the table of playable levels.
  putWord(2 * levels.size(), out.size());
  return out;
}

}  // namespace zib

namespace zib {

// Keeps the board's path and swaps the extension: "boards.brd" gives "boards.ttl", and
// "SPRNGZIB.BRD" gives "SPRNGZIB.TTL".
std::filesystem::path TitlesFileFor(const std::filesystem::path& board) {
  const std::string ext = board.extension().string();
  const bool small = std::any_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  std::filesystem::path titles = board;
  titles.replace_extension(small ? ".ttl" : ".TTL");
  return titles;
}

std::string WriteTitles(const std::vector<std::string>& titles) {
  std::string out;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    // Clipping the title and turning line breaks into spaces keeps each title on one line. Empty
    // titles are left out, but the numbering still follows list positions from 1.
    std::string title = titles[i].substr(0, MaxTitleBytes);
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (!title.empty()) out += std::to_string(i + 1) + ' ' + title + '\n';
  }
  return out;
}

std::map<int, std::string> ReadTitles(std::string_view text) {
  std::map<int, std::string> titles;
  while (!text.empty()) {
    // When there is no newline, find returns npos, so end becomes the text's length and the last
    // line is taken whole.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int level = 0;
    std::size_t at = 0;
    while (at < line.size() && at < 3 && line[at] >= '0' && line[at] <= '9') level = level * 10 + (line[at++] - '0');
    if (at == 0 || at >= line.size() || line[at] != ' ' || level < 1 || level > MaxSetLevels) continue;
    const std::string_view title = line.substr(at + 1, MaxTitleBytes);
    if (!title.empty()) titles[level] = std::string(title);
  }
  return titles;
}

}  // namespace zib
