// zibtool build, decompile and check: between the level texts and the board file.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

#include "authoring/level_text.h"
#include "level/board_file.h"
#include "level/board_read.h"
#include "level/errors.h"
#include "level/file_io.h"
#include "zibtool.h"

namespace zib {
namespace {

// "-o PATH" after one positional argument.
bool OneInOneOut(const std::vector<std::string>& args, std::string& in, std::string& out) {
  // Accepts exactly three arguments with -o before the output, in either place: "texts -o out.bin"
  // and "-o out.bin texts" both give in = texts and out = out.bin.
  if (args.size() != 3) return false;
  if (args[1] == "-o") {
    in = args[0];
    out = args[2];
  } else if (args[0] == "-o") {
    out = args[1];
    in = args[2];
  } else {
    return false;
  }
  return true;
}

// Written beside the target and renamed, so that a game never reads half a file and a full disk
// leaves the old file; says why it failed.
bool WriteOutput(const std::filesystem::path& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, bytes);
    return true;
  } catch (const FileWriteError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
    // Prints the reason itself, so callers need only return a status.
    return false;
  }
}

// The squares of a level by kind, in table order; resting objects count as their object.
std::string SquareCounts(const LevelRecord& r) {
  // Indexed by base code, so the names must stay in the codes' order.
  static const char* kNames[BlockOffset] = {
      "floor",         "arrow up",     "arrow down", "arrow left",  "arrow right", "hole",     "hidden bomb",
      "hidden switch", "wall shifter", "bomb",       "switch tool", "wall",        "camera",   "block",
      "exit",          "NS plank",     "EW plank",   "NS bridge",   "EW bridge",   "detonator"};
  // Counted by base code, then these after them, in this order.
  enum : int { kResting = BlockOffset, kTeleporter, kMovingWall, kNoMeaning };
  // A map keeps its keys in order, so the output lists base codes first and then the four extra
  // tallies, whose keys start at BlockOffset, above every base code.
  std::map<int, int> counts;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col) {
      const CellCode c = r.Board[SquareIndex(row, col)];
      if (IsBaseSquare(c)) {
        ++counts[c];
      } else if (RestsOnSquare(c)) {
        ++counts[IsBlock(c) ? cell::Block : IsPlankNS(c) ? cell::BoardNS : cell::BoardEW];
        ++counts[kResting];
      } else {
        ++counts[IsTeleporter(c) ? kTeleporter : IsMovingWall(c) ? kMovingWall : kNoMeaning];
      }
    }
  std::string s;
  // Yields text such as "floor 200, wall 25, block 1, (resting objects) 1".
  for (const auto& [k, n] : counts) {
    if (!s.empty()) s += ", ";
    const char* name = k < kResting       ? kNames[k]
                       : k == kResting    ? "(resting objects)"
                       : k == kTeleporter ? "teleporter"
                       : k == kMovingWall ? "moving wall"
                                          : "code without meaning";
    s += std::string(name) + " " + std::to_string(n);
  }
  return s;
}

// A level's message as a terminal shows it: its Latin-1 letters in UTF-8, a control byte as \xHH.
std::string ShownLatin1(std::string_view latin1) {
  constexpr unsigned char kSpace = 0x20, kDel = 0x7f, kFirstLatin1Letter = 0xa0, kUtf8TwoBytes = 0xc0,
                          kUtf8Continuation = 0x80, kLowSix = 0x3f;
  constexpr int kSixBits = 6;
  std::string shown;
  for (const char ch : latin1) {
    const auto u = static_cast<unsigned char>(ch);
    // Each byte from 0xa0 to 0xff becomes two UTF-8 bytes: 0xe9 gives 0xc3 (0xc0 | 3) and 0xa9
    // (0x80 | 0x29).
    if (u >= kFirstLatin1Letter) {
      shown += static_cast<char>(kUtf8TwoBytes | (u >> kSixBits));
      shown += static_cast<char>(kUtf8Continuation | (u & kLowSix));
    } else if (u < kSpace || (u >= kDel && u < kFirstLatin1Letter)) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      shown += hex;
    } else {
      shown += ch;
    }
  }
  return shown;
}

}  // namespace

// Any compile error stops the build before anything is written. The board is written before the
// titles, so a failure writing the titles leaves the new board in place and returns 2.
int RunBuild(const std::vector<std::string>& args) {
  std::string dir, file;
  if (!OneInOneOut(args, dir, file)) return Usage("build LEVELDIR -o FILE");
  const CompiledLevels compiled = CompileLevelDir(dir);
  for (const std::string& e : compiled.errors) std::cerr << e << "\n";
  if (!compiled.errors.empty()) return 2;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = WriteBoardFile(compiled.levels);
  } catch (const std::length_error& e) {
    std::cerr << dir << ": " << e.what() << "\n";
    return 2;
  }
  if (!WriteOutput(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return 2;
  // The titles go beside the board, for the game's list of levels.
  if (!WriteOutput(TitlesFileFor(file), WriteTitles(compiled.titles))) return 2;
  return 0;
}

// Writes each readable level to NN-level.lvl in DIR; level 3 becomes 03-level.lvl. The status
// keeps the worst seen: 1 for a level that could not be read or turned into text, 2 when output
// cannot be written.
int RunDecompile(const std::vector<std::string>& args) {
  std::string file, dir;
  if (!OneInOneOut(args, file, dir)) return Usage("decompile FILE -o DIR");
  FileContents contents;
  try {
    contents = ReadFileContents(ReadWholeFile(file));
  } catch (const BoardError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
    return 2;
  }
  std::error_code ec;
  // An existing folder is no error for create_directories.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "zibtool: cannot create " << dir << ": " << ec.message() << "\n";
    return 2;
  }
  int status = 0;
  for (const FileLevel& fl : contents.levels) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d-level.lvl", fl.position);
    const auto path = std::filesystem::path(dir) / name;
    // Problems are printed for every level, and a readable level with problems is still written
    // out.
    for (const std::string& p : fl.problems) std::cerr << file << ": level " << fl.position << ": " << p << "\n";
    if (!fl.readable) {
      status = std::max(status, 1);
      continue;
    }
    // Faults found in the record are only warnings here and never change the status.
    for (const LevelFault& f : FindFaults(fl.level.record))
      std::cerr << file << ": level " << fl.position << ": warning: " << f.what << "\n";
    std::string text;
    try {
      text = WriteLevelText(fl.level, "Level " + std::to_string(fl.position));
    } catch (const std::runtime_error& e) {
      std::cerr << file << ": level " << fl.position << ": " << e.what() << "\n";
      status = std::max(status, 1);
      continue;
    }
    if (!WriteOutput(path, text)) status = 2;  // output that cannot be written is a failure of the tool
  }
  return status;
}

int RunCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("check FILE");
  FileContents contents;
  try {
    // Unlike the other commands, check reports a file it cannot read on standard output, with the
    // rest of its report.
    contents = ReadFileContents(ReadWholeFile(args[0]));
  } catch (const BoardError& e) {
    std::cout << "zibtool: " << e.what() << "\n";
    return 2;
  }
  int bad = 0;
  std::cout << args[0] << ": " << contents.levelCount << " levels\n";
  for (const FileLevel& fl : contents.levels) {
    const LevelRecord& r = fl.level.record;
    // Faults are gathered for unreadable levels too and printed after either line.
    const std::vector<std::string> faults = CheckFaults(fl);
    if (fl.readable) {
      std::cout << "level " << fl.position << ": " << int{r.RowCount} << "x" << int{r.ColCount} << ", kind "
                << int{r.LevelKind} << ", " << (r.DarkLevel ? "dark" : "lit") << ", hero (" << int{r.ZibRow} << ", "
                << int{r.ZibCol} << "), view (" << int{r.ViewRow} << ", " << int{r.ViewCol} << ")";
      if (HasMessage(r.LevelKind)) std::cout << ", message \"" << ShownLatin1(fl.level.message) << "\"";
      std::cout << "\n  " << SquareCounts(r) << "\n";
      // Kinds above level_kind::Last are only noted, not counted as faults.
      if (r.LevelKind > level_kind::Last) std::cout << "  note: kind " << int{r.LevelKind} << " plays as kind 0\n";
    } else {
      std::cout << "level " << fl.position << ": unreadable\n";
    }
    for (const std::string& f : faults) std::cout << "  FAULT " << f << "\n";
    // A level with several faults still counts once; any faulty level makes the status 1.
    if (!faults.empty()) ++bad;
  }
  std::cout << (bad ? std::to_string(bad) + " of " + std::to_string(contents.levelCount) + " levels have faults\n"
                    : "all levels are well-formed\n");
  return bad ? 1 : 0;
}

}  // namespace zib
