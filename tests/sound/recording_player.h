// A sound player that only writes down what it was asked to sound.
#pragma once

#include <string>
#include <vector>

#include "sound/cues.h"

namespace zib::test {

struct RecordingPlayer : SoundPlayer {
  void Beep() override { sounds.push_back("beep"); }
  void PlayWav(const std::string& fileName) override { sounds.push_back(fileName); }
  void Prepare(const std::vector<std::string>& fileNames) override { prepared.push_back(fileNames); }

  std::vector<std::string> sounds;  // "beep" or a file name, in order
  std::vector<std::vector<std::string>> prepared;
};

}  // namespace zib::test
