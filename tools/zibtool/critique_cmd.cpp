// zibtool critique: how each level plays and which house rules it breaks, for level authors.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "authoring/critique.h"
#include "authoring/critique_report.h"
#include "authoring/level_text.h"
#include "level/board_read.h"
#include "level/errors.h"
#include "level/file_io.h"
#include "zibtool.h"

namespace zib {
namespace {

const char* kSynopsis = "critique BOARDFILE|LEVELDIR [LEVEL] [--levels DIR] [--piece-states N] [--threads N]";
// The highest value --threads accepts.
constexpr std::uint64_t kMaxThreads = 256;

// The declarations of every level file of a folder, in play order.
std::optional<std::vector<Declarations>> ReadFolderDeclarations(const std::string& dir) {
  // Any exception from listing or reading any file gives nullopt, which the caller reports as a
  // mismatch of files and levels.
  std::vector<Declarations> out;
  try {
    // LevelFiles sets the order, which must match the levels' order, since declarations pair with
    // levels by position.
    for (const auto& path : LevelFiles(dir)) {
      out.push_back(ReadDeclarations(ReadRegularFile(path, MaxLevelTextBytes)));
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Options take the next argument as their value; the first bare argument is the source and the
// second is one level's number; a third bare argument is a usage error. Returns 2 for bad input, 1
// if any critiqued level breaks a house rule and 0 otherwise.
int RunCritique(const std::vector<std::string>& args) {
  std::string source, levelsDir;
  std::optional<int> only;
  CritiqueOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool option = a == "--levels" || a == "--piece-states" || a == "--threads";
    // An option given as the last argument has no value.
    if (option && i + 1 >= args.size()) return Usage(kSynopsis);
    if (a == "--levels") {
      levelsDir = args[++i];
    } else if (a == "--piece-states") {
      options.pieceStates = NumberArgument(args[++i], a, 1, MaxSearchStates);
    } else if (a == "--threads") {
      options.threads = static_cast<unsigned>(NumberArgument(args[++i], a, 1, kMaxThreads));
    } else if (source.empty()) {
      source = a;
    } else if (!only) {
      only = static_cast<int>(NumberArgument(a, "LEVEL", 1, MaxLevelNumber));
    } else {
      return Usage(kSynopsis);
    }
  }
  if (source.empty()) return Usage(kSynopsis);

  std::vector<StoredLevel> levels;
  std::vector<Declarations> decls;
  std::error_code ec;
  // The error code keeps is_directory from throwing; a path it cannot examine is read as a board
  // file.
  if (std::filesystem::is_directory(source, ec)) {
    const CompiledLevels compiled = CompileLevelDir(source);
    for (const std::string& e : compiled.errors) std::cerr << e << "\n";
    if (!compiled.errors.empty()) return 2;
    levels = compiled.levels;
    // A folder's own texts serve as its declarations unless --levels names another folder.
    if (levelsDir.empty()) levelsDir = source;
  } else {
    try {
      const FileContents contents = ReadFileContents(ReadWholeFile(source));
      for (const FileLevel& fl : contents.levels) {
        // One level that is unreadable or has any problem stops the whole run, not just that
        // level.
        if (!fl.readable || !fl.problems.empty()) {
          std::cerr << "zibtool: " << source << ": level " << fl.position << " cannot be read; run zibtool check\n";
          return 2;
        }
        levels.push_back(fl.level);
      }
    } catch (const BoardError& e) {
      std::cerr << "zibtool: " << e.what() << "\n";
      return 2;
    }
  }
  if (!levelsDir.empty()) {
    const auto read = ReadFolderDeclarations(levelsDir);
    // The count must match exactly, because declarations are matched to levels by position.
    if (!read || read->size() != levels.size()) {
      std::cerr << "zibtool: " << levelsDir << " does not hold one level file for each of the " << levels.size()
                << " levels\n";
      return 2;
    }
    decls = *read;
  }
  const int count = static_cast<int>(levels.size());
  // NumberArgument already made only at least 1, so only the top needs checking here.
  if (only && *only > count) {
    std::cerr << "zibtool: level " << *only << " does not exist: there are " << count << "\n";
    return 2;
  }
  std::vector<int> which;
  for (int n = 1; n <= count; ++n)
    if (!only || n == *only) which.push_back(n);

  const std::vector<LevelFacts> facts = Critique(levels, decls, which, options);
  std::map<int, std::vector<std::string>> breaks, warnings;
  for (const LevelFacts& f : facts) {
    breaks[f.number] = LevelRuleBreaks(f, count);
    warnings[f.number] = LevelRuleWarnings(f, count);
  }
  // Rules across the set, and the nearest board below, are only judged when every level was
  // critiqued, since facts then holds the whole set.
  if (!only) {
    for (auto& [n, what] : SetRuleBreaks(facts)) breaks[n].push_back(what);
    for (auto& [n, what] : SetRuleWarnings(facts)) warnings[n].push_back(what);
  }
  if (decls.empty())
    std::printf("(no level texts: ideas, featured pieces and decoys are unknown; give --levels DIR)\n");
  for (const LevelFacts& f : facts) {
    std::fputs(CritiqueLevelText(f, breaks[f.number], warnings[f.number]).c_str(), stdout);
    if (!only)
      if (const auto [level, share] = NearestBoard(facts, static_cast<std::size_t>(f.number - 1)); level)
        std::printf("  nearest board: level %d, %d %% of its walls\n", level, share);
  }

  std::printf("\n%s", CritiqueTableHeading().c_str());
  int broken = 0;
  for (const LevelFacts& f : facts) {
    const bool ok = breaks[f.number].empty();
    // Only breaks count toward the total and the exit status; warnings never do.
    broken += !ok;
    std::fputs(CritiqueTableRow(f, ok).c_str(), stdout);
  }
  // Singular and plural follow the counts: "1 of 3 levels breaks a house rule", "2 of 1 level"
  // never occurs since broken is at most facts.size().
  std::printf("%d of %zu level%s break%s a house rule\n", broken, facts.size(), facts.size() == 1 ? "" : "s",
              broken == 1 ? "s" : "");
  return broken ? 1 : 0;
}

}  // namespace zib
