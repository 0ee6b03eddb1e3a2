// The critique of a level in words: the block zibtool critique prints for each level, and the
// summary table's lines.
#include "authoring/critique_report.h"

#include <cstdarg>
#include <cstdio>

namespace zib {
namespace {

// printf into a string: the columns are printf's, and the tool's output must not change.
[[gnu::format(printf, 2, 3)]] void Add(std::string& out, const char* format, ...) {
  // Formats twice: once with a null buffer to learn the length, then into a string of that size.
  // The first pass consumes args, so the second uses the copy made by va_copy. A length of 0 or an
  // error appends nothing.
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    // One byte more for the terminating null that vsnprintf writes, removed again by pop_back.
    std::string piece(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(piece.data(), piece.size(), format, again);
    piece.pop_back();
    out += piece;
  }
  va_end(again);
}

// Unsolved searches are named by their status. A solved one gives its key count and the difference
// from ownKeys: 30 keys against 24 gives "30 keys (+6)", 20 gives "20 keys (-4)", since to_string
// keeps the minus sign.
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

constexpr int kPercent = 100;

// Rounds half up by adding whole / 2 before the division: 2 of 3 gives (200 + 1) / 3 = 67 %. A
// whole of 0 gives "0 %".
std::string Pct(int part, int whole) {
  return std::to_string(whole ? (kPercent * part + whole / 2) / whole : 0) + " %";
}

}  // namespace

std::string CritiqueLevelText(const LevelFacts& f, const std::vector<std::string>& breaks,
                              const std::vector<std::string>& warnings) {
  std::string out;
  const Replay& rp = f.replay;
  const std::size_t keys = f.keys.size();
  Add(out, "level %d: %s\n", f.number, f.decl.title.c_str());
  if (!f.decl.idea.empty()) Add(out, "  idea: %s\n", f.decl.idea.c_str());
  // Counts, solution and piece table appear only for a solved level; the verdict and warnings
  // always follow.
  if (f.solve && f.solve->status == SolveResult::Status::Solved) {
    // "1 in" is keys per acting key, for example 45 keys with 3 acting gives 15.0. It prints 0.0
    // when no key acts.
    Add(out,
        "  %zu keys, %zu states; %d keys act (1 in %.1f); longest two-key cycle %d; visits %s of %d open "
        "squares; walls %s of %d by %d\n",
        keys, f.solve->states, rp.acts, rp.acts ? static_cast<double>(keys) / rp.acts : 0.0, rp.longestCycle,
        Pct(rp.visited, rp.open).c_str(), rp.open, Pct(f.shape.walls, f.shape.area).c_str(), f.shape.rows,
        f.shape.cols);
    Add(out, "  solution: %s\n", f.keys.c_str());
    if (f.withoutDecoys) Add(out, "  without its decoys: %s\n", Outcome(*f.withoutDecoys, keys).c_str());
    if (f.withoutDecoys) Add(out, "  states without its decoys: %zu\n", f.StatesWithoutDecoys());
    if (f.decisions)
      Add(out, "  decisions: %d traps, %d choices%s\n", f.decisions->traps, f.decisions->choices,
          f.decisions->undecided ? (", " + std::to_string(f.decisions->undecided) + " moves undecided").c_str() : "");
    if (f.lit)
      Add(out, "  lit: %s\n",
          f.lit->status == SolveResult::Status::Solved && f.lit->keys == f.keys
              ? "the same solution"
              : ("another way, " + Outcome(*f.lit, keys)).c_str());
    if (f.mechanics.contains("darkness"))
      Add(out, "  dark: %d of %zu steps pass beside a hazard the dark hides\n", rp.hazardSteps, keys);
    if (!rp.corners.empty()) {
      Add(out, "  rule corners:");
      for (const Corner c : rp.corners) Add(out, " %s", std::string(CornerName(c)).c_str());
      Add(out, "\n");
    }
    if (!f.pieces.empty())
      Add(out, "  %-22s %-22s %-14s %s\n", "piece", "without it", "its route here", "as a wall (a camera as floor)");
    for (const PieceResult& p : f.pieces) {
      // The route column stays "-" when nothing was found without the piece, since there is no
      // route to replay.
      const char* naive = p.neutral.status != SolveResult::Status::Solved ? "-" : p.naiveFails ? "fails" : "completes";
      const std::string other = p.other ? Outcome(*p.other, keys) : "-";
      Add(out, "  %-22s %-22s %-14s %s%s%s\n", p.name.c_str(), Outcome(p.neutral, keys).c_str(), naive, other.c_str(),
          p.inert ? "   INERT" : "", !p.inert && p.OnlyAWall(keys) ? "   ONLY A WALL" : "");
    }
    if (f.featured) {
      Add(out, "  needs %s: %s", f.decl.needs.c_str(), Outcome(f.featured->neutral, keys).c_str());
      if (f.featured->other) Add(out, "; in its other form %s", Outcome(*f.featured->other, keys).c_str());
      Add(out, "\n");
    }
  }
  if (breaks.empty()) {
    Add(out, "  verdict: keeps every rule\n");
  } else {
    // One break gives "1 rule", any other count adds the plural s.
    Add(out, "  verdict: breaks %zu rule%s\n", breaks.size(), breaks.size() == 1 ? "" : "s");
    for (const std::string& b : breaks) Add(out, "    - %s\n", b.c_str());
  }
  for (const std::string& w : warnings) Add(out, "  warning: %s\n", w.c_str());
  return out;
}

std::string CritiqueTableHeading() {
  std::string out;
  // The widths match CritiqueTableRow's format column for column, so rows line up under this
  // heading.
  Add(out, "%5s %5s %6s %10s %10s %5s %7s  %-8s %s\n", "level", "size", "keys", "states", "no decoys", "traps",
      "choices", "verdict", "title");
  return out;
}

std::string CritiqueTableRow(const LevelFacts& f, bool ok) {
  std::string out;
  const bool solved = f.solve && f.solve->status == SolveResult::Status::Solved;
  const std::string size = std::to_string(f.shape.rows) + "x" + std::to_string(f.shape.cols);
  const std::string traps = f.decisions ? std::to_string(f.decisions->traps) : "-";
  const std::string choices = f.decisions ? std::to_string(f.decisions->choices) : "-";
  // An unsolved level shows "-" for keys, and 0 states when it was never searched.
  Add(out, "%5d %5s %6s %10zu %10zu %5s %7s  %-8s %s\n", f.number, size.c_str(),
      solved ? std::to_string(f.keys.size()).c_str() : "-", f.solve ? f.solve->states : 0, f.StatesWithoutDecoys(),
      traps.c_str(), choices.c_str(), ok ? "good" : "BREAKS", f.decl.title.c_str());
  return out;
}

}  // namespace zib
