// The shipped levels: the built board file matches the texts, every level is well-formed, every
// stored solution completes its level in the engine, and text and file convert both ways unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../engine/fixture.h"
#include "level/board_file.h"
#include "level/board_read.h"
#include "level/board_writer.h"
#include "level_text.h"
#include "rules/key_alphabet.h"

namespace zib::test {
namespace {

struct ToolRun {
  std::string out;
  int status = -1;
};

// The tool's output and errors together; `redirect` may send the output elsewhere, `before` runs
// in the same shell first.
ToolRun Tool(const std::string& args, const std::string& redirect = "2>&1", const std::string& before = "") {
  // The time limit only keeps a tool that hangs from hanging the test run.
  FILE* pipe = popen((before + "timeout 120 " + std::string(ZIBTOOL) + " " + args + " " + redirect).c_str(), "r");
  ToolRun run;
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) run.out += static_cast<char>(ch);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

struct TempDir {
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("zibshipped-" + std::to_string(::getpid()));
};

const std::string kBoardFile = ZIB_BOARD_FILE;
const std::string kLevelsDir = ZIB_LEVELS_DIR;

TEST(ShippedLevels, TheBoardFileIsBuiltFromTheTexts) {
  const CompiledLevels compiled = CompileLevelDir(kLevelsDir);
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors.front();
  EXPECT_GE(compiled.levels.size(), 30u);
  EXPECT_EQ(WriteBoardFile(compiled.levels), ReadWholeFile(kBoardFile));
}

TEST(ShippedLevels, CheckFindsNoFault) {
  const ToolRun run = Tool("check " + kBoardFile);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("all levels are well-formed"), std::string::npos) << run.out;
}

TEST(ShippedLevels, DecompileThenBuildGivesTheSameBytes) {
  TempDir dir;
  const auto texts = dir.path / "texts";
  const auto again = dir.path / "again.brd";
  ASSERT_EQ(Tool("decompile " + kBoardFile + " -o " + texts.string()).status, 0);
  const ToolRun build = Tool("build " + texts.string() + " -o " + again.string());
  ASSERT_EQ(build.status, 0) << build.out;
  EXPECT_EQ(ReadWholeFile(again.string()), ReadWholeFile(kBoardFile));
}

// The titles go beside the board, named after it: the game lists the levels with them.
TEST(ShippedLevels, TheBuildWritesTheTitlesBesideTheBoard) {
  TempDir dir;
  ASSERT_EQ(Tool("build " + kLevelsDir + " -o " + (dir.path / "set.brd").string()).status, 0);
  const auto text = [](const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file.string());
    return std::string(bytes.begin(), bytes.end());
  };
  const std::map<int, std::string> titles = ReadTitles(text(dir.path / "set.ttl"));
  const std::size_t count = LevelFiles(kLevelsDir).size();
  EXPECT_EQ(titles.size(), count);
  EXPECT_EQ(titles.at(1), "Blast");
  EXPECT_EQ(titles.at(2), "Bridge");
  EXPECT_EQ(text(std::filesystem::path(kBoardFile).parent_path() / "SPRNGZIB.TTL"), text(dir.path / "set.ttl"));
}

TEST(ShippedLevels, EveryStoredSolutionCompletesItsLevel) {
  const auto bytes = ReadWholeFile(kBoardFile);
  std::ifstream in(kLevelsDir + "/solutions.txt");
  ASSERT_TRUE(in) << "no solutions.txt";
  int expected = 1;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    int level = 0;
    std::string keys;
    ASSERT_TRUE(fields >> level >> keys) << line;
    ASSERT_EQ(level, expected++) << "solutions must list every level in order";

    MemoryBoard board(bytes);
    Game g(board);
    ASSERT_TRUE(StartLevel(g, level, level).back().kind != Event::Kind::BoardRefused);
    bool completed = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      ASSERT_FALSE(completed) << "level " << level << " completes before key " << i;
      ASSERT_NE(std::string("^v<>O").find(keys[i]), std::string::npos)
          << "level " << level << ": key '" << keys[i] << "'";
      const Script script = *PlayKey(g, keys[i]);
      for (const Event& e : script) completed = completed || e.kind == Event::Kind::Password;
    }
    EXPECT_TRUE(completed) << "level " << level << " is not completed by " << keys;
    EXPECT_EQ(g.LevelNumber, level == g.LevelCount ? 1 : level + 1);
  }
  GameState counted;
  CountLevels(counted, bytes);
  EXPECT_EQ(expected - 1, counted.LevelCount) << "every level needs a solution";
}

TEST(Check, NamesEachFaultWithItsSquare) {
  StoredLevel wall = MakeLevel({"Z"});
  wall.record.Board[SquareIndex(1, 8)] = 205;  // group 1, moving up, off the board
  StoredLevel misnumbered = MakeLevel({"ZX"});
  misnumbered.record.LevelNumber = 7;
  TempDir dir;
  const auto file = dir.path / "b.brd";
  std::vector<StoredLevel> levels = {MakeLevel({"ZX"}), wall, misnumbered};
  levels[0].record.LevelNumber = 1;
  levels[1].record.LevelNumber = 2;
  const auto bytes = WriteBoardFile(levels);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const ToolRun run = Tool("check " + file.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("level 1: 15x15, kind 0, lit, hero (1, 1), view (1, 1)\n  floor 224, exit 1\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  FAULT square (1, 8): moving wall 205 would leave the used area\n"), std::string::npos);
  EXPECT_NE(run.out.find("  FAULT its stored level number is 7, not 3\n"), std::string::npos);
  EXPECT_NE(run.out.find("2 of 3 levels have faults"), std::string::npos);
  // A file with no table of levels is not a board file at all.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(2, '\0');
  EXPECT_EQ(Tool("check " + file.string()).status, 2);
}

TEST(Tool, BoardFilesThatCannotBeReadOrWrittenAreRefusedInWords) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "folder.brd");
  ASSERT_EQ(::mkfifo((dir.path / "pipe.brd").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path / "zero.brd");
  std::ofstream(dir.path / "big.brd", std::ios::binary) << std::string(MaxBoardFileBytes + 1, '\x01');
  const struct {
    const char* name;
    const char* why;
  } unreadable[] = {
      {"missing.brd", "no such file or directory"}, {"folder.brd", "is a directory"},
      {"pipe.brd", "is a named pipe, not a file"},  // would wait for a writer for ever
      {"zero.brd", "is a device, not a file"},      // would be read until memory runs out
      {"big.brd", "is larger than 33730 bytes"},
  };
  for (const auto& c : unreadable) {
    const std::string file = (dir.path / c.name).string();
    for (const std::string& command : {"check " + file, "solve " + file + " 1", "trace " + file + " 1 '>'",
                                       "decompile " + file + " -o " + (dir.path / "out").string()}) {
      SCOPED_TRACE(command);
      const ToolRun run = Tool(command);
      EXPECT_EQ(run.status, 2) << run.out;
      EXPECT_NE(run.out.find(file + ": " + c.why), std::string::npos) << run.out;
    }
  }
  // Nor is a board file written in place of a folder or a pipe; nothing is left beside them.
  for (const auto& [name, why] : {std::pair{"folder.brd", "is a directory"}, {"pipe.brd", "is a named pipe"}}) {
    const std::string file = (dir.path / name).string();
    const ToolRun build = Tool("build " + kLevelsDir + " -o " + file);
    EXPECT_EQ(build.status, 2) << build.out;
    EXPECT_NE(build.out.find("Unable to write to " + file + ": " + why), std::string::npos) << build.out;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path / "pipe.brd"));
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"big.brd", "folder.brd", "pipe.brd", "zero.brd"}));
  // Written through a link, the link stays and the file it names gets the board.
  std::filesystem::copy_file(kBoardFile, dir.path / "real.brd");
  std::filesystem::create_symlink(dir.path / "real.brd", dir.path / "link.brd");
  std::ofstream(dir.path / "real.brd", std::ios::trunc) << "old";
  EXPECT_EQ(Tool("build " + kLevelsDir + " -o " + (dir.path / "link.brd").string()).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "link.brd"));
  EXPECT_EQ(ReadWholeFile((dir.path / "real.brd").string()), ReadWholeFile(kBoardFile));
}

// A full disk: standard output on /dev/full, and files over a file size limit of 0 (with the
// signal that would end the tool ignored, as a full disk sends none).
TEST(Tool, OutputThatCannotBeWrittenIsAFailureThatSaysWhy) {
  TempDir dir;
  const std::string board = kBoardFile;
  for (const std::string& command :
       {"check " + board, "solve " + board + " 1", "trace " + board + " 1 '>'", std::string("password 5")}) {
    SCOPED_TRACE(command);
    const ToolRun run = Tool(command, "2>&1 >/dev/full");
    EXPECT_GE(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("zibtool: Unable to write to standard output: no space left on device"), std::string::npos)
        << run.out;
  }
  const std::string full = "trap '' XFSZ; ulimit -f 0; ";
  const auto texts = dir.path / "texts";
  const ToolRun decompile = Tool("decompile " + board + " -o " + texts.string(), "2>&1", full);
  EXPECT_EQ(decompile.status, 2) << decompile.out;  // a failure of the tool, as the README says
  EXPECT_NE(decompile.out.find("Unable to write to " + (texts / "01-level.lvl").string() + ": file too large"),
            std::string::npos)
      << decompile.out;
  EXPECT_TRUE(std::filesystem::is_empty(texts)) << "no empty or partial level texts, no scratch files";
  const auto again = dir.path / "again.brd";
  const ToolRun build = Tool("build " + kLevelsDir + " -o " + again.string(), "2>&1", full);
  EXPECT_EQ(build.status, 2) << build.out;
  EXPECT_NE(build.out.find("Unable to write to " + again.string() + ": file too large"), std::string::npos)
      << build.out;
  EXPECT_EQ(std::filesystem::directory_iterator(dir.path)->path(), texts) << "nothing but the folder of texts";
}

}  // namespace
}  // namespace zib::test
