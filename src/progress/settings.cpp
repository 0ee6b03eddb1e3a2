#include "progress/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "progress/ini_file.h"
#include "progress/password.h"

namespace zib {
namespace {

std::optional<std::uint32_t> ReadInt(const IniText& ini, const char* section, const char* key) {
  const std::optional<std::string> text = ini.Read(section, key);
  return text ? ParseProfileInt(*text) : std::nullopt;
}

// A stored level counts only with its own password, letter case included, and only when
// the board file holds it.
std::uint8_t CheckedLevel(const IniText& ini, const char* levelKey, const char* passwordKey, std::uint8_t levelCount) {
  const auto level = static_cast<std::uint8_t>(ReadInt(ini, "GAME", levelKey).value_or(1));
  if (ini.Read("GAME", passwordKey).value_or("") != LevelPassword(level)) return 1;
  if (level == 0 || level > levelCount) return 1;
  return level;
}

std::optional<std::int16_t> ReadPosition(const IniText& ini, const char* key) {
  const std::optional<std::uint32_t> value = ReadInt(ini, "BOARD", key);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(*value));
}

}  // namespace

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the working directory is the best guess left.
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path SettingsPath(const std::filesystem::path& directory) { return directory / SettingsFileName; }

Settings LoadSettings(const std::filesystem::path& file, std::uint8_t levelCount) {
  Settings s;
  // A file that is there but cannot be read gives every default, as an empty one does.
  IniText ini;
  try {
    std::optional<std::string> bytes = ReadRegularFileIfPresent(file, MaxSettingsFileBytes);
    if (!bytes) return s;
    ini = IniText(std::move(*bytes));
  } catch (const FileReadError& e) {
    s.unreadable = e.reason();
  }
  s.HighestLevel = CheckedLevel(ini, "HighLev", "HighPwd", levelCount);
  s.LevelNumber = CheckedLevel(ini, "CurLev", "CurPwd", levelCount);
  const auto sounds = static_cast<std::uint8_t>(ReadInt(ini, "GAME", "Sounds").value_or(0));
  s.Sounds = sounds <= 3 ? sounds : 0;
  s.Left = ReadPosition(ini, "Left");
  s.Top = ReadPosition(ini, "Top");
  return s;
}

void SaveSettings(const std::filesystem::path& file, std::uint8_t highestLevel, std::uint8_t levelNumber,
                  std::uint8_t sounds, int left, int top) {
  // Without the old text its other sections would be lost, so an unreadable file is not overwritten.
  IniText ini;
  try {
    ini = IniText(ReadRegularFileIfPresent(file, MaxSettingsFileBytes).value_or(""));
  } catch (const FileReadError& e) {
    throw FileWriteError(file, e.reason());
  }
  ini.Write("GAME", "HighLev", std::to_string(highestLevel));
  ini.Write("GAME", "HighPwd", LevelPassword(highestLevel));
  ini.Write("GAME", "CurLev", std::to_string(levelNumber));
  ini.Write("GAME", "CurPwd", LevelPassword(levelNumber));
  ini.Write("GAME", "Sounds", std::to_string(sounds >= 1 && sounds <= 3 ? sounds : 0));
  ini.Write("BOARD", "Left", std::to_string(left));
  ini.Write("BOARD", "Top", std::to_string(top));
  WriteFileAtomically(file, ini.Bytes());
}

}  // namespace zib

namespace zib {

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programDir, const std::filesystem::path& configDir,
                                        bool programDirWritable) {
  const auto beside = SettingsPath(programDir);
  if (programDirWritable) return {beside, beside};
  const auto own = SettingsPath(configDir);
  std::error_code ec;
  return {std::filesystem::exists(own, ec) ? own : beside, own};
}

std::filesystem::path UserConfigDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "sprungzib";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".config" / "sprungzib";
}

bool DirectoryWritable(const std::filesystem::path& dir) {
  const auto probe = dir / (".sprungzib-write-test-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace zib
