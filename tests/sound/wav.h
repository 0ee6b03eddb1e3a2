// Small WAV files made on the spot, so the tests need no sound files of the game.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace zib::test {

// A mono 16-bit PCM sine tone: the plain format of the game's own sounds.
inline void WriteTone(const std::string& path, int rate, double seconds, double hz = 440, double amplitude = 0.5) {
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  out << "RIFF";
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    double v = amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
  }
}

// A good tone's file cut off after `keep` bytes: its header promises more than the file holds.
inline void WriteCutOffTone(const std::string& path, std::size_t keep) {
  WriteTone(path, 22050, 0.1);
  std::filesystem::resize_file(path, keep);
}

// A file with a sound's name that holds no sound.
inline void WriteJunk(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "RIFF junk, not a wave at all";
}

}  // namespace zib::test
