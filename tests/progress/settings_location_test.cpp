// Where the settings file lives when the program's folder can or cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "progress/settings.h"

namespace zib {
namespace {

namespace fs = std::filesystem;

struct Dirs {
  Dirs() {
    root = fs::temp_directory_path() / ("zib-loc-" + std::to_string(::getpid()));
    fs::create_directories(root / "prog");
    fs::create_directories(root / "config");
  }
  ~Dirs() { fs::remove_all(root); }
  fs::path root;
};

TEST(SettingsLocation, ProgramFolderFirstUserFolderWhenItIsReadOnly) {
  Dirs d;
  const fs::path beside = d.root / "prog" / "SPRNGZIB.INI";
  const fs::path own = d.root / "config" / "SPRNGZIB.INI";
  auto where = ChooseSettingsLocation(d.root / "prog", d.root / "config", true);
  EXPECT_EQ(where.load, beside);
  EXPECT_EQ(where.save, beside);
  where = ChooseSettingsLocation(d.root / "prog", d.root / "config", false);
  EXPECT_EQ(where.load, beside);  // nothing of the player's yet: a file beside the program seeds it
  EXPECT_EQ(where.save, own);
  std::ofstream(own) << "[GAME]\n";
  where = ChooseSettingsLocation(d.root / "prog", d.root / "config", false);
  EXPECT_EQ(where.load, own);
  EXPECT_EQ(where.save, own);
}

TEST(SettingsLocation, WritableIsTriedNotGuessed) {
  Dirs d;
  EXPECT_TRUE(DirectoryWritable(d.root / "prog"));
  EXPECT_TRUE(fs::is_empty(d.root / "prog"));  // the probe leaves nothing behind
  EXPECT_FALSE(DirectoryWritable(d.root / "missing"));
  std::ofstream(d.root / "file") << "x";
  EXPECT_FALSE(DirectoryWritable(d.root / "file"));
}

TEST(SettingsLocation, UserFolderFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/cfg", 1);
  EXPECT_EQ(UserConfigDirectory(), fs::path("/somewhere/cfg/sprungzib"));
  setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(UserConfigDirectory(), fs::path("/home/player/.config/sprungzib"));
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace zib
