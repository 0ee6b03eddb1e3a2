// The cue table, PlayCue under each option, and the three sound items of the Options menu.
#include "sound/cues.h"

#include <gtest/gtest.h>

#include <set>

#include "recording_player.h"

namespace zib::test {
namespace {

using Sounds = std::vector<std::string>;
// These short names are used in the tables below and as the values of switch cases.
constexpr SoundOption kNone = SoundOption::None;
constexpr SoundOption kBeeps = SoundOption::Beeps;
constexpr SoundOption kEffects = SoundOption::SoundEffects;
constexpr SoundOption kComedic = SoundOption::ComedicSounds;

// What one cue sounds under an option chosen beforehand (the choice itself sounds nothing).
Sounds Sound(SoundOption option, int cue) {
  // A fresh player and cue set are made on each call, so no earlier choice or sound carries over;
  // the recording holds only what the cue sounded, because SetOption itself plays nothing.
  RecordingPlayer player;
  SoundCues cues(player);
  cues.SetOption(option);
  cues.PlayCue(cue);
  return player.sounds;
}

TEST(SoundCues, EachCuePlaysItsFileOfTheChosenSet) {
  // Written out a second time, so a slip in either copy shows.
  const struct {
    int cue;
    const char* soundEffect;
    const char* comedic;
  } table[] = {
      {0, "ZREDAL.WAV", "ZIDIOT.WAV"}, {1, "ZFALLIN.WAV", "ZHOLE.WAV"},    {2, "ZDOOR.WAV", "ZHAPJOY.WAV"},
      {3, "ZFALLIN.WAV", "ZHOLE.WAV"}, {4, "ZEXPL.WAV", "ZVIOL.WAV"},      {5, "ZBELL.WAV", "Z3DOHS.WAV"},
      {6, "ZSTDR.WAV", "ZOKLY.WAV"},   {7, "ZSPRTCTR.WAV", "ZWOOHOO.WAV"}, {8, "ZFLING.WAV", "ZBBLAF.WAV"},
      {9, "ZEXIT.WAV", "ZNYUK.WAV"},   {10, "ZDOOR.WAV", "ZSHALL.WAV"},    {11, "ZFLING.WAV", "ZFASC.WAV"},
  };
  for (const auto& row : table) {
    // Each row is checked under both file sets, and the message names the cue that failed.
    EXPECT_EQ(Sound(kEffects, row.cue), Sounds{row.soundEffect}) << "cue " << row.cue;
    EXPECT_EQ(Sound(kComedic, row.cue), Sounds{row.comedic}) << "cue " << row.cue;
  }
}

TEST(SoundCues, BeepsForEveryCueNumberAndFilesOnlyUpToCue11) {
  // Beeps and silence ignore the cue number, so 255 still beeps.
  for (int cue : {0, 5, 10, 11, 12, 13, 255}) {
    EXPECT_EQ(Sound(kBeeps, cue), Sounds{"beep"}) << "cue " << cue;
    EXPECT_EQ(Sound(kNone, cue), Sounds{}) << "cue " << cue;
  }
  // Numbers outside 0 to 11, including negative ones, sound no file in either set.
  for (int cue : {12, 13, 255, -1}) {
    EXPECT_EQ(Sound(kEffects, cue), Sounds{}) << "cue " << cue;
    EXPECT_EQ(Sound(kComedic, cue), Sounds{}) << "cue " << cue;
  }
}

TEST(SoundCues, SharedFiles) {
  for (SoundOption set : {kEffects, kComedic}) EXPECT_EQ(Sound(set, 1), Sound(set, 3));
  EXPECT_EQ(Sound(kEffects, 2), Sound(kEffects, 10));
  EXPECT_EQ(Sound(kEffects, 8), Sound(kEffects, 11));
  // The comedic set gives cues 2 and 10 different files, and also cues 8 and 11, so it has 11
  // distinct files while the Sound Effects set has 9.
  EXPECT_NE(Sound(kComedic, 2), Sound(kComedic, 10));
  EXPECT_NE(Sound(kComedic, 8), Sound(kComedic, 11));

  // Twenty distinct files in all, none in both sets.
  const std::vector<std::string> effects = SetFiles(kEffects), comedic = SetFiles(kComedic);
  // The union has 9 + 11 = 20 names only if no file is in both lists.
  std::set<std::string> all(effects.begin(), effects.end());
  all.insert(comedic.begin(), comedic.end());
  EXPECT_EQ(effects.size(), 9u);
  EXPECT_EQ(comedic.size(), 11u);
  EXPECT_EQ(all.size(), 20u);
  // Beeps and silence have no files, so there is nothing to prepare for them.
  EXPECT_TRUE(SetFiles(kBeeps).empty());
  EXPECT_TRUE(SetFiles(kNone).empty());
}

TEST(SoundCues, MenuCommands) {
  const struct {
    SoundOption before;
    SoundOption clicked;
    SoundOption after;
    Sounds sounds;
  } cases[] = {
      // Another item: it becomes the only one checked and cue 10 sounds the new choice.
      {kNone, kBeeps, kBeeps, {"beep"}},
      {kNone, kEffects, kEffects, {"ZDOOR.WAV"}},
      {kNone, kComedic, kComedic, {"ZSHALL.WAV"}},
      {kBeeps, kEffects, kEffects, {"ZDOOR.WAV"}},
      {kBeeps, kComedic, kComedic, {"ZSHALL.WAV"}},
      {kEffects, kBeeps, kBeeps, {"beep"}},
      {kEffects, kComedic, kComedic, {"ZSHALL.WAV"}},
      {kComedic, kBeeps, kBeeps, {"beep"}},
      {kComedic, kEffects, kEffects, {"ZDOOR.WAV"}},
      // The checked item: unchecked, silence, no cue.
      {kBeeps, kBeeps, kNone, {}},
      {kEffects, kEffects, kNone, {}},
      {kComedic, kComedic, kNone, {}},
  };
  for (const auto& c : cases) {
    RecordingPlayer player;
    SoundCues cues(player);
    cues.SetOption(c.before);
    // No row clicks kNone; its case makes no call and only keeps the switch complete.
    switch (c.clicked) {
      case kBeeps: cues.Click(SoundOption::Beeps); break;
      case kEffects: cues.Click(SoundOption::SoundEffects); break;
      case kComedic: cues.Click(SoundOption::ComedicSounds); break;
      case kNone: break;
    }
    // The label shows the options as their integer values.
    const std::string label = "from " + std::to_string(int(c.before)) + " click " + std::to_string(int(c.clicked));
    EXPECT_EQ(player.sounds, c.sounds) << label;
    EXPECT_EQ(cues.Option(), c.after) << label;
    // Exactly one item is checked, or none when the result is kNone.
    for (SoundOption item : {kBeeps, kEffects, kComedic}) EXPECT_EQ(cues.Checked(item), item == c.after) << label;
    // Whatever is checked now rules the next cue.
    player.sounds.clear();
    // Cue 5 is compared with a fresh player under the resulting option, so a stale internal choice
    // would show up here.
    cues.PlayCue(5);
    EXPECT_EQ(player.sounds, Sound(c.after, 5)) << label;
  }
}

TEST(SoundCues, StartsWithBeepsAndTakesTheSettingsNumber) {
  RecordingPlayer player;
  SoundCues cues(player);
  EXPECT_EQ(cues.Option(), kBeeps);
  EXPECT_TRUE(cues.Checked(kBeeps));
  EXPECT_FALSE(cues.Checked(kNone));

  const struct {
    int stored;
    SoundOption option;
  } numbers[] = {{0, kNone}, {1, kBeeps}, {2, kEffects}, {3, kComedic}, {4, kNone}, {7, kNone}, {-1, kNone}};
  for (const auto& n : numbers) {
    cues.SetOption(SoundOptionFromNumber(n.stored));
    EXPECT_EQ(cues.Option(), n.option) << n.stored;
    // The integer value equals the stored number for 0 to 3 and is 0 otherwise; for example,
    // stored 7 gives kNone and so 0.
    EXPECT_EQ(static_cast<int>(cues.Option()), n.option == kNone ? 0 : n.stored) << n.stored;
  }
  EXPECT_TRUE(player.sounds.empty());  // restoring the choice is silent
}

TEST(SoundCues, ChoosingASetLetsThePlayerLoadItsFiles) {
  RecordingPlayer player;
  SoundCues cues(player);
  cues.Click(SoundOption::ComedicSounds);
  // A single Prepare call carries the whole comedic list; the click also plays cue 10 (ZSHALL.WAV)
  // as the new choice.
  ASSERT_EQ(player.prepared.size(), 1u);
  EXPECT_EQ(player.prepared[0], SetFiles(kComedic));
  EXPECT_EQ(player.sounds, Sounds{"ZSHALL.WAV"});
  // The first click switches to beeps, and the second unchecks beeps, leaving silence; neither one
  // prepares anything.
  cues.Click(SoundOption::Beeps);  // nothing to load for beeps or silence
  cues.Click(SoundOption::Beeps);
  EXPECT_EQ(player.prepared.size(), 1u);
}

}  // namespace
}  // namespace zib::test
