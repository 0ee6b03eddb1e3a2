// zibtool critique: how each level plays and which house rules it breaks, for level authors.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

#include "authoring/board_read.h"
#include "authoring/critique.h"
#include "authoring/level_text.h"
#include "level/errors.h"
#include "level/file_io.h"
#include "zibtool.h"

namespace zib {
namespace {

const char* kSynopsis = "critique BOARDFILE|LEVELDIR [LEVEL] [--levels DIR] [--piece-states N] [--threads N]";

// The declarations of every level file of a folder, in play order.
std::optional<std::vector<Declarations>> ReadFolderDeclarations(const std::string& dir) {
  std::vector<Declarations> out;
  try {
    for (const auto& path : LevelFiles(dir)) {
      out.push_back(ReadDeclarations(ReadRegularFile(path, MaxLevelTextBytes)));
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return out;
}

std::string Outcome(const SolveSummary& s, std::size_t ownKeys) {
  switch (s.status) {
    case SolveResult::Status::NoSolution: return "no solution";
    case SolveResult::Status::LimitReached: return "> " + std::to_string(s.states) + " states";
    case SolveResult::Status::Stopped: return "stopped";
    case SolveResult::Status::Solved: break;
  }
  const long diff = static_cast<long>(s.keys.size()) - static_cast<long>(ownKeys);
  std::string out = std::to_string(s.keys.size()) + " keys";
  out += diff == 0 ? " (=)" : diff > 0 ? " (+" + std::to_string(diff) + ")" : " (" + std::to_string(diff) + ")";
  return out;
}

std::string Pct(int part, int whole) { return std::to_string(whole ? (100 * part + whole / 2) / whole : 0) + " %"; }

void PrintLevel(const LevelFacts& f, const std::vector<std::string>& breaks) {
  const Replay& rp = f.replay;
  const std::size_t keys = f.keys.size();
  std::printf("level %d: %s\n", f.number, f.decl.title.c_str());
  if (!f.decl.idea.empty()) std::printf("  idea: %s\n", f.decl.idea.c_str());
  if (f.solve && f.solve->status == SolveResult::Status::Solved) {
    std::printf(
        "  %zu keys, %zu states; %d keys act (1 in %.1f); longest two-key cycle %d; visits %s of %d open "
        "squares; walls %s of %d by %d\n",
        keys, f.solve->states, rp.acts, rp.acts ? static_cast<double>(keys) / rp.acts : 0.0, rp.longestCycle,
        Pct(rp.visited, rp.open).c_str(), rp.open, Pct(f.shape.walls, f.shape.area).c_str(), f.shape.rows,
        f.shape.cols);
    std::printf("  solution: %s\n", f.keys.c_str());
    if (f.mechanics.contains("darkness"))
      std::printf("  dark: %d of %zu steps pass beside a hazard the dark hides\n", rp.hazardSteps, keys);
    if (!rp.corners.empty()) {
      std::printf("  rule corners:");
      for (const Corner c : rp.corners) std::printf(" %s", std::string(CornerName(c)).c_str());
      std::printf("\n");
    }
    if (!f.pieces.empty()) std::printf("  %-22s %-22s %s\n", "piece", "without it", "its route here");
    for (const PieceResult& p : f.pieces) {
      const char* naive = p.neutral.status != SolveResult::Status::Solved ? "-" : p.naiveFails ? "fails" : "completes";
      std::printf("  %-22s %-22s %s%s\n", p.name.c_str(), Outcome(p.neutral, keys).c_str(), naive,
                  p.inert ? "   INERT" : "");
    }
    if (f.featured) std::printf("  needs %s: %s\n", f.decl.needs.c_str(), Outcome(f.featured->neutral, keys).c_str());
  }
  if (breaks.empty()) {
    std::printf("  verdict: keeps every rule\n");
  } else {
    std::printf("  verdict: breaks %zu rule%s\n", breaks.size(), breaks.size() == 1 ? "" : "s");
    for (const std::string& b : breaks) std::printf("    - %s\n", b.c_str());
  }
}

}  // namespace

int RunCritique(const std::vector<std::string>& args) {
  std::string source, levelsDir;
  std::optional<int> only;
  CritiqueOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto count = [&](std::size_t& into) {
      if (i + 1 >= args.size()) return false;
      try {
        std::size_t used = 0;
        into = std::stoull(args[++i], &used);
        return used == args[i].size() && into > 0;
      } catch (const std::exception&) {
        return false;
      }
    };
    if (a == "--levels") {
      if (i + 1 >= args.size()) return Usage(kSynopsis);
      levelsDir = args[++i];
    } else if (a == "--piece-states") {
      if (!count(options.pieceStates)) return Usage(kSynopsis);
    } else if (a == "--threads") {
      std::size_t n = 0;
      if (!count(n) || n > 256) return Usage(kSynopsis);
      options.threads = static_cast<unsigned>(n);
    } else if (source.empty()) {
      source = a;
    } else if (!only) {
      only = ParseByte(a);
      if (!only || *only == 0) return Usage(kSynopsis);
    } else {
      return Usage(kSynopsis);
    }
  }
  if (source.empty()) return Usage(kSynopsis);

  std::vector<StoredLevel> levels;
  std::vector<Declarations> decls;
  std::error_code ec;
  if (std::filesystem::is_directory(source, ec)) {
    const CompiledLevels compiled = CompileLevelDir(source);
    for (const std::string& e : compiled.errors) std::cerr << e << "\n";
    if (!compiled.errors.empty()) return 2;
    levels = compiled.levels;
    if (levelsDir.empty()) levelsDir = source;
  } else {
    try {
      const FileContents contents = ReadFileContents(ReadWholeFile(source));
      for (const FileLevel& fl : contents.levels) {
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
    if (!read || read->size() != levels.size()) {
      std::cerr << "zibtool: " << levelsDir << " does not hold one level file for each of the " << levels.size()
                << " levels\n";
      return 2;
    }
    decls = *read;
  }
  const int count = static_cast<int>(levels.size());
  if (only && *only > count) {
    std::cerr << "zibtool: level " << *only << " does not exist: there are " << count << "\n";
    return 2;
  }
  std::vector<int> which;
  for (int n = 1; n <= count; ++n)
    if (!only || n == *only) which.push_back(n);

  const std::vector<LevelFacts> facts = Critique(levels, decls, which, options);
  std::map<int, std::vector<std::string>> breaks;
  for (const LevelFacts& f : facts) breaks[f.number] = LevelRuleBreaks(f, count);
  if (!only)
    for (auto& [n, what] : SetRuleBreaks(facts)) breaks[n].push_back(what);
  if (decls.empty())
    std::printf("(no level texts: ideas, featured pieces and decoys are unknown; give --levels DIR)\n");
  for (const LevelFacts& f : facts) PrintLevel(f, breaks[f.number]);

  std::printf("\n%5s %6s %10s  %-8s %s\n", "level", "keys", "states", "verdict", "title");
  int broken = 0;
  for (const LevelFacts& f : facts) {
    const bool ok = breaks[f.number].empty();
    broken += !ok;
    const bool solved = f.solve && f.solve->status == SolveResult::Status::Solved;
    std::printf("%5d %6s %10zu  %-8s %s\n", f.number, solved ? std::to_string(f.keys.size()).c_str() : "-",
                f.solve ? f.solve->states : 0, ok ? "good" : "BREAKS", f.decl.title.c_str());
  }
  std::printf("%d of %zu level%s break%s a house rule\n", broken, facts.size(), facts.size() == 1 ? "" : "s",
              broken == 1 ? "s" : "");
  return broken ? 1 : 0;
}

}  // namespace zib
