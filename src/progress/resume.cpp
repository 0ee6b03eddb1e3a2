/*
 * Keeps a resume point as five fixed lines of text. WriteResume joins the board name in hex, the
 * fingerprint as 16 hex digits, the level and the two key strings; ReadResume takes them back in
 * the same order and refuses anything else, giving a reason. BoardFingerprint hashes the board's
 * bytes with 64-bit FNV-1a, and SetAside renames a damaged file out of the way.
 */
#include "progress/resume.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "rules/key_alphabet.h"

namespace zib {
namespace {

// The 64-bit FNV-1a offset basis and prime that BoardFingerprint uses.
constexpr std::uint64_t FnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FnvPrime = 0x100000001b3ULL;
constexpr int LevelLimit = 255;

// Each byte becomes two lowercase digits, high half first, so any byte of a file name fits on one
// line: 0x0A gives "0a".
std::string Hex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (const char ch : bytes) {
    const auto u = static_cast<unsigned char>(ch);
    out += Digits[u >> 4];
    out += Digits[u & 0xf];
  }
  return out;
}

// Odd lengths fail, and each pair must be read whole: "0g" stops at 'g', so the end check fails.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

// An empty string passes, so empty keys and redo lines are accepted.
bool Keys(std::string_view keys) {
  for (const char k : keys)
    if (!KeyFor(k)) return false;
  return true;
}

}  // namespace

std::uint64_t BoardFingerprint(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = FnvOffset;
  // The byte is xored in before the multiply; an empty board gives the offset itself.
  for (const std::uint8_t b : bytes) h = (h ^ b) * FnvPrime;
  return h;
}

std::string WriteResume(const ResumePoint& p) {
  char fingerprint[17];
  // The buffer holds 16 digits plus the terminator, and zero padding keeps ReadResume's exact-16
  // check true.
  std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(p.fingerprint));
  return "board " + Hex(p.board) + "\nfingerprint " + fingerprint + "\nlevel " + std::to_string(p.level) + "\nkeys " +
         p.keys + "\nredo " + p.redo + "\n";
}

std::optional<ResumePoint> ReadResume(std::string_view text, std::string* reason) {
  const auto fail = [reason](const char* why) -> std::optional<ResumePoint> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  static constexpr std::string_view Words[] = {"board ", "fingerprint ", "level ", "keys ", "redo "};
  std::string_view lines[std::size(Words)];
  // Each line must end in '\n' and start with its word, in this order.
  for (std::size_t i = 0; i < std::size(Words); ++i) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return fail("it ends too early");
    lines[i] = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!lines[i].starts_with(Words[i])) return fail("a line is not the one expected");
    lines[i].remove_prefix(Words[i].size());
  }
  if (!text.empty()) return fail("it goes on after its last line");
  ResumePoint p;
  const std::optional<std::string> board = FromHex(lines[0]);
  if (!board || board->empty()) return fail("the board is not named");
  p.board = *board;
  if (lines[1].size() != 16) return fail("the fingerprint is not 16 digits");
  if (auto [end, ec] = std::from_chars(lines[1].data(), lines[1].data() + 16, p.fingerprint, 16);
      ec != std::errc() || end != lines[1].data() + 16)
    return fail("the fingerprint is not 16 digits");
  // A leading '-' parses, but the range check then refuses it.
  if (auto [end, ec] = std::from_chars(lines[2].data(), lines[2].data() + lines[2].size(), p.level);
      ec != std::errc() || end != lines[2].data() + lines[2].size() || p.level < 1 || p.level > LevelLimit)
    return fail("the level is not a number from 1 to 255");
  if (!Keys(lines[3]) || !Keys(lines[4])) return fail("a key is not one of the game's");
  p.keys = lines[3];
  p.redo = lines[4];
  return p;
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code ec;
  // The names are tried in order: ".damaged", then ".damaged-2", and so on.
  for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
    aside = file;
    aside += ".damaged-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  // An empty path means the file kept its name.
  return ec ? std::filesystem::path() : aside;
}

}  // namespace zib
