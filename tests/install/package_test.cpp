// The Debian package of this build, made once with cpack before these tests (see CMakeLists.txt):
// its name, its control fields, every file a player and a desktop need, and lintian's verdict.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sound/cues.h"

namespace zib::test {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr
};

Result Shell(const std::string& cmd) {
  Result r;
  if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The value of a control field ("Depends: a, b" gives "a, b"); empty when missing.
std::string Field(const std::string& control, const std::string& name) {
  std::smatch m;
  if (std::regex_search(control, m, std::regex("\\n " + name + ": ([^\\n]*)"))) return m[1];
  return {};
}

// The package the test "package_made" made with cpack for every test here.
class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(PACKAGE_DIR, ec))
      if (entry.path().extension() == ".deb") {
        ASSERT_TRUE(deb_.empty()) << "two packages in " << PACKAGE_DIR;
        deb_ = entry.path();
      }
    ASSERT_FALSE(deb_.empty()) << "no package in " << PACKAGE_DIR << " (ctest runs package_made first)";
  }
  const fs::path& deb() const { return deb_; }

 private:
  fs::path deb_;
};

TEST_F(Package, NameAndControlFieldsWithDependenciesFromTheLibraries) {
  const std::string arch = Trimmed(Shell("dpkg --print-architecture").output);
  EXPECT_EQ(deb().filename().string(), std::string("sprungzib_") + PROJECT_VERSION + "_" + arch + ".deb");

  const Result info = Shell("dpkg-deb -I " + Quote(deb()));
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_EQ(Field(info.output, "Package"), "sprungzib");
  EXPECT_EQ(Field(info.output, "Version"), PROJECT_VERSION);
  EXPECT_EQ(Field(info.output, "Architecture"), arch);
  EXPECT_EQ(Field(info.output, "Section"), "games");
  EXPECT_NE(Field(info.output, "Maintainer"), "");
  EXPECT_NE(Field(info.output, "Description"), "");
  // dpkg-shlibdeps names each library's package with the lowest version this build needs.
  const std::string depends = Field(info.output, "Depends");
  for (const char* lib :
       {"libc6", "libstdc\\+\\+6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6"})
    EXPECT_TRUE(std::regex_search(depends, std::regex(std::string("(^|, )") + lib + " \\(>= [^)]+\\)")))
        << lib << " in: " << depends;
  EXPECT_NE(Field(info.output, "Recommends").find("qt6-wayland"), std::string::npos) << info.output;
  // Nothing to run at install or removal: no library of the package is in the linker's path.
  for (const char* script : {"preinst", "postinst", "prerm", "postrm"})
    EXPECT_FALSE(
        std::regex_search(info.output, std::regex(std::string("\\n +[0-9]+ bytes, +[0-9]+ lines +\\*? *") + script)))
        << script << " in: " << info.output;
}

TEST_F(Package, HoldsTheGameTheToolTheirDataAndWhatADesktopNeeds) {
  const Result listing = Shell("dpkg-deb -c " + Quote(deb()));
  ASSERT_EQ(listing.status, 0) << listing.output;
  std::set<std::string> files;  // everything but folders
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    // "-rwxr-xr-x root/root  12345 2026-12-13 12:00 ./usr/games/zibtool"
    std::istringstream fields(line);
    std::string mode, owner, size, date, time, path;
    fields >> mode >> owner >> size >> date >> time >> path;
    EXPECT_EQ(owner, "root/root") << line;
    EXPECT_TRUE(path.starts_with("./usr/")) << line;  // nothing outside /usr, no configuration files
    if (mode[0] != 'd') files.insert(path.substr(1));
    if (path.starts_with("./usr/games/") && mode[0] != 'd') {
      EXPECT_EQ(mode, "-rwxr-xr-x") << line;
    }
  }
  const std::string app = "io.github.sprungzib.SprungZib";
  std::set<std::string> wanted = {"/usr/games/sprungzib",
                                  "/usr/games/zibtool",
                                  "/usr/lib/games/sprungzib/sprungzib",
                                  "/usr/lib/games/sprungzib/libzibsound.so",
                                  "/usr/lib/games/sprungzib/SPRNGZIB.BRD",
                                  "/usr/lib/games/sprungzib/SPRNGZIB.TTL",
                                  "/usr/lib/games/sprungzib/solutions.txt",
                                  "/usr/lib/games/sprungzib/SPRNGZIB.HLP",
                                  "/usr/lib/games/sprungzib/SPRNGZIB.de.HLP",  // the editor's topic translated
                                  "/usr/lib/games/sprungzib/SPRNGZIB.fr.HLP",
                                  "/usr/share/applications/" + app + ".desktop",
                                  "/usr/share/metainfo/" + app + ".metainfo.xml",
                                  "/usr/share/icons/hicolor/scalable/apps/" + app + ".svg",
                                  "/usr/share/man/man6/sprungzib.6.gz",
                                  "/usr/share/man/man6/zibtool.6.gz",
                                  "/usr/share/doc/sprungzib/copyright",
                                  "/usr/share/doc/sprungzib/changelog.gz"};
  for (const char* size : {"16", "32", "48", "64", "128", "256"})
    wanted.insert(std::string("/usr/share/icons/hicolor/") + size + "x" + size + "/apps/" + app + ".png");
  for (const CueFiles& cue : kCueFiles) {
    wanted.insert("/usr/lib/games/sprungzib/" + std::string(cue.soundEffect));  // a sound may serve two cues
    wanted.insert("/usr/lib/games/sprungzib/" + std::string(cue.comedic));
  }
  EXPECT_EQ(files, wanted) << listing.output;  // and nothing else

  // The copyright file is in Debian's machine-readable format, its licence the one the
  // AppStream metadata states.
  const Result copyright =
      Shell("dpkg-deb --fsys-tarfile " + Quote(deb()) + " | tar -xOf - ./usr/share/doc/sprungzib/copyright");
  EXPECT_NE(copyright.output.find("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
            std::string::npos);
  EXPECT_NE(copyright.output.find("License: GPL-3+"), std::string::npos);
  EXPECT_NE(copyright.output.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
}

// lintian's warnings and notes (its "info" tags) that remain, each for a reason of its own (a tag,
// or a tag for one file); an error, or a warning or note not in this list, fails: the hardening of
// the build among them.
const std::set<std::string> kExplainedTags = {
    // solutions.txt is no documentation: the game reads it for Move > Show Solution.
    "package-contains-documentation-outside-usr-share-doc",
    // The words are spelt whole in the sources: the compiler stores the literal of "belongs to
    // another user" in pieces, and lintian reads one piece as a word.
    "spelling-error-in-binary",
    // The sound module is built fortified like the rest, but its copies and reads all have sizes
    // known only at run time, which leave nothing for the checked calls to check.
    "hardening-no-fortify-functions [usr/lib/games/sprungzib/libzibsound.so]",
};

TEST_F(Package, LintianFindsNoErrorAndOnlyExplainedWarnings) {
  const Result lint = Shell("lintian --display-info --no-tag-display-limit " + Quote(deb()));
  ASSERT_NE(lint.status, 127) << "lintian is missing (scripts/deps installs it)";
  std::istringstream lines(lint.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("^([EWI]): sprungzib[^:]*: ([^ ]+)(.*)$"))) continue;
    if (m[1] == "E")
      ADD_FAILURE() << line;
    else
      EXPECT_TRUE(kExplainedTags.count(m[2]) + kExplainedTags.count(m.str(2) + m.str(3)) > 0) << line;
  }
  EXPECT_EQ(lint.status, 0) << lint.output;  // lintian fails on an error of its own, too
}

}  // namespace
}  // namespace zib::test
