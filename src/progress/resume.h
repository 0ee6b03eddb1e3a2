// Where the player left a level: the board, the level, and its history (the keys of the steps up
// to where he stood and of the steps he had undone), so that the next start puts him back there.
// A small text file beside the settings file:
//   board <the board file as the file system spells it, in hex>
//   fingerprint <16 hex digits of the board's bytes>
//   level <N>
//   keys <keys>      (may be empty)
//   redo <keys>      (may be empty)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zib {

inline constexpr const char* ResumeFileName = "SPRNGZIB.RSM";
inline constexpr std::size_t MaxResumeFileBytes = 1 << 20;

struct ResumePoint {
  std::string board;  // the board file played
  std::uint64_t fingerprint = 0;
  int level = 0;
  std::string keys;  // the steps up to where the player stood, in the trace alphabet
  std::string redo;  // the steps undone after it, the next first
};

// A board that changed since tells itself by its bytes.
std::uint64_t BoardFingerprint(std::span<const std::uint8_t> bytes);

std::string WriteResume(const ResumePoint& point);
// Nothing, with the reason, for a file that is not one this program wrote.
std::optional<ResumePoint> ReadResume(std::string_view text, std::string* reason = nullptr);

// Sets a damaged file aside under a name not yet taken; the name, or empty when it stays.
std::filesystem::path SetAside(const std::filesystem::path& file);

}  // namespace zib
