// Where the settings file lives when the program's folder can or cannot be written, and that it
// never lives where another user could put a file or a link of their choosing.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "progress/settings.h"
#include "temp_dir.h"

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

// Someone else: the owner Debian gives files of no one.
constexpr uid_t kOther = 65534;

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
  EXPECT_EQ(where.whyNoSave, "");
}

// A settings folder that cannot be made (a file stands in its way) is known at start: nowhere
// to save, said once, instead of a failed save at every completed level.
TEST(SettingsLocation, AFolderThatCannotBeMadeIsNowhereToSave) {
  Dirs d;
  std::ofstream(d.root / "config" / "xdg") << "a file, not a folder";
  for (const fs::path& config : {d.root / "config" / "xdg" / "sprungzib", d.root / "config" / "xdg"}) {
    SCOPED_TRACE(config);
    const auto where = ChooseSettingsLocation(d.root / "prog", config, false);
    EXPECT_EQ(where.save, fs::path());
    EXPECT_EQ(where.whyNoSave, (d.root / "config" / "xdg").string() + " is not a folder");
  }
  EXPECT_EQ(ChooseSettingsLocation(d.root / "prog", d.root / "config" / "new" / "sprungzib", false).save,
            d.root / "config" / "new" / "sprungzib" / "SPRNGZIB.INI")
      << "a folder not made yet is made at the first save";
}

TEST(SettingsLocation, WritableIsTriedNotGuessed) {
  Dirs d;
  EXPECT_TRUE(DirectoryWritable(d.root / "prog"));
  EXPECT_TRUE(fs::is_empty(d.root / "prog"));  // the probe leaves nothing behind
  EXPECT_FALSE(DirectoryWritable(d.root / "missing"));
  std::ofstream(d.root / "file") << "x";
  EXPECT_FALSE(DirectoryWritable(d.root / "file"));
}

// A packaged game lives below /usr; root may write there, but must not leave files there that
// the package manager does not know.
TEST(SettingsLocation, SystemWideInstallsAreTheFoldersBelowUsrAndOpt) {
  const struct {
    const char* dir;
    bool systemWide;
  } cases[] = {
      {"/usr/lib/sprungzib", true},
      {"/usr/local/lib/sprungzib", true},
      {"/opt/sprungzib", true},
      {"/usr/lib/../../home/a/zib", false},
      {"/usrlocal/sprungzib", false},
      {"/home/a/usr/lib/sprungzib", false},
      {"/", false},
      {"/usr", true},
  };
  for (const auto& c : cases) EXPECT_EQ(InstalledSystemWide(c.dir), c.systemWide) << c.dir;
  Dirs d;
  EXPECT_FALSE(InstalledSystemWide(d.root / "prog"));
  // A link from a player's folder into /usr is judged by where it leads.
  fs::create_directory_symlink("/usr/lib", d.root / "link");
  EXPECT_TRUE(InstalledSystemWide(d.root / "link" / "sprungzib"));
}

TEST(SettingsLocation, UserFolderFollowsXdgConfigHomeThenHomeThenThePasswordDatabase) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/cfg", 1);
  EXPECT_EQ(UserConfigDirectory(), fs::path("/somewhere/cfg/sprungzib"));
  setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(UserConfigDirectory(), fs::path("/home/player/.config/sprungzib"));
  // Without HOME, not a folder that anyone may write (such as /tmp), but the player's own.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  const passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(UserConfigDirectory(), fs::path(pw->pw_dir) / ".config" / "sprungzib");
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

// Each folder the settings might go to, and why it is refused (empty: it is used).
TEST(SettingsLocation, NeverAFolderOthersCanWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "making folders of another user takes root";
  Dirs d;
  const fs::path r = d.root;
  fs::create_directories(r / "open");
  fs::permissions(r / "open", fs::perms(0777));
  fs::create_directories(r / "sticky");
  fs::permissions(r / "sticky", fs::perms(01777));
  fs::create_directories(r / "theirs");
  ASSERT_EQ(::chown((r / "theirs").c_str(), kOther, kOther), 0);
  fs::create_directories(r / "real");
  fs::create_directory_symlink(r / "real", r / "their-link");
  ASSERT_EQ(::lchown((r / "their-link").c_str(), kOther, kOther), 0);
  fs::create_directory_symlink(r / "real", r / "my-link");
  const struct {
    fs::path config;
    std::string why;
  } cases[] = {
      {r / "config" / "sprungzib", ""},
      {r / "sticky" / "sprungzib", ""},  // like /tmp: others cannot touch what is ours in it
      {r / "my-link" / "sprungzib", ""},
      {r / "open" / "sprungzib", "the folder " + (r / "open").string() + " can be written by other users"},
      {r / "sticky", "the folder " + (r / "sticky").string() + " can be written by other users"},
      {r / "theirs" / "sprungzib", "the folder " + (r / "theirs").string() + " belongs to another user"},
      {r / "their-link" / "sprungzib", "the link " + (r / "their-link").string() + " belongs to another user"},
      {fs::path(), "there is no home folder to keep it in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    const SettingsLocation where = ChooseSettingsLocation(r / "prog", c.config, false);
    EXPECT_EQ(where.whyNoSave, c.why);
    EXPECT_EQ(where.save, c.why.empty() ? c.config / "SPRNGZIB.INI" : fs::path());
  }
  // A program folder that others can write is no home for the settings either.
  fs::permissions(r / "prog", fs::perms(0777));
  EXPECT_EQ(ChooseSettingsLocation(r / "prog", r / "config", true).save, r / "config" / "SPRNGZIB.INI");
}

TEST(SaveSettings, MakesAMissingFolderForThePlayerAlone) {
  test::TempDir dir;
  const mode_t umask = ::umask(0);
  SaveSettings(dir.path / "a" / "b" / "SPRNGZIB.INI", 2, 2, 1, 0, 0);
  ::umask(umask);
  EXPECT_EQ(fs::status(dir.path / "a").permissions(), fs::perms(0700));
  EXPECT_EQ(fs::status(dir.path / "a" / "b").permissions(), fs::perms(0700));
  EXPECT_EQ(LoadSettings(dir.path / "a" / "b" / "SPRNGZIB.INI", 20).LevelNumber, 2);
}

// Another user's link could make the game read or rewrite a file of the player's.
TEST(SettingsFile, ALinkOfAnotherUserIsNeitherReadNorWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "making a link of another user takes root";
  test::TempDir dir;
  const fs::path mine = dir.path / "precious.txt";
  test::WriteText(mine, "[GAME]\nSounds=3\n");
  const fs::path link = SettingsPath(dir.path);
  fs::create_symlink(mine, link);
  ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
  const Settings s = LoadSettings(link, 20);
  EXPECT_EQ(s.unreadable, "is a link that belongs to another user");
  EXPECT_EQ(s.Sounds, 0);
  try {
    SaveSettings(link, 2, 2, 1, 0, 0);
    ADD_FAILURE() << "written through the link";
  } catch (const FileWriteError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to write to " + link.string() + ": is a link that belongs to another user");
  }
  EXPECT_EQ(test::ReadText(mine), "[GAME]\nSounds=3\n");
  // The player's own link is followed, as always.
  ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
  EXPECT_EQ(LoadSettings(link, 20).Sounds, 3);
}

}  // namespace
}  // namespace zib
