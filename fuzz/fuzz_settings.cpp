// Any text as the settings file. Loading must never fail; what a save writes must load back
// as the same settings, and saving those again must not change a byte. The INI editing
// underneath must read back what it wrote and leave every other entry as it was.
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/ini_file.h"
#include "progress/settings.h"
#include "require.h"

namespace {

using namespace zib;

// The most levels a board file can hold; levels above it must fall back to 1.
constexpr std::uint8_t kLevelCount = 98;
// Where the window would stand when the file gives no position.
constexpr int kWindowLeft = 123;
constexpr int kWindowTop = -45;

std::filesystem::path settingsFile;

// The file lies on a RAM disk when there is one: every save syncs it to the disk.
std::filesystem::path MakeScratchDir() {
  std::string base = "/dev/shm";
  if (!std::filesystem::is_directory(base)) base = std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/zib-fuzz-settings-XXXXXX";
  if (!::mkdtemp(pattern.data())) Broken("cannot make a scratch directory");
  return pattern;
}

void RemoveScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(settingsFile.parent_path(), ec);
}

void WriteInput(std::string_view text) {
  std::FILE* f = std::fopen(settingsFile.c_str(), "wb");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    Broken("cannot write the settings file");
}

std::string ReadBack() { return ReadRegularFileIfPresent(settingsFile, MaxSettingsFileBytes).value_or("<missing>"); }

void SettingsRoundTrip(std::string_view text) {
  WriteInput(text);
  const Settings first = LoadSettings(settingsFile, kLevelCount);
  REQUIRE(first.HighestLevel >= 1 && first.HighestLevel <= kLevelCount);
  REQUIRE(first.LevelNumber >= 1 && first.LevelNumber <= kLevelCount);
  REQUIRE(first.Sounds <= 3);

  const int left = first.Left.value_or(kWindowLeft);
  const int top = first.Top.value_or(kWindowTop);
  SaveSettings(settingsFile, first.HighestLevel, first.LevelNumber, first.Sounds, left, top);
  const std::string saved = ReadBack();
  const Settings second = LoadSettings(settingsFile, kLevelCount);
  REQUIRE(second.HighestLevel == first.HighestLevel);
  REQUIRE(second.LevelNumber == first.LevelNumber);
  REQUIRE(second.Sounds == first.Sounds);
  REQUIRE(second.Left == left && second.Top == top);

  SaveSettings(settingsFile, second.HighestLevel, second.LevelNumber, second.Sounds, left, top);
  REQUIRE(ReadBack() == saved);
}

struct Name {
  std::string section, key;
};

bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The game's own keys, the same in other letter cases, and the first section and key the
// text itself names (which may be anything at all).
std::vector<Name> NamesFor(std::string_view text) {
  std::vector<Name> names = {{"GAME", "HighLev"}, {"GAME", "HighPwd"}, {"GAME", "CurLev"},
                             {"GAME", "CurPwd"},  {"GAME", "Sounds"},  {"BOARD", "Left"},
                             {"BOARD", "Top"},    {"game", "curlev"},  {"Extra", "Key"}};
  std::string section, key;
  std::size_t pos = 0;
  while (pos < text.size() && (section.empty() || key.empty())) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (section.empty() && line.starts_with('['))
      section = line.substr(1, line.find(']') - 1);
    else if (key.empty() && line.find('=') != std::string_view::npos)
      key = line.substr(0, line.find('='));
    pos = end + 1;
  }
  if (!section.empty() || !key.empty()) names.push_back({section.empty() ? "GAME" : section, key.empty() ? "k" : key});
  return names;
}

void IniRoundTrips(std::string_view text) {
  // What is written, and what reads back: blanks around a value are not part of it.
  static const std::array<std::pair<std::string_view, std::string_view>, 6> kValues = {
      {{"7", "7"}, {"", ""}, {"0x1F", "0x1F"}, {"a=b", "a=b"}, {"[x]", "[x]"}, {" ;c d\t", ";c d"}}};
  IniText ini{std::string(text)};
  const std::vector<Name> names = NamesFor(text);

  auto readAll = [&] {
    std::vector<std::optional<std::string>> values;
    for (const Name& m : names) values.push_back(ini.Read(m.section, m.key));
    return values;
  };
  std::vector<std::optional<std::string>> before = readAll();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Name& n = names[i];
    // Writing back what was read changes nothing.
    if (before[i]) {
      const std::string bytes = ini.Bytes();
      try {
        ini.Write(n.section, n.key, *before[i]);
      } catch (const std::invalid_argument&) {
      }
      REQUIRE(ini.Bytes() == bytes);
    }

    const auto [value, readBack] = kValues[i % kValues.size()];
    const std::string bytes = ini.Bytes();
    try {
      ini.Write(n.section, n.key, value);
    } catch (const std::invalid_argument&) {
      REQUIRE(ini.Bytes() == bytes);  // a refused entry leaves the text alone
      continue;
    }
    const std::vector<std::optional<std::string>> after = readAll();
    REQUIRE(after[i] == readBack);
    for (std::size_t j = 0; j < names.size(); ++j)
      if (!Same(names[j].section, n.section) || !Same(names[j].key, n.key)) REQUIRE(after[j] == before[j]);
    before = after;
  }
}

// Every 32-bit number written in decimal or in hexadecimal reads back as itself.
void NumberRoundTrip(const std::uint8_t* data, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) v = v << 8 | data[i];
  REQUIRE(ParseProfileInt(std::to_string(v)) == v);
  REQUIRE(ParseProfileInt(std::to_string(static_cast<std::int32_t>(v))) == v);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", v);
  REQUIRE(ParseProfileInt(hex) == v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  settingsFile = MakeScratchDir() / SettingsFileName;
  std::atexit(RemoveScratchDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    SettingsRoundTrip(text);
    IniRoundTrips(text);
    ParseProfileInt(text);
    NumberRoundTrip(data, size);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unexpected exception: %s\n", e.what());
    std::abort();
  }
  return 0;
}
