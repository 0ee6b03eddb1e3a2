// What the player sees when something is missing or damaged while the game runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <functional>

#include "progress/settings.h"
#include "shell/help_viewer.h"
#include "sound/wav.h"
#include "window_fixture.h"

namespace zib::test {
namespace {

void Overwrite(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

void ReplaceByPipe(const QString& path) {
  QFile::remove(path);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// A pipe would wait for a writer for ever, and /dev/zero would be read until memory runs out.
TEST(AtStart, ABoardFileThatIsNotAFileIsRefusedInWords) {
  const struct {
    std::function<void(const QString&)> put;
    const char* says;
  } cases[] = {
      {[](const QString& p) { ReplaceByPipe(p); }, "is a named pipe, not a file."},
      {[](const QString& p) {
         QFile::remove(p);
         QFile::link("/dev/zero", p);
       },
       "is a device, not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    Window win({MakeLevel({"Z"})}, true, [&](const QString& dir) { c.put(dir + "/SPRNGZIB.BRD"); });
    EXPECT_FALSE(win.created);
    EXPECT_EQ(win.fatals, QStringList{"Fatal Error #005.\nCannot read the board file " +
                                      win.dir.filePath("SPRNGZIB.BRD") + ": " + c.says});
  }
}

TEST(WhileRunning, BoardFileDamagedOrGoneEndsTheGameAtTheNextLoad) {
  const QByteArray damagedLevel = [] {
    StoredLevel good = MakeLevel({"Z"});
    good.record.LevelNumber = 1;
    StoredLevel bad = MakeLevel({"Z"});
    bad.record.LevelNumber = 2;
    bad.record.ViewRow = 9;
    const auto bytes = WriteBoardFile({good, bad});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  }();
  const struct {
    const char* name;
    std::function<void(const QString&)> spoil;
    const char* says;
  } cases[] = {
      {"replaced by a damaged level", [&](const QString& p) { Overwrite(p, damagedLevel); },
       "Level 2 is damaged: ViewRow 9"},
      {"cut short", [](const QString& p) { Overwrite(p, QByteArray("\x06\x00", 2)); },
       "ends inside its table of levels"},
      {"deleted", [](const QString& p) { QFile::remove(p); }, "SPRNGZIB.BRD: no such file or directory."},
      {"replaced by a folder",
       [](const QString& p) {
         QFile::remove(p);
         QDir().mkdir(p);
       },
       "SPRNGZIB.BRD: is a directory."},
      {"replaced by a pipe", [](const QString& p) { ReplaceByPipe(p); }, "SPRNGZIB.BRD: is a named pipe, not a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window win({MakeLevel({"Z."}), MakeLevel({"Z."}), MakeLevel({"Z."})});
    ASSERT_TRUE(win.created);
    win.w->game().HighestLevel = 3;  // as if the player had got there
    win.w->game().LevelNumber = 2;
    win.Tap(Qt::Key_Right);  // play goes on from memory...
    c.spoil(win.dir.filePath("SPRNGZIB.BRD"));
    win.Tap(Qt::Key_Right);
    EXPECT_TRUE(win.fatals.isEmpty());
    win.Tap(Qt::Key_R);  // ...until the level must be read again
    ASSERT_EQ(win.fatals.size(), 1);
    EXPECT_TRUE(win.fatals[0].startsWith("Fatal Error #005.\n")) << win.fatals[0].toStdString();
    EXPECT_TRUE(win.fatals[0].contains(c.says)) << win.fatals[0].toStdString();
    // The progress is kept for when the board file is mended.
    const Settings saved = LoadSettings(win.dir.filePath("SPRNGZIB.INI").toStdString(), 3);
    EXPECT_EQ(saved.LevelNumber, 2);
    EXPECT_EQ(saved.HighestLevel, 3);
  }
}

// A pipe would wait for a writer for ever, and a huge file would freeze the game while it is laid out.
TEST(WhileRunning, MissingHelpFileIsSaidInWords) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("folder.HLP");
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.HLP")).constData(), 0600), 0);
  Overwrite(dir.filePath("huge.HLP"), "<p>" + QByteArray(MaxHelpFileBytes, 'x') + "</p>");
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"SPRNGZIB.HLP", "cannot be found"},
      {"folder.HLP", "cannot be read: is a directory"},
      {"pipe.HLP", "cannot be read: is a named pipe, not a file"},
      {"huge.HLP", "cannot be read: is larger than 262144 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HelpViewer help(QFile::encodeName(dir.filePath(c.name)).toStdString());
    help.Open(105);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.browser()->toPlainText().contains("No help available"));
    EXPECT_TRUE(help.browser()->toPlainText().contains(c.says)) << help.browser()->toPlainText().toStdString();
  }
}

// Follows a link of the help window as a player does with the keyboard: Tab until it is
// selected, then Enter.
void FollowLink(QTextBrowser* browser, const QString& href) {
  for (int i = 0; i < 10; ++i) {
    QTest::keyClick(browser, Qt::Key_Tab);
    if (browser->textCursor().charFormat().anchorHref() == href) {
      QTest::keyClick(browser, Qt::Key_Return);
      return;
    }
  }
  ADD_FAILURE() << "no link to " << href.toStdString();
}

class UrlCatcher : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& url) { urls << url; }

 public:
  QList<QUrl> urls;
};

TEST(Help, LinksNeverLeaveTheHelpFileAndWebLinksGoToTheBrowser) {
  QTemporaryDir dir;
  Overwrite(dir.filePath("secret.txt"), "the player's secret");
  Overwrite(dir.filePath("other.html"), "<p>another page</p>");
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.png")).constData(), 0600), 0);
  QImage(4, 4, QImage::Format_RGB32).save(dir.filePath("beside.png"));
  QTemporaryDir elsewhere;
  QImage(4, 4, QImage::Format_RGB32).save(elsewhere.filePath("outside.png"));
  Overwrite(dir.filePath("SPRNGZIB.HLP"),
            ("<a name=\"101\"></a><h1>Contents</h1><p><a href=\"" +
             QUrl::fromLocalFile(dir.filePath("secret.txt")).toString() +
             "\">local file</a> <a href=\"other.html\">other page</a> <a href=\"https://example.org/zib\">web</a> "
             "<a href=\"#105\">how to play</a></p><img src=\"pipe.png\"><img src=\"beside.png\"><img src=\"" +
             QUrl::fromLocalFile(elsewhere.filePath("outside.png")).toString() + "\">" +
             QString("<p>.</p>").repeated(100) + "<a name=\"105\"></a><h1>How To Play</h1>")
                .toUtf8());
  UrlCatcher desktop;
  QDesktopServices::setUrlHandler("https", &desktop, "Open");

  HelpViewer help(QFile::encodeName(dir.filePath("SPRNGZIB.HLP")).toStdString());
  help.Open(101);  // a pipe among its pictures would have blocked here
  QTextBrowser* browser = help.browser();
  const auto picture = [&](const QUrl& url) {  // as loaded, or already decoded by the layout
    const QVariant v = browser->document()->resource(QTextDocument::ImageResource, url);
    return v.userType() == QMetaType::QByteArray ? QImage::fromData(v.toByteArray()) : v.value<QImage>();
  };
  EXPECT_FALSE(picture(QUrl("beside.png")).isNull());
  EXPECT_TRUE(picture(QUrl::fromLocalFile(elsewhere.filePath("outside.png"))).isNull());

  for (const QString& href : {QUrl::fromLocalFile(dir.filePath("secret.txt")).toString(), QString("other.html")}) {
    SCOPED_TRACE(href.toStdString());
    FollowLink(browser, href);
    EXPECT_TRUE(browser->toPlainText().contains("Contents")) << browser->toPlainText().toStdString();
    help.Open(105);  // as F1 or the Help menu does
    EXPECT_TRUE(browser->toPlainText().contains("How To Play")) << browser->toPlainText().toStdString();
  }
  EXPECT_FALSE(browser->toPlainText().contains("secret"));
  FollowLink(browser, "https://example.org/zib");
  EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl("https://example.org/zib")});
  EXPECT_TRUE(browser->toPlainText().contains("Contents"));
  QDesktopServices::unsetUrlHandler("https");

  // A topic of its own is still a link that works.
  browser->verticalScrollBar()->setValue(0);
  FollowLink(browser, "#105");
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
}

TEST(WhileRunning, MissingSoundIsReportedOnceAndPlayGoesOn) {
  Window win({MakeLevel({"Z.#"})});
  ASSERT_TRUE(win.created);
  win.Find<QAction>("mnuSoundEffects")->trigger();    // cue 10: ZDOOR.WAV, which is not there
  for (int i = 0; i < 3; ++i) win.Tap(Qt::Key_Left);  // cue 5 three times: ZBELL.WAV, not there either
  QTest::qWait(100);
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  ASSERT_EQ(win.errors.size(), 2) << win.errors.join(" | ").toStdString();
  EXPECT_TRUE(win.errors[0].startsWith("Cannot play ZDOOR.WAV")) << win.errors[0].toStdString();
  EXPECT_TRUE(win.errors[1].startsWith("Cannot play ZBELL.WAV")) << win.errors[1].toStdString();
}

// Qt's sample cache waits for ever on a WAV whose header promises more than the file holds, and
// then the program could not end: such files are refused like missing ones, and the game ends.
TEST(WhileRunning, CutOffSoundsAreReportedOnceAndTheGameStillEnds) {
  auto win = std::make_unique<Window>(std::vector<StoredLevel>{MakeLevel({"Z.#"})}, true, [](const QString& dir) {
    WriteCutOffTone((dir + "/ZDOOR.WAV").toStdString(), 8);     // cue 10: the first 8 bytes only
    WriteCutOffTone((dir + "/ZBELL.WAV").toStdString(), 100);   // cue 5: the header and a little sound
    WriteTone((dir + "/ZEXPL.WAV").toStdString(), 22050, 0.1);  // a good one, loaded beside them
  });
  ASSERT_TRUE(win->created);
  win->Find<QAction>("mnuSoundEffects")->trigger();
  win->Tap(Qt::Key_Left);
  win->Tap(Qt::Key_Left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return win->errors.size() >= 2; }, 5000)) << win->errors.join(" | ").toStdString();
  EXPECT_EQ(
      win->errors,
      (QStringList{"Cannot play ZDOOR.WAV: it is cut off (its header promises 4454 bytes, the file holds 8).",
                   "Cannot play ZBELL.WAV: it is cut off (its header promises 4454 bytes, the file holds 100)."}));
  EXPECT_TRUE(win->w->close());
  win.reset();  // hung here, in the sample cache, before such files were refused
}

TEST(WhileRunning, MissingSoundModuleMeansSilenceWithOneReportPerFile) {
  Window win({MakeLevel({"Z.#"})}, true, {},
             [](MainWindow::Options& o) { o.soundModule = "/nonexistent/libzibsound.so"; });
  ASSERT_TRUE(win.created);
  win.Find<QAction>("mnuSoundEffects")->trigger();
  win.Tap(Qt::Key_Left);
  win.Tap(Qt::Key_Left);
  win.Tap(Qt::Key_Right);
  EXPECT_EQ(win.Zib(), std::make_pair(1, 2));
  ASSERT_EQ(win.errors.size(), 2) << win.errors.join(" | ").toStdString();
  EXPECT_TRUE(win.errors[0].startsWith("Cannot play ZDOOR.WAV: the sound module /nonexistent/libzibsound.so"))
      << win.errors[0].toStdString();
  EXPECT_TRUE(win.errors[1].startsWith("Cannot play ZBELL.WAV")) << win.errors[1].toStdString();
}

}  // namespace
}  // namespace zib::test

#include "failures_test.moc"
