// The Qt player on a machine without an audio device: failures are reported once per file, later
// and never from inside a cue, and nothing stops the game. Also where bare names are looked for,
// and the menu's check marks.
#include "sound/qt_player.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "recording_player.h"
#include "sound/qt_menu.h"
#include "wav.h"

namespace zib::test {
namespace {

struct Failure {
  QString file;
  QString reason;
};

// Runs in a fresh working directory, put back afterwards.
class QtPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cwd.isValid() && beside.isValid());
    saved = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    player.SetFallbackDirectory(beside.path());
    player.SetFailureHandler([this](const QString& file, const QString& reason) {
      failures.push_back({file, reason});
    });
  }
  void TearDown() override { QDir::setCurrent(saved); }

  std::string InCwd(const char* name) const { return QDir(cwd.path()).filePath(name).toStdString(); }
  std::string Beside(const char* name) const { return QDir(beside.path()).filePath(name).toStdString(); }
  int Reports(const QString& file) const {
    return static_cast<int>(std::count_if(failures.begin(), failures.end(), [&](auto& f) { return f.file == file; }));
  }
  // A cue must come back at once and must not call the failure handler itself.
  void Cue(int n) {
    const size_t before = failures.size();
    QElapsedTimer timer;
    timer.start();
    cues.PlayCue(n);
    EXPECT_LT(timer.elapsed(), 100) << "cue " << n;
    EXPECT_EQ(failures.size(), before) << "cue " << n << " reported from inside PlayCue";
  }
  // Lets queued reports and background loads finish.
  void Settle(int ms = 300) { QTest::qWait(ms); }

  QTemporaryDir cwd, beside;
  QString saved;
  QtSoundPlayer player;
  SoundCues cues{player};
  std::vector<Failure> failures;
};

TEST_F(QtPlayer, FailuresAreReportedOncePerFileAndLaterCuesGoOn) {
  ASSERT_TRUE(QMediaDevices::audioOutputs().isEmpty())
      << "this test expects no audio server (PULSE_SERVER set to nowhere)";
  WriteTone(InCwd("ZBELL.WAV"), 22050, 0.1);                 // cue 5
  WriteJunk(InCwd("ZEXPL.WAV"));                             // cue 4
  WriteCutOffTone(InCwd("ZFLING.WAV"), 100);                 // cue 8: Qt would wait on it for ever
  ASSERT_EQ(::mkfifo(InCwd("ZEXIT.WAV").c_str(), 0600), 0);  // cue 9: and on this one's writer
  // Cue 1 and 3 (ZFALLIN.WAV) and cue 10 (ZDOOR.WAV) have no file.

  cues.SetOption(SoundOption::SoundEffects);  // loads the set in the background
  Settle();
  EXPECT_TRUE(failures.empty()) << "a file is reported only when a cue asks for it";
  WriteJunk(InCwd("ZSTDR.WAV"));  // cue 6, first loaded when the cue asks for it

  Cue(1);
  Settle();
  ASSERT_EQ(Reports("ZFALLIN.WAV"), 1);
  EXPECT_TRUE(failures[0].reason.contains(QDir::toNativeSeparators(cwd.path()))) << failures[0].reason.toStdString();
  EXPECT_TRUE(failures[0].reason.contains(QDir::toNativeSeparators(beside.path()))) << failures[0].reason.toStdString();
  Cue(3);  // same file, already reported
  Cue(1);

  Cue(5);  // a good file, but nowhere to play it
  Cue(5);
  Cue(4);  // its background load has failed by now: reported when a cue asks for it
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reports("ZEXPL.WAV") > 0; }, 3000));
  Cue(4);
  Cue(6);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reports("ZSTDR.WAV") > 0; }, 3000));
  Cue(6);
  Cue(10);
  Cue(4);
  Cue(8);
  Cue(9);
  Cue(8);
  Settle();

  EXPECT_EQ(Reports("ZFALLIN.WAV"), 1);
  EXPECT_EQ(Reports("ZBELL.WAV"), 1);
  EXPECT_EQ(Reports("ZEXPL.WAV"), 1);
  EXPECT_EQ(Reports("ZSTDR.WAV"), 1);
  EXPECT_EQ(Reports("ZDOOR.WAV"), 1);
  EXPECT_EQ(Reports("ZFLING.WAV"), 1);
  EXPECT_EQ(Reports("ZEXIT.WAV"), 1);
  ASSERT_EQ(failures.size(), 7u);
  for (const Failure& f : failures) {
    const std::string text = f.reason.toStdString();
    const char* expected = f.file == "ZBELL.WAV"                            ? "no audio output device"
                           : f.file == "ZEXPL.WAV" || f.file == "ZSTDR.WAV" ? "it is not a RIFF WAVE file."
                           : f.file == "ZFLING.WAV"
                               ? "it is cut off (its header promises 4454 bytes, the file holds 100)."
                           : f.file == "ZEXIT.WAV" ? "ZEXIT.WAV is a named pipe, not a file."
                                                   : "not in";
    EXPECT_NE(text.find(expected), std::string::npos) << f.file.toStdString() << ": " << text;
  }

  // The choice still works as before: beeps, and silence.
  cues.Click(SoundOption::Beeps);
  cues.PlayCue(7);
  cues.Click(SoundOption::Beeps);
  cues.PlayCue(7);
  Settle(50);
  EXPECT_EQ(failures.size(), 7u);
}

TEST_F(QtPlayer, LooksInTheWorkingDirectoryThenBesideTheProgram) {
  WriteTone(InCwd("ZBELL.WAV"), 22050, 0.05);
  WriteTone(Beside("ZBELL.WAV"), 22050, 0.05);
  WriteTone(Beside("ZEXIT.WAV"), 22050, 0.05);
  const QString here = QDir(cwd.path()).absolutePath(), there = QDir(beside.path()).absolutePath();
  EXPECT_EQ(player.Locate("ZBELL.WAV"), here + "/ZBELL.WAV");
  EXPECT_EQ(player.Locate("ZEXIT.WAV"), there + "/ZEXIT.WAV");
  EXPECT_EQ(player.Locate("ZDOOR.WAV"), QString());
  QDir(cwd.path()).mkdir("ZSTDR.WAV");  // a folder is not a sound file
  EXPECT_EQ(player.Locate("ZSTDR.WAV"), QString());

  cues.SetOption(SoundOption::SoundEffects);
  Cue(9);  // ZEXIT.WAV, found beside the program
  Settle();
  for (const Failure& f : failures) EXPECT_EQ(f.reason.indexOf("not in"), -1) << f.reason.toStdString();
}

TEST(QtSoundMenu, CheckMarksFollowTheOption) {
  RecordingPlayer player;
  SoundCues cues(player);
  QAction beeps("&Beeps"), effects("Sound &Effects"), comedic("&Comedic Sounds");
  auto marks = [&] { return std::vector<bool>{beeps.isChecked(), effects.isChecked(), comedic.isChecked()}; };

  BindSoundMenu(cues, &beeps, &effects, &comedic);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));

  effects.trigger();
  comedic.trigger();  // chosen while Sound Effects is checked
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(player.sounds, (std::vector<std::string>{"ZDOOR.WAV", "ZSHALL.WAV"}));

  comedic.trigger();  // the checked item: silence, no cue
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(player.sounds.size(), 2u);
  EXPECT_EQ(cues.Option(), SoundOption::None);

  cues.SetOption(SoundOption::SoundEffects);  // as the settings file does
  ShowSoundOption(cues, &beeps, &effects, &comedic);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace zib::test
