// Which board file is played and where its progress lies: the game's own levels or a board of
// the player's own, the settings file (found, locked, read and written), each board's levels and
// solutions, and the boards played last.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/board_progress.h"
#include "progress/settings.h"
#include "progress/solutions.h"

namespace zib {

class BoardFiles {
 public:
  struct Places {
    QString boardPath;                       // the game's own board file
    std::filesystem::path programDir;        // the settings' first home (the file system's bytes)
    QString configDir;                       // the settings' home when programDir cannot be written; empty: the user's
    std::optional<bool> programDirWritable;  // tests decide; otherwise it is tried
  };

  explicit BoardFiles(Places places);

  // Finds the settings file and reads what every board shares (sounds, the window, the boards
  // played last). What the player should be told is added to `notices`, except that nothing
  // can be saved, which `whyNoSave()` says.
  Settings OpenSettings(std::uint8_t levelCount, QStringList& notices);
  std::filesystem::path settingsPath() const { return save_; }  // empty: nowhere safe
  // Why nothing will be saved, in the player's words; empty where the progress is kept.
  const QString& whyNoSave() const { return whyNoSave_; }

  bool PlayingOwn() const { return custom_.file.isEmpty(); }
  QString BoardFile() const;  // the board file being played, absolute
  bool IsOwnBoard(const QString& file) const;
  // The board file's bytes when `zibtool check` passes it; otherwise its faults, in a text for a box.
  static std::optional<std::vector<std::uint8_t>> Check(const QString& file, QString& faults);

  // The board played from now on: a file of the player's own (with its checked bytes), or the
  // game's own. Its progress is read with LoadProgress.
  void PlayCustom(const QString& file, const std::vector<std::uint8_t>& bytes);
  void PlayOwn();
  // The board played now, taken out, to come back to should the next one fail to start.
  struct Played {
    QString file;
    std::string key;
    std::unique_ptr<PlayerSolutions> solutions;
  };
  Played Leave();
  void ComeBack(Played played);
  // The levels reached on the board played, and its solutions, from its own files. The game's
  // own goes on at the level left; another board at the highest level reached on it.
  struct Levels {
    std::uint8_t highest = 1;
    std::uint8_t current = 1;
  };
  // `solves` tells the real solutions among those kept from the lines that no longer fit.
  Levels LoadProgress(std::uint8_t levelCount, QStringList& notices, PlayerSolutions::Checker solves = {});
  PlayerSolutions* solutions() { return solutions_.get(); }
  // The shortest solutions that come with the game's own levels; none for another board.
  SolutionList KnownSolutions() const;
  // The titles of the board's levels, from the file beside it; none when it has no such file
  // or it cannot be read (the levels are then listed by number alone).
  std::map<int, std::string> Titles() const;

  // The board played keeps its levels; `options` are the shared ones, or nothing for the levels
  // alone. Throws FileWriteError.
  struct Options {
    std::uint8_t sounds = 1;
    int left = 0, top = 0, zoom = 0;
  };
  void Save(const Levels& levels, const std::optional<Options>& options);
  // The same in the middle of play: a failure comes back as a text to tell, once (the same
  // failure at every level would only nag); empty when saved or already said.
  QString SaveQuietly(const Levels& levels);

  // Keeps whether the move counter is shown; a failure comes back as a text to tell, once.
  QString SaveMoveCounter(bool shown);
  // Keeps the arrows' preference; a failure comes back as a text to tell, once.
  QString SavePreferences(bool arrowsOnPress);
  // The language's choice as the settings file holds it ("" follows the desktop); saved when changed.
  const std::string& language() const { return language_; }
  QString SaveLanguage(const std::string& language);

  const std::vector<std::string>& recentBoards() const { return recent_; }
  // Puts a board first among those played last (keep), or drops it (gone); saves the list. A
  // failure comes back as a text to tell, as with SaveQuietly.
  QString RememberBoard(const QString& file, bool keep);

 private:
  BoardProgressFiles CustomFiles() const;
  QString SaidOnce(const std::exception& e);

  Places places_;
  std::filesystem::path load_, save_;
  QString whyNoSave_;
  std::string language_;
  std::unique_ptr<QLockFile> lock_;
  struct {
    QString file;     // empty: the game's own levels
    std::string key;  // its name among the kept boards
  } custom_;
  std::vector<std::string> recent_;  // as the file system spells them
  std::unique_ptr<PlayerSolutions> solutions_;
  QString lastSaveError_;
};

}  // namespace zib
