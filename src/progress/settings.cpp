#include "progress/settings.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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

std::string RecentKey(std::size_t i) { return "Board" + std::to_string(i + 1); }

bool Trusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// A folder its group can write is still the player's alone when that group is the player's own
// (a user private group: the player's primary group, named after the player, with no members).
bool OwnGroup(gid_t gid) {
  if (gid != ::getegid()) return false;
  const passwd* pw = ::getpwuid(::geteuid());
  const std::string user = pw ? pw->pw_name : "";
  const group* gr = ::getgrgid(gid);
  return gr && user == gr->gr_name && (!gr->gr_mem || !gr->gr_mem[0]);
}

// Why the settings file must not be read or written through this path (a link planted by
// another user could point at any file of the player's), or nullopt.
std::optional<std::string> WhyNotOurFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !Trusted(st.st_uid))
    return "is a link that belongs to another user";
  return std::nullopt;
}

}  // namespace

void MakePrivateFolders(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path made;
  for (const auto& part : std::filesystem::absolute(dir, ec).lexically_normal()) {
    made /= part;
    if (!part.empty() && part != made.root_path()) ::mkdir(made.c_str(), 0700);  // one that is there stays
  }
}

FolderLock::FolderLock(const std::filesystem::path& dir)
    : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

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
  if (std::optional<std::string> why = WhyNotOurFile(file)) {
    s.unreadable = std::move(*why);
    s.Sounds = 0;  // as for any file that is there but cannot be read
    return s;
  }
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
  if (const auto zoom = ReadInt(ini, "VIEW", "Zoom"); zoom && *zoom >= 1 && *zoom <= 4)
    s.Zoom = static_cast<std::uint8_t>(*zoom);
  s.moveCounter = ReadInt(ini, "VIEW", "MoveCounter").value_or(0) == 1;
  s.arrowsOnPress = ini.Read("PREFERENCES", "Arrows").value_or("") == "press";
  if (const std::string language = ini.Read("PREFERENCES", "Language").value_or("");
      language == "en" || language == "de" || language == "fr")
    s.language = language;
  for (std::size_t i = 0; i < MaxRecentBoards; ++i)
    if (std::optional<std::string> board = ini.Read("RECENT", RecentKey(i)); board && !board->empty())
      s.recentBoards.push_back(std::move(*board));
  return s;
}

namespace {

struct Levels {
  std::uint8_t highest, current;
};
struct Options {
  std::uint8_t sounds;
  int left, top, zoom;
};

// Reads the file, lets `edit` change its text and replaces the file in one step.
template <typename Edit>
void EditSettings(const std::filesystem::path& file, Edit&& edit) {
  if (std::optional<std::string> why = WhyNotOurFile(file)) throw FileWriteError(file, std::move(*why));
  // A first save to the player's own folder makes it, for the player alone.
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  MakePrivateFolders(dir);
  if (std::optional<std::string> why = WhyNotPrivate(dir)) throw FileWriteError(file, std::move(*why));
  // Without the old text its other sections would be lost, so an unreadable file is not overwritten.
  IniText ini;
  try {
    ini = IniText(ReadRegularFileIfPresent(file, MaxSettingsFileBytes).value_or(""));
  } catch (const FileReadError& e) {
    throw FileWriteError(file, e.reason());
  }
  edit(ini);
  WriteFileAtomically(file, ini.Bytes());
}

void WriteLevels(IniText& ini, Levels levels) {
  // Progress never goes backwards: another copy of the game may have saved a higher level since
  // this one read the file. A stored level counts only with its own password.
  std::uint8_t highestLevel = levels.highest;
  if (const auto stored = ReadInt(ini, "GAME", "HighLev"); stored && *stored <= 255) {
    const auto level = static_cast<std::uint8_t>(*stored);
    if (level > highestLevel && ini.Read("GAME", "HighPwd").value_or("") == LevelPassword(level)) highestLevel = level;
  }
  ini.Write("GAME", "HighLev", std::to_string(highestLevel));
  ini.Write("GAME", "HighPwd", LevelPassword(highestLevel));
  ini.Write("GAME", "CurLev", std::to_string(levels.current));
  ini.Write("GAME", "CurPwd", LevelPassword(levels.current));
}

void WriteOptions(IniText& ini, Options o) {
  ini.Write("GAME", "Sounds", std::to_string(o.sounds >= 1 && o.sounds <= 3 ? o.sounds : 0));
  ini.Write("BOARD", "Left", std::to_string(o.left));
  ini.Write("BOARD", "Top", std::to_string(o.top));
  if (o.zoom != 0) ini.Write("VIEW", "Zoom", std::to_string(o.zoom));
}

}  // namespace

void SaveSettings(const std::filesystem::path& file, std::uint8_t highestLevel, std::uint8_t levelNumber,
                  std::uint8_t sounds, int left, int top, int zoom) {
  EditSettings(file, [&](IniText& ini) {
    WriteLevels(ini, {highestLevel, levelNumber});
    WriteOptions(ini, {sounds, left, top, zoom});
  });
}

void SaveLevels(const std::filesystem::path& file, std::uint8_t highestLevel, std::uint8_t levelNumber) {
  EditSettings(file, [&](IniText& ini) { WriteLevels(ini, {highestLevel, levelNumber}); });
}

void SaveOptions(const std::filesystem::path& file, std::uint8_t sounds, int left, int top, int zoom) {
  EditSettings(file, [&](IniText& ini) { WriteOptions(ini, {sounds, left, top, zoom}); });
}

void SavePreferences(const std::filesystem::path& file, bool arrowsOnPress) {
  EditSettings(file, [&](IniText& ini) { ini.Write("PREFERENCES", "Arrows", arrowsOnPress ? "press" : "release"); });
}

void SaveLanguage(const std::filesystem::path& file, const std::string& language) {
  EditSettings(file, [&](IniText& ini) { ini.Write("PREFERENCES", "Language", language.empty() ? "auto" : language); });
}

void SaveMoveCounter(const std::filesystem::path& file, bool shown) {
  EditSettings(file, [&](IniText& ini) { ini.Write("VIEW", "MoveCounter", shown ? "1" : "0"); });
}

void SaveRecentBoards(const std::filesystem::path& file, const std::vector<std::string>& boards) {
  std::vector<std::string> kept;
  for (const std::string& b : boards)
    if (!b.empty() && b.find_first_of("\r\n") == std::string::npos && b.front() != ' ' && b.front() != '\t' &&
        b.back() != ' ' && b.back() != '\t' && kept.size() < MaxRecentBoards)
      kept.push_back(b);
  EditSettings(file, [&](IniText& ini) {
    for (std::size_t i = 0; i < MaxRecentBoards; ++i) ini.Write("RECENT", RecentKey(i), i < kept.size() ? kept[i] : "");
  });
}

}  // namespace zib

namespace zib {

std::optional<std::string> WhyNotPrivate(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::absolute(dir, ec).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  struct stat st {};
  // What is not there yet is made for the player alone; what is there must be the player's.
  const fs::path settingsFolder = folder;
  while (::stat(folder.c_str(), &st) != 0 && folder.has_relative_path()) folder = folder.parent_path();
  // A link on the way is as safe as its owner: another user's could be turned elsewhere.
  fs::path prefix;
  for (const auto& part : folder) {
    prefix /= part;
    if (::lstat(prefix.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !Trusted(st.st_uid))
      return "the link " + prefix.string() + " belongs to another user";
  }
  const fs::path real = fs::canonical(folder, ec);
  if (ec) return "the folder " + folder.string() + " cannot be looked at (" + ec.message() + ")";
  // Every folder on the way must be the player's or root's, and written by nobody else; a
  // folder such as /tmp, whose sticky bit keeps others from touching what is not theirs, may be
  // on the way, but is not itself the settings' folder.
  for (fs::path p = real;; p = p.parent_path()) {
    if (::stat(p.c_str(), &st) != 0) return "the folder " + p.string() + " cannot be looked at";
    if (!Trusted(st.st_uid)) return "the folder " + p.string() + " belongs to another user";
    const bool othersWrite = (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && !OwnGroup(st.st_gid));
    if (othersWrite && ((p == real && folder == settingsFolder) || !(st.st_mode & S_ISVTX)))
      return "the folder " + p.string() + " can be written by other users";
    if (p == p.root_path()) break;
  }
  return std::nullopt;
}

SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programDir, const std::filesystem::path& configDir,
                                        bool programDirWritable) {
  const auto beside = SettingsPath(programDir);
  if (programDirWritable && !WhyNotPrivate(programDir)) return {beside, beside, {}};
  if (configDir.empty()) return {beside, {}, "there is no home folder to keep it in"};
  if (std::optional<std::string> why = WhyNotPrivate(configDir)) return {beside, {}, std::move(*why)};
  // A folder that cannot be made or written is said once, at start, not at every save.
  std::error_code ec;
  std::filesystem::path there = configDir;
  while (!std::filesystem::exists(there, ec) && there.has_parent_path() && there != there.parent_path())
    there = there.parent_path();
  if (!std::filesystem::is_directory(there, ec)) return {beside, {}, there.string() + " is not a folder"};
  if (::access(there.c_str(), W_OK | X_OK) != 0)
    return {beside, {}, "the folder " + there.string() + " cannot be written"};
  const auto own = SettingsPath(configDir);
  return {std::filesystem::exists(own, ec) ? own : beside, own, {}};
}

std::filesystem::path UserConfigDirectory() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "sprungzib";
  // Without HOME, the password database knows the player's home; never a folder such as /tmp,
  // where another user could have made the folder first and put a link in it.
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env == '/')
    home = env;
  else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    home = pw->pw_dir;
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".config" / "sprungzib";
}

bool InstalledSystemWide(const std::filesystem::path& programDir) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::weakly_canonical(programDir, ec);
  if (ec) dir = std::filesystem::absolute(programDir, ec).lexically_normal();
  auto part = dir.begin();
  if (part == dir.end() || *part != "/" || ++part == dir.end()) return false;
  return *part == "usr" || *part == "opt";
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
