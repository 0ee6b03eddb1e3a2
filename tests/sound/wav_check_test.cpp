// The WAV check: every file Qt's decoder would wait on for ever, or could not play, is refused
// in words; the files the game ships and writes itself pass.
#include "sound/wav_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wav.h"

namespace zib::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Put32 and Put16 append values little-endian, low byte first, as RIFF requires.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The claimed size can differ from the body so that a chunk can lie about its length; an odd body
// gets a pad byte, which the size does not count, so that the next chunk starts at an even offset.
Bytes Chunk(const char* id, const Bytes& body, std::uint32_t claimed) {
  Bytes b(id, id + 4);
  Put32(b, claimed);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}
// This overload claims the true length of the body.
Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, static_cast<std::uint32_t>(body.size())); }
// The 16-byte format body derives its byte rate and block size from the other fields; the defaults
// give 22050 * 1 * 16 / 8 = 44100 bytes per second and 2 bytes per sample frame.
Bytes Format(std::uint16_t tag = 1, std::uint16_t channels = 1, std::uint32_t rate = 22050, std::uint16_t bits = 16) {
  Bytes f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(f, bits);
  return f;
}
// A RIFF WAVE file of these chunks, its RIFF size true to them.
Bytes Wave(const std::vector<Bytes>& chunks) {
  Bytes inner{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  // The RIFF size counts "WAVE" and the chunks but not the 8-byte RIFF header itself.
  Put32(b, static_cast<std::uint32_t>(inner.size()));
  b.insert(b.end(), inner.begin(), inner.end());
  return b;
}
// Cut keeps the first keep bytes, giving a file whose header promises more than it holds.
Bytes Cut(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

TEST(WavFault, RefusesWhatQtWouldWaitOnOrCannotPlay) {
  const Bytes sound(100, 0x80);
  // The good file is 144 bytes: a 24-byte fmt chunk (8 + 16), a 108-byte data chunk (8 + 100),
  // "WAVE" (4) and the RIFF header (8); this is the 144 named in the cut-off messages.
  const Bytes good = Wave({Chunk("fmt ", Format()), Chunk("data", sound)});
  struct Case {
    const char* what;
    Bytes bytes;
    // value_or("") below turns a file that passes into an empty fault, so both kinds of result are
    // compared against one string.
    std::string fault;  // empty: plays
  } cases[] = {
      {"plain 16-bit PCM", good, ""},
      {"8-bit stereo after a LIST chunk of odd length",
       Wave({Chunk("LIST", Bytes(7, 'x')), Chunk("fmt ", Format(1, 2, 44100, 8)), Chunk("data", sound)}), ""},
      {"empty", {}, "it is not a RIFF WAVE file"},
      {"text", Bytes{'R', 'I', 'F', 'F', ' ', 'j', 'u', 'n', 'k', ',', ' ', 'n', 'o'}, "it is not a RIFF WAVE file"},
      {"first 8 bytes", Cut(good, 8), "it is cut off (its header promises 144 bytes, the file holds 8)"},
      {"first 100 bytes", Cut(good, 100), "it is cut off (its header promises 144 bytes, the file holds 100)"},
      {"data shorter than its chunk says", Wave({Chunk("fmt ", Format()), Chunk("data", sound, 5000)}),
       "it is cut off (its header promises 5000 bytes of sound, the file holds 100)"},
      {"format chunk longer than the file", Wave({Chunk("fmt ", Format(), 5000)}),
       "it is cut off inside its 'fmt ' chunk"},
      {"no format", Wave({Chunk("data", sound)}), "its sound comes before its format chunk"},
      {"no data", Wave({Chunk("fmt ", Format())}), "it holds no sound (no data chunk)"},
      {"nothing but WAVE", Wave({}), "it has no format chunk"},
      {"empty data", Wave({Chunk("fmt ", Format()), Chunk("data", {})}), "it holds no sound"},
      {"floating point", Wave({Chunk("fmt ", Format(3, 1, 22050, 32)), Chunk("data", sound)}),
       "its sound is not plain PCM (format 3)"},
      {"24 bits", Wave({Chunk("fmt ", Format(1, 1, 22050, 24)), Chunk("data", sound)}),
       "its samples have 24 bits; only 8 and 16 play"},
      {"no channels", Wave({Chunk("fmt ", Format(1, 0)), Chunk("data", sound)}), "it has 0 channels; 1 to 8 play"},
      {"no sample rate", Wave({Chunk("fmt ", Format(1, 1, 0)), Chunk("data", sound)}),
       "its sample rate of 0 cannot be played"},
      {"short format", Wave({Chunk("fmt ", Bytes(14, 1)), Chunk("data", sound)}), "its format chunk is damaged"},
  };
  for (const Case& c : cases) {
    // The trace names the case in any failure message.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WavFault(c.bytes).value_or(""), c.fault);
  }
}

TEST(WavFileFault, ReadsOnlyARegularFileOfASoundsSize) {
  // The folder name carries the process id, and the folder is removed at the end of the test.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zibwav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteTone((dir / "tone.wav").string(), 22050, 0.1);
  // The pipe has no writer, and it is expected to be refused for what kind of file it is.
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  // The expected message gives the limit as 8388608 bytes, and this file is one byte over it.
  std::ofstream(dir / "huge.wav", std::ios::binary) << std::string(MaxWavBytes + 1, 'x');
  EXPECT_EQ(WavFileFault(dir / "tone.wav"), std::nullopt);
  EXPECT_EQ(WavFileFault(dir / "pipe.wav"), (dir / "pipe.wav").string() + " is a named pipe, not a file");
  EXPECT_EQ(WavFileFault(dir / "huge.wav"),
            (dir / "huge.wav").string() + " is larger than 8388608 bytes, the most such a file can be");
  std::filesystem::remove_all(dir);
}

TEST(WavFileFault, EveryShippedSoundPlays) {
  int checked = 0;
  for (const auto& e : std::filesystem::directory_iterator(ZIB_SOUNDS_DIR)) {
    // The comparison is case sensitive, so only files ending in upper-case ".WAV" are checked and
    // counted.
    if (e.path().extension() != ".WAV") continue;
    EXPECT_EQ(WavFileFault(e.path()), std::nullopt) << e.path();
    ++checked;
  }
  // Twenty matches the distinct files of the two sets counted in cues_test.
  EXPECT_EQ(checked, 20);
}

}  // namespace
}  // namespace zib::test
