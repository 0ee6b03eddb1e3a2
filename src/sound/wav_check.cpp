// The chunks are walked as Qt's WAV decoder walks them: the format chunk first (any other
// chunk before it is skipped, with its pad byte), then the data chunk.
#include "sound/wav_check.h"

#include <cstring>

#include "level/file_io.h"

namespace zib {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
  // Little-endian. p[3] is widened before the 24-bit shift so its top bit cannot reach a signed
  // int's sign.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

std::string CutOff(std::uint64_t promised, std::size_t held, const char* what = "") {
  return "it is cut off (its header promises " + std::to_string(promised) + " bytes" + what + ", the file holds " +
         std::to_string(held) + ")";
}

}  // namespace

std::optional<std::string> WavFault(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  // The WAVE tag is checked only once 12 bytes exist, so a short file beginning with RIFF falls
  // through to the size checks below.
  if (size < 4 || !Is(b, "RIFF") || (size >= 12 && !Is(b + 8, "WAVE"))) return "it is not a RIFF WAVE file";
  if (size < 8) return "it is cut off after " + std::to_string(size) + " bytes";
  // The decoder waits for the whole RIFF chunk before it starts.
  const std::uint64_t promised = std::uint64_t{U32(b + 4)} + 8;
  if (promised > size) return CutOff(promised, size);
  if (size < 12) return "it is cut off after " + std::to_string(size) + " bytes";

  bool haveFormat = false;
  std::size_t pos = 12;
  // Each pass needs a whole 8-byte chunk header. A tail shorter than that ends the walk.
  while (pos + 8 <= size) {
    const std::uint8_t* id = b + pos;
    const std::uint32_t length = U32(b + pos + 4);
    const std::size_t body = pos + 8;
    const std::size_t left = size - body;
    // The data chunk ends the walk. Its length is measured against the bytes after its header, and
    // chunks after it are never looked at.
    if (Is(id, "data")) {
      if (!haveFormat) return "its sound comes before its format chunk";
      if (length > left) return CutOff(length, left, " of sound");
      if (length == 0) return "it holds no sound";
      return std::nullopt;
    }
    if (length > left) return "it is cut off inside its '" + std::string(id, id + 4) + "' chunk";
    // Only the first format chunk is checked. A later one is skipped like any unknown chunk.
    if (Is(id, "fmt ") && !haveFormat) {
      // The decoder skips what follows the 16 bytes it reads, without a pad byte.
      if (length < 16 || length % 2 != 0) return "its format chunk is damaged";
      const std::uint8_t* f = b + body;
      const int tag = U16(f), channels = U16(f + 2), bits = U16(f + 14);
      const std::uint32_t rate = U32(f + 4);
      if (tag != 1) return "its sound is not plain PCM (format " + std::to_string(tag) + ")";
      if (bits != 8 && bits != 16) return "its samples have " + std::to_string(bits) + " bits; only 8 and 16 play";
      if (channels < 1 || channels > 8) return "it has " + std::to_string(channels) + " channels; 1 to 8 play";
      if (rate < 1000 || rate > 384000) return "its sample rate of " + std::to_string(rate) + " cannot be played";
      haveFormat = true;
    }
    // Odd lengths skip a pad byte: a 5-byte chunk at 12 moves pos to 12+8+5+1=26.
    pos = body + length + (length & 1);
  }
  return haveFormat ? "it holds no sound (no data chunk)" : "it has no format chunk";
}

std::optional<std::string> WavFileFault(const std::filesystem::path& file) {
  std::string bytes;
  try {
    bytes = ReadRegularFile(file, MaxWavBytes);
  } catch (const FileReadError& e) {
    // A read failure, including a file over MaxWavBytes if ReadRegularFile refuses it, becomes the
    // fault text.
    return file.string() + " " + e.reason();
  }
  return WavFault(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace zib
