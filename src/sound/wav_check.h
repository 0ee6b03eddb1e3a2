// A WAV file checked before the toolkit gets it. Qt's sample cache waits for ever on a file
// whose header promises more than the file holds, and a program that then destroys a sound
// effect never ends; a file the check refuses is reported as a missing one is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zib {

// The game's sounds are a few seconds each; this is minutes of CD-quality sound.
inline constexpr std::size_t MaxWavBytes = 8 * 1024 * 1024;

// What keeps these bytes from being a sound the game plays, in words that follow "Cannot play
// FILE: " ("it is cut off (...)"), or nullopt. A playable file is a RIFF WAVE file whose format
// chunk (plain PCM, 8 or 16 bits, 1 to 8 channels) comes before a data chunk that holds sound,
// with every chunk up to the data inside the file.
std::optional<std::string> WavFault(std::span<const std::uint8_t> bytes);

// The same for a file, which must also be a regular file of at most MaxWavBytes.
std::optional<std::string> WavFileFault(const std::filesystem::path& file);

}  // namespace zib
