// The game's language: chosen from the desktop's locale or the player's choice, the menus in it,
// and the choice kept in the settings file. Run with LANG=de_DE.UTF-8 and LANGUAGE=de (see the
// build file), as a German desktop starts the game.
#include "shell/language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <filesystem>

#include "progress/settings.h"
#include "shell/editor_window.h"
#include "text_fit.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

QStringList MenuTitles(const Window& win) {
  QStringList titles;
  for (QAction* a : win.w->menuBar()->actions()) titles << a->text();
  return titles;
}

TEST(Language, TheChoiceWinsAndElseTheDesktopsFirstLanguageTheGameSpeaks) {
  const struct {
    std::string choice;
    QLocale desktop;
    QString expected;
  } cases[] = {
      {"", QLocale(QLocale::German, QLocale::Germany), "de"},
      {"", QLocale(QLocale::French, QLocale::Canada), "fr"},
      {"", QLocale(QLocale::English, QLocale::UnitedStates), "en"},
      {"", QLocale(QLocale::Japanese, QLocale::Japan), "en"},  // a language the game lacks: English
      {"en", QLocale(QLocale::German, QLocale::Germany), "en"},
      {"fr", QLocale(QLocale::German, QLocale::Germany), "fr"},
      {"de", QLocale(QLocale::English, QLocale::UnitedStates), "de"},
      {"klingon", QLocale(QLocale::French, QLocale::France), "fr"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChosenLanguage(c.choice, c.desktop), c.expected) << c.choice << " " << c.desktop.name().toStdString();
  // The desktop this test runs on is a German one.
  EXPECT_EQ(ChosenLanguage(""), "de");
}

TEST(Language, AGermanDesktopGetsGermanMenusAndBoxes) {
  ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), ChosenLanguage("")));
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  EXPECT_EQ(MenuTitles(win), (QStringList{"&Datei", "&Zug", "&Optionen", "&Ansicht", "&Hilfe"}));
  EXPECT_EQ(win.Find<QAction>("mnuUndo")->text(), "&R\u00fcckg\u00e4ngig");
  EXPECT_EQ(win.Find<QAction>("mnuPreferences")->text(), "&Einstellungen...");
  EXPECT_EQ(win.w->windowTitle(), "SprungZib");
}

TEST(Language, FrenchMenusWhenChosen) {
  ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), ChosenLanguage("fr")));
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  EXPECT_EQ(MenuTitles(win), (QStringList{"&Fichier", "&Coup", "&Options", "A&ffichage", "&Aide"}));
}

TEST(Language, EnglishNeedsNoCatalogueAndKeepsTheGamesOwnWords) {
  ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), ChosenLanguage("en")));
  Window win({MakeLevel({"Z"})});
  ASSERT_TRUE(win.created);
  EXPECT_EQ(MenuTitles(win), (QStringList{"&File", "&Move", "&Options", "&View", "&Help"}));
}

// The longer German and French words still show whole in the editor, which still fits the
// smallest screen the game is made for at 1x.
TEST(Language, TheEditorsWordsShowWholeInGermanAndFrench) {
  for (const char* language : {"de", "fr"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), language));
    EditorWindow::Options o;
    o.confirm = [](const QString&, const std::function<void(bool)>& answer) { answer(true); };
    EditorWindow w(o);
    w.show();
    w.resize(w.sizeHint());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString file = w.findChild<QMenuBar*>()->actions().at(0)->text();
    EXPECT_EQ(file, language == std::string("de") ? "&Datei" : "&Fichier");
    EXPECT_GT(ExpectEveryTextWhole(w), 40);
    EXPECT_EQ(QSize(1024, 768).expandedTo(w.wholeSize()), QSize(1024, 768))
        << w.wholeSize().width() << "x" << w.wholeSize().height();
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
}

// The choice is kept under the game's preferences, only once the player changes it, and takes
// effect at the next start, which a box says.
TEST(Language, ChosenInPreferencesKeptInTheFileAndSaidToComeAtTheNextStart) {
  const QByteArray ini = "; mine\r\n[GAME]\r\nSounds=1\r\n[VIEW]\r\nZoom=1\r\n";
  Window win({MakeLevel({"Z...."})}, true, [&](const QString& dir) { WriteFile(dir + "/SPRNGZIB.INI", ini); });
  ASSERT_TRUE(win.created);
  // OK with nothing changed writes nothing.
  WhenOpen unchanged("Preferences", [](QDialog* box) {
    EXPECT_EQ(box->findChild<QComboBox*>("Language")->currentIndex(), 0) << "automatic";
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  win.w->PreferencesCommand();
  ASSERT_TRUE(unchanged.Answered());
  win.Settle();
  EXPECT_EQ(ReadFile(win.dir.filePath("SPRNGZIB.INI")), ini);

  WhenOpen prefs("Preferences", [](QDialog* box) {
    auto* language = box->findChild<QComboBox*>("Language");
    language->setCurrentIndex(language->findData(QStringLiteral("fr")));
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QString said;
  WhenOpen told("LanguageBox", [&](QDialog* box) {
    said = static_cast<QMessageBox*>(box)->text();
    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  win.w->PreferencesCommand();
  ASSERT_TRUE(prefs.Answered());
  ASSERT_TRUE(told.Answered());
  EXPECT_EQ(said, "The language changes when SprungZib is next started.");
  EXPECT_EQ(ReadFile(win.dir.filePath("SPRNGZIB.INI")), ini + "\r\n[PREFERENCES]\r\nLanguage=fr\r\n");
  EXPECT_EQ(StoredLanguage(win.dir.path().toStdString()), "fr") << "what the next start reads";

  // Back to automatic: kept as such, so the desktop decides again.
  WhenOpen automatic("Preferences", [](QDialog* box) {
    EXPECT_EQ(box->findChild<QComboBox*>("Language")->currentData().toString(), "fr");
    box->findChild<QComboBox*>("Language")->setCurrentIndex(0);
    box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  WhenOpen toldAgain("LanguageBox", [](QDialog* box) { box->accept(); });
  win.w->PreferencesCommand();
  ASSERT_TRUE(automatic.Answered());
  ASSERT_TRUE(toldAgain.Answered());
  EXPECT_EQ(ReadFile(win.dir.filePath("SPRNGZIB.INI")), ini + "\r\n[PREFERENCES]\r\nLanguage=auto\r\n");
  EXPECT_EQ(StoredLanguage(win.dir.path().toStdString()), "");
}

TEST(Language, TheFileDecidesAndAnUnknownValueFollowsTheDesktop) {
  for (const auto& [value, expected] :
       {std::pair{"de", "de"}, {"fr", "fr"}, {"en", "en"}, {"auto", ""}, {"klingon", ""}, {"", ""}}) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "zib_language_test.ini";
    WriteFile(QString::fromStdString(file.string()), QByteArray("[PREFERENCES]\nLanguage=") + value + "\n");
    EXPECT_EQ(LoadSettings(file, 1).language, expected) << value;
    std::filesystem::remove(file);
  }
}

}  // namespace
}  // namespace zib::test
