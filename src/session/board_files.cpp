#include "session/board_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <system_error>

#include "level/board_read.h"
#include "level/board_writer.h"
#include "level/errors.h"
#include "level/file_io.h"

namespace zib {
namespace {

std::string Bytes(const QString& file) { return QFile::encodeName(file).toStdString(); }
QString Name(const std::filesystem::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

}  // namespace

BoardFiles::BoardFiles(Places places) : places_(std::move(places)) {}

Settings BoardFiles::OpenSettings(std::uint8_t levelCount, QStringList& notices) {
  const std::filesystem::path configDir =
      places_.configDir.isEmpty() ? UserConfigDirectory() : std::filesystem::path(Bytes(places_.configDir));
  const bool writable = places_.programDirWritable.value_or(!InstalledSystemWide(places_.programDir) &&
                                                            DirectoryWritable(places_.programDir));
  const SettingsLocation where = ChooseSettingsLocation(places_.programDir, configDir, writable);
  load_ = where.load;
  save_ = where.save;
  whyNoSave_ = where.whyNoSave.empty()
                   ? QString()
                   : QCoreApplication::translate("BoardFiles",
                                                 "Your progress cannot be saved: %1. The game goes on without saving.")
                         .arg(QString::fromStdString(where.whyNoSave));
  const Settings s = LoadSettings(load_, levelCount);
  recent_ = s.recentBoards;
  language_ = s.language;
  // A second copy of the game on the same settings says so; the saves of both keep the higher level.
  if (!save_.empty()) {
    lock_ = std::make_unique<QLockFile>(Name(save_) + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);  // a lock whose program is gone is taken over
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError)
      notices << QStringLiteral(
          "Another copy of SprungZib is running with the same progress file. Both keep "
          "the highest level reached: neither sets the other back.");
  }
  // The save at the end will not write over an unreadable file either.
  if (!s.unreadable.empty())
    notices << QCoreApplication::translate("BoardFiles",
                                           "Cannot read the settings file %1 (%2). The game starts at level 1.")
                   .arg(QFileInfo(Name(load_)).absoluteFilePath(), QString::fromStdString(s.unreadable));
  return s;
}

QString BoardFiles::BoardFile() const {
  return PlayingOwn() ? QFileInfo(places_.boardPath).absoluteFilePath() : custom_.file;
}

bool BoardFiles::IsOwnBoard(const QString& file) const {
  std::error_code ec;
  return std::filesystem::equivalent(Bytes(file), Bytes(places_.boardPath), ec) && !ec;
}

std::optional<std::vector<std::uint8_t>> BoardFiles::Check(const QString& file, QString& text) {
  QStringList faults;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(Bytes(file));
    for (const std::string& f : BoardFaults(bytes)) faults << QString::fromStdString(f);
  } catch (const BoardError& e) {
    faults << QString::fromStdString(e.what());
  }
  if (faults.isEmpty()) return bytes;
  // A file of random bytes can hold a fault on every square: the box shows the first few.
  constexpr qsizetype Shown = 12;
  text = QCoreApplication::translate("BoardFiles", "The board file %1 cannot be played:\n\n").arg(file) +
         faults.mid(0, Shown).join('\n');
  if (faults.size() > Shown)
    text += QCoreApplication::translate("BoardFiles", "\n... and %1 more (zibtool check lists them all)")
                .arg(faults.size() - Shown);
  return std::nullopt;
}

void BoardFiles::PlayCustom(const QString& file, const std::vector<std::uint8_t>& bytes) {
  custom_.file = file;
  custom_.key = BoardKey(bytes);
}

void BoardFiles::PlayOwn() { custom_ = {}; }

BoardFiles::Played BoardFiles::Leave() { return {custom_.file, custom_.key, std::move(solutions_)}; }

void BoardFiles::ComeBack(Played played) {
  custom_.file = played.file;
  custom_.key = played.key;
  solutions_ = std::move(played.solutions);
}

BoardProgressFiles BoardFiles::CustomFiles() const {
  // Where nothing can be saved, the folder the settings were read from still gives what is there.
  const std::filesystem::path& settings = save_.empty() ? load_ : save_;
  return BoardProgressPaths(settings.parent_path(), custom_.key);
}

BoardFiles::Levels BoardFiles::LoadProgress(std::uint8_t levelCount, QStringList& notices,
                                            PlayerSolutions::Checker solves) {
  Levels levels;
  std::filesystem::path solutionsFile;
  if (PlayingOwn()) {
    // Once saved to in this run, the file saved to is the one that holds the progress.
    std::error_code ec;
    const bool saved = !save_.empty() && std::filesystem::exists(save_, ec);
    const Settings s = LoadSettings(saved ? save_ : load_, levelCount);
    levels = {s.HighestLevel, s.LevelNumber};
    solutionsFile = save_.parent_path() / SolutionsFileName;
  } else {
    const BoardProgressFiles files = CustomFiles();
    const Settings s = LoadSettings(files.settings, levelCount);
    levels = {s.HighestLevel, s.HighestLevel};  // a board opened again goes on from the highest level reached
    if (!s.unreadable.empty())
      notices << QCoreApplication::translate("BoardFiles",
                                             "Cannot read the progress file %1 (%2). The board starts at level 1.")
                     .arg(Name(files.settings), QString::fromStdString(s.unreadable));
    solutionsFile = files.solutions;
  }
  solutions_ = std::make_unique<PlayerSolutions>(solutionsFile, std::move(solves));
  if (const std::string said = solutions_->Load(); !said.empty()) notices << QString::fromStdString(said);
  return levels;
}

SolutionList BoardFiles::KnownSolutions() const {
  // The level set's own solutions lie beside the board file; another board's folder may hold a
  // list of that name for other levels: only the game's own is read.
  if (!PlayingOwn()) return {};
  const QString list = QFileInfo(places_.boardPath).absolutePath() + QStringLiteral("/solutions.txt");
  try {
    if (const std::optional<std::string> text = ReadRegularFileIfPresent(Bytes(list), MaxSolutionsFileBytes))
      return ParseSolutions(*text).value_or(SolutionList{});
  } catch (const std::exception&) {  // unreadable: nothing is known
  }
  return {};
}

std::map<int, std::string> BoardFiles::Titles() const {
  try {
    if (const std::optional<std::string> text =
            ReadRegularFileIfPresent(TitlesFileFor(Bytes(BoardFile())), MaxTitlesFileBytes))
      return ReadTitles(*text);
  } catch (const std::exception&) {  // unreadable: untitled
  }
  return {};
}

void BoardFiles::Save(const Levels& levels, const std::optional<Options>& options) {
  if (save_.empty()) return;  // nowhere safe: said at start
  if (PlayingOwn()) {
    if (options)
      SaveSettings(save_, levels.highest, levels.current, options->sounds, options->left, options->top, options->zoom);
    else
      SaveLevels(save_, levels.highest, levels.current);
    return;
  }
  // Another board's levels never touch the game's own: they go to the board's own file.
  SaveLevels(CustomFiles().settings, levels.highest, levels.current);
  if (options) SaveOptions(save_, options->sounds, options->left, options->top, options->zoom);
}

QString BoardFiles::SaidOnce(const std::exception& e) {
  const QString text = QString::fromStdString(e.what());
  if (text == lastSaveError_) return {};
  lastSaveError_ = text;
  return text;
}

QString BoardFiles::SaveQuietly(const Levels& levels) {
  try {
    Save(levels, std::nullopt);
    return {};
  } catch (const std::exception& e) {
    return SaidOnce(e);
  }
}

QString BoardFiles::SavePreferences(bool arrowsOnPress) {
  if (save_.empty()) return {};  // nowhere safe: said at start
  try {
    zib::SavePreferences(save_, arrowsOnPress);
    return {};
  } catch (const std::exception& e) {
    return SaidOnce(e);
  }
}

QString BoardFiles::SaveLanguage(const std::string& language) {
  language_ = language;
  if (save_.empty()) return {};  // nowhere safe: said at start
  try {
    zib::SaveLanguage(save_, language);
    return {};
  } catch (const std::exception& e) {
    return SaidOnce(e);
  }
}

QString BoardFiles::SaveMoveCounter(bool shown) {
  if (save_.empty()) return {};  // nowhere safe: said at start
  try {
    zib::SaveMoveCounter(save_, shown);
    return {};
  } catch (const std::exception& e) {
    return SaidOnce(e);
  }
}

QString BoardFiles::RememberBoard(const QString& file, bool keep) {
  const std::string name = Bytes(file);
  std::erase(recent_, name);
  if (keep) recent_.insert(recent_.begin(), name);
  if (recent_.size() > MaxRecentBoards) recent_.resize(MaxRecentBoards);
  if (save_.empty()) return {};  // nowhere safe: said at start
  try {
    SaveRecentBoards(save_, recent_);
    return {};
  } catch (const std::exception& e) {
    return SaidOnce(e);
  }
}

}  // namespace zib
