// The text of a settings file in the INI format, read and edited key by key as the old profile
// functions did: only the value of the key written changes, every other byte stays. Reading and
// writing the file itself is level/file_io.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zib {

// The text of one INI file. Sections and keys are found regardless of case and order;
// the first of several equal sections or keys is the one read and written. Lines before
// the first section and lines starting with ';' belong to no key.
class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string bytes) : bytes_(std::move(bytes)) {}

  // The value after '=', spaces and tabs around it trimmed; nullopt when there is no such key.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // Replaces the value of an existing key in place, or adds "key=value" after the last
  // entry of its section, or adds the section at the end. Throws std::invalid_argument for
  // a value holding a line break or a name that could not be read back.
  void Write(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// An integer as the profile functions read it: decimal with an optional sign, or hexadecimal
// after "0x" or "0X"; nullopt for any other text. The result is the exact value modulo 2^32,
// so the callers' 8- and 16-bit wrapping holds for numbers of any length.
std::optional<std::uint32_t> ParseProfileInt(std::string_view text);

}  // namespace zib
