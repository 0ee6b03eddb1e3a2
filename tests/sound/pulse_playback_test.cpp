// Real sound through a real audio server: with_pulse.sh starts a private PulseAudio with a null
// sink, runs this, and checks from the server's side that our streams arrived and carried sound.
// Cue times go to the file named by ZIB_CUE_LOG so the script can measure the delay to the server.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "sound/qt_player.h"
#include "wav.h"

namespace zib::test {
namespace {

// Writes "label epoch-microseconds" for the script; the clock matches bash's EPOCHREALTIME.
void LogCue(const char* label) {
  const auto now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  if (const char* path = std::getenv("ZIB_CUE_LOG"))
    std::ofstream(path, std::ios::app) << label << ' ' << now.count() << '\n';
}

TEST(PulsePlayback, CuesReachTheServerAndANewCueCutsOffTheOld) {
  ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull()) << "no audio server reached";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.path());
  // Two rates, so the server's list of streams tells the two files apart.
  WriteTone(QDir(dir.path()).filePath("ZDOOR.WAV").toStdString(), 22050, 0.6, 440);  // cue 10
  WriteTone(QDir(dir.path()).filePath("ZBELL.WAV").toStdString(), 11025, 1.5, 660);  // cue 5

  QtSoundPlayer player;
  SoundCues cues(player);
  std::vector<QString> failed;
  player.SetFailureHandler([&](const QString& file, const QString&) { failed.push_back(file); });
  QElapsedTimer clock;
  std::map<QString, std::vector<std::pair<bool, qint64>>> changes;  // file -> (playing, us)
  QObject::connect(&player, &QtSoundPlayer::playingChanged, [&](const QString& file, bool playing) {
    changes[file].push_back({playing, clock.nsecsElapsed() / 1000});
  });
  auto playing = [&](const QString& file) { return !changes[file].empty() && changes[file].back().first; };
  auto lastChange = [&](const QString& file) { return changes[file].empty() ? -1 : changes[file].back().second; };

  // Choosing the set plays cue 10 while its file is still loading: the slowest path.
  clock.start();
  LogCue("cold");
  QElapsedTimer call;
  call.start();
  cues.Click(SoundOption::SoundEffects);
  const qint64 coldCallUs = call.nsecsElapsed() / 1000;
  ASSERT_TRUE(QTest::qWaitFor([&] { return playing("ZDOOR.WAV"); }, 2000));
  const qint64 coldPlayingUs = lastChange("ZDOOR.WAV");
  // It ends when the server has taken all of it, so it lasts about as long as the sound.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !playing("ZDOOR.WAV"); }, 5000));
  EXPECT_GE(lastChange("ZDOOR.WAV") - coldPlayingUs, 450'000);

  // A file that is missing does not stop the next cue.
  cues.PlayCue(1);
  QTest::qWait(100);
  EXPECT_EQ(failed, std::vector<QString>{"ZFALLIN.WAV"});

  // ZBELL.WAV was loaded when the set was chosen: the usual path of a cue.
  LogCue("warm");
  call.restart();
  const qint64 warmStart = clock.nsecsElapsed() / 1000;
  cues.PlayCue(5);
  const qint64 warmCallUs = call.nsecsElapsed() / 1000;
  ASSERT_TRUE(QTest::qWaitFor([&] { return playing("ZBELL.WAV"); }, 2000));
  const qint64 warmPlayingUs = lastChange("ZBELL.WAV") - warmStart;
  QTest::qWait(300);
  ASSERT_TRUE(playing("ZBELL.WAV"));

  LogCue("cut");
  const qint64 cutAt = clock.nsecsElapsed() / 1000;
  cues.PlayCue(10);  // cuts ZBELL.WAV off a second before its end
  ASSERT_TRUE(QTest::qWaitFor([&] { return !playing("ZBELL.WAV") && playing("ZDOOR.WAV"); }, 1000));
  EXPECT_LT(lastChange("ZBELL.WAV") - cutAt, 200'000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !playing("ZDOOR.WAV"); }, 5000));

  EXPECT_EQ(failed, std::vector<QString>{"ZFALLIN.WAV"});
  std::printf("PlayCue returned after %lld us (file still loading) and %lld us (loaded)\n",
              static_cast<long long>(coldCallUs), static_cast<long long>(warmCallUs));
  std::printf("effect reported playing after %lld us (file still loading) and %lld us (loaded)\n",
              static_cast<long long>(coldPlayingUs), static_cast<long long>(warmPlayingUs));
  QDir::setCurrent(saved);
}

}  // namespace
}  // namespace zib::test
