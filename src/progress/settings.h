// The player's progress between runs: SPRNGZIB.INI in the program's own directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level/file_io.h"  // FileWriteError

namespace zib {

inline constexpr const char* SettingsFileName = "SPRNGZIB.INI";
// The game's own file is some 150 bytes; room to spare for whatever else a player keeps in it.
inline constexpr std::size_t MaxSettingsFileBytes = 64 * 1024;

// What a start-up takes from the settings file. Without a file: levels 1, Beeps, and the
// window where it is (centred).
struct Settings {
  std::uint8_t HighestLevel = 1;
  std::uint8_t LevelNumber = 1;
  // The sound option by its stored number: 1 beeps, 2 sound effects, 3 comedic sounds,
  // 0 no item checked (stored as 0, or as any number but 1 to 3).
  std::uint8_t Sounds = 1;
  std::optional<std::int16_t> Left;  // the window keeps its place when absent
  std::optional<std::int16_t> Top;
  std::optional<std::uint8_t> Zoom;  // the window's factor, 1 to 4; absent on a first start
  // Whether the move counter is shown (VIEW: MoveCounter=1); off unless the player turned it on.
  bool moveCounter = false;
  // The player's preference for the arrow keys (PREFERENCES: Arrows=press): on their press, with
  // the desktop's repeat; otherwise (the default, and any other value) on their release.
  bool arrowsOnPress = false;
  // The language the player chose (PREFERENCES: Language=en, de or fr); empty, the default and
  // for any other value, follows the desktop's.
  std::string language;
  // Board files of the player's own, last played first (RECENT: Board1, Board2, ...).
  std::vector<std::string> recentBoards;
  // Why a settings file that is there could not be read (every value is then a default).
  std::string unreadable;
};

// The directory of the running program's executable, whatever the working directory is.
std::filesystem::path ProgramDirectory();

// ProgramDirectory()/SPRNGZIB.INI; tests pass a directory of their own.
std::filesystem::path SettingsPath(const std::filesystem::path& directory = ProgramDirectory());

// Reads the file once; creates nothing. Another user's link in its place is not followed. A stored level counts only
// with its exact password, and a level the board file does not hold (0, or above levelCount) falls back to 1, so the
// game always starts on a level it can load. The highest and the current level are judged
// each on its own; a current level above the highest is fine when its password fits.
Settings LoadSettings(const std::filesystem::path& file, std::uint8_t levelCount);

// Writes the seven values (GAME: HighLev, HighPwd, CurLev, CurPwd, Sounds; BOARD: Left, Top)
// and, when zoom is not 0, the window's factor (VIEW: Zoom) into the file, keeping every other
// byte of it, and replaces the file in one step. Makes the file's folder for the player alone
// when it is missing; refuses a folder others can write and a settings file that is another
// user's link.
// The highest level is the higher of this one and the one the file holds with its password, so
// that two copies of the game never set the player back. A sounds number outside 1 to 3 is saved as 0. Throws
// FileWriteError ("Unable to write to <full path>: <why>") and leaves the old file intact when the save fails; a file
// that is there but cannot be read is not written over, since its other sections would be lost.
void SaveSettings(const std::filesystem::path& file, std::uint8_t highestLevel, std::uint8_t levelNumber,
                  std::uint8_t sounds, int left, int top, int zoom = 0);

// The levels alone (GAME: HighLev, HighPwd, CurLev, CurPwd), with the same care: a board file of
// the player's own keeps its progress in a file of its own.
void SaveLevels(const std::filesystem::path& file, std::uint8_t highestLevel, std::uint8_t levelNumber);

// All that SaveSettings writes but the levels: while another board is played, the game's own
// levels stay in the file exactly as they were.
void SaveOptions(const std::filesystem::path& file, std::uint8_t sounds, int left, int top, int zoom = 0);

// Writes whether the move counter is shown (VIEW: MoveCounter), with the same care.
void SaveMoveCounter(const std::filesystem::path& file, bool shown);

// Writes the arrows' preference (PREFERENCES: Arrows=press or release), with the same care.
void SavePreferences(const std::filesystem::path& file, bool arrowsOnPress);

// Writes the language's choice (PREFERENCES: Language=en, de, fr, or auto for an empty one), with the same care.
void SaveLanguage(const std::filesystem::path& file, const std::string& language);

// The most board files the list of recent ones keeps.
inline constexpr std::size_t MaxRecentBoards = 5;
// Writes the list (RECENT: Board1 to Board5, empty where there are fewer), with the same care.
// A path that could not be read back from the file (a line break, blanks at an end) is left out.
void SaveRecentBoards(const std::filesystem::path& file, const std::vector<std::string>& boards);

}  // namespace zib

namespace zib {

// Where the settings are read from and written to. The program's own directory is the home
// of the settings file; where that directory cannot be written (a system-wide install), or
// others can write it too, the file lives in the player's configuration directory instead, and a
// file left in the program's directory still seeds the first start. A folder that another user
// can write or owns is never used: then there is nowhere to save, and whyNoSave says why.
struct SettingsLocation {
  std::filesystem::path load;
  std::filesystem::path save;  // empty: nowhere safe
  std::string whyNoSave;       // "the folder F can be written by other users", ...
};
SettingsLocation ChooseSettingsLocation(const std::filesystem::path& programDir, const std::filesystem::path& configDir,
                                        bool programDirWritable);

// $XDG_CONFIG_HOME/sprungzib, or ~/.config/sprungzib with the home folder from HOME or else the
// password database; empty when neither names one.
std::filesystem::path UserConfigDirectory();

// Why another user could put a file of their choosing into the folder, or nullopt: every folder
// on its way (and every link) must belong to the player or root, and be written by nobody else
// (a sticky folder such as /tmp may be on the way). Folders not made yet are judged by the
// nearest one that is there, since the save makes them for the player alone.
std::optional<std::string> WhyNotPrivate(const std::filesystem::path& dir);

// Whether a file can be created in the directory (tried, not guessed from permission bits).
bool DirectoryWritable(const std::filesystem::path& dir);

// Whether the program folder is one of a system-wide install: below /usr or /opt, which hold
// the installed programs and their fixed data for every user. Its settings go to the player's
// own folder even when the player may write there (root), so a package manager that removes
// the game finds nothing of the player's beside it.
bool InstalledSystemWide(const std::filesystem::path& programDir);

// Makes the missing folders of the path for the player alone (mode 0700); one that is there stays.
void MakePrivateFolders(const std::filesystem::path& dir);

// Holds the folder for this process alone while it lives (an advisory lock that every copy of
// the game takes around a read and the write that follows it); a folder that cannot be locked
// is not waited for.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& dir);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace zib
