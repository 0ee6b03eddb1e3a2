// The language the game speaks: the player's choice, or else the desktop's.
#pragma once

#include <QLocale>
#include <QString>
#include <filesystem>
#include <string>

class QCoreApplication;

namespace zib {

// The language to speak for a choice kept in the settings ("en", "de", "fr"; "" follows the
// desktop): "de" or "fr" where the game has a catalogue, else "en".
QString ChosenLanguage(const std::string& choice, const QLocale& desktop = QLocale::system());

// The choice in the settings the program in programDir reads at start (as BoardFiles finds them).
std::string StoredLanguage(const std::filesystem::path& programDir);

// Installs the game's catalogue (and Qt's own, for its standard buttons, where Debian's is
// there) for the language; English needs none. False when the game's catalogue cannot be loaded.
bool InstallLanguage(QCoreApplication& app, const QString& language);

// The help file's name in the folder for the language installed: SPRNGZIB.de.HLP, whose editor
// topic is in German, or SPRNGZIB.HLP for English and wherever the translated file is missing.
std::string HelpFileName(const std::filesystem::path& folder);

}  // namespace zib
