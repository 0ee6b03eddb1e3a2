/*
 * Chooses the language the game speaks, installs its translation catalogues, and picks the help
 * file to match. The one shared state is `spoken`: InstallLanguage sets it and HelpFileName reads
 * it, so the help file's name depends on the language having been installed first.
 */
#include "shell/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <system_error>

#include "progress/settings.h"

namespace zib {
namespace {
// Stays "en" until InstallLanguage succeeds for another language.
QString spoken = QStringLiteral("en");  // set once at start, before any window asks
}  // namespace

QString ChosenLanguage(const std::string& choice, const QLocale& desktop) {
  // Any choice other than these three falls through to the desktop's language list.
  if (choice == "en" || choice == "de" || choice == "fr") return QString::fromStdString(choice);
  // The first of the desktop's languages the game speaks, as LANGUAGE=fr:de lists them.
  for (const QString& name : desktop.uiLanguages()) {
    // Only the part before the first hyphen counts: "fr-CA" gives "fr".
    const QString code = name.section(u'-', 0, 0).toLower();
    if (code == u"de" || code == u"fr" || code == u"en") return code;
  }
  return QStringLiteral("en");
}

std::string StoredLanguage(const std::filesystem::path& programDir) {
  const bool writable = !InstalledSystemWide(programDir) && DirectoryWritable(programDir);
  const SettingsLocation where = ChooseSettingsLocation(programDir, UserConfigDirectory(), writable);
  return LoadSettings(where.load, 1).language;
}

bool InstallLanguage(QCoreApplication& app, const QString& language) {
  // Reset first, so that a failed install leaves English as the spoken language and HelpFileName
  // picks the English file.
  spoken = QStringLiteral("en");
  if (language == u"en") return true;
  // Qt's own catalogue is optional: if it fails to load, it is simply not installed and the call
  // still succeeds. Both translators are children of app.
  auto* qt = new QTranslator(&app);
  if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  auto* game = new QTranslator(&app);
  if (!game->load(QStringLiteral(":/i18n/sprungzib_") + language) || !QCoreApplication::installTranslator(game))
    return false;
  spoken = language;
  return true;
}

std::string HelpFileName(const std::filesystem::path& folder) {
  const std::string own = "SPRNGZIB." + spoken.toStdString() + ".HLP";
  std::error_code ec;
  // The translated file is used only for a language other than English and only if it is a regular
  // file; the error_code overload turns a file system error into false rather than an exception.
  return spoken != u"en" && std::filesystem::is_regular_file(folder / own, ec) ? own : "SPRNGZIB.HLP";
}

}  // namespace zib
