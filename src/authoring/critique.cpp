// The critique's searches: the level solved, then each of its pieces taken out of play and the
// level solved again, every search of a set in parallel; a piece whose absence leaves the
// shortest solution as long as before plays no part in it.
#include "authoring/critique.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace zib {
namespace {

// Runs each task exactly once across up to threads threads. 0 means one per hardware core, at
// least 1, and the count is capped at the number of tasks. The calling thread is one of the
// workers, so only threads - 1 new threads start. An empty task list makes threads 0: no thread
// starts, and the caller's work() returns at once. All tasks have finished when this returns.
void RunParallel(std::vector<std::function<void()>>& tasks, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(tasks.size()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // next++ is one atomic fetch-and-add, so each index goes to exactly one thread. A thread keeps
    // taking tasks until the counter passes the end, which spreads long and short searches
    // unevenly but without idle waiting.
    for (std::size_t i; (i = next++) < tasks.size();) tasks[i]();
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the caller runs work() itself just below; it must join the others only
  // after its own share is done.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

// Wraps the level as a one-level board file and solves its level 1, keeping only the status, the
// keys and the number of states searched.
SolveSummary SolveStored(const StoredLevel& level, std::size_t maxStates, const SolveWatcher& watch) {
  const std::vector<std::uint8_t> bytes = OneLevelFile(level);
  const SolveResult r = Solve(bytes, 1, maxStates, watch);
  return {r.status, r.keys, r.states};
}

}  // namespace

// The wall map is row-major over the board's rows and columns from 1, one bool per square, so
// square k lies in row k / ColCount and column k % ColCount, counted from 0.
LevelFacts CheapFacts(const StoredLevel& level, int number, const Declarations& decl, const std::string& keys) {
  LevelFacts f;
  f.number = number;
  f.decl = decl;
  f.shape = MeasureShape(level.record);
  f.mechanics = MechanicsOf(level.record);
  f.keys = keys;
  f.replay = ReplayKeys(level, keys);
  const LevelRecord& r = level.record;
  for (int row = 1; row <= r.RowCount; ++row)
    for (int col = 1; col <= r.ColCount; ++col) f.walls.push_back(r.Board[SquareIndex(row, col)] == cell::Wall);
  return f;
}

// Works in three parallel rounds. First each chosen level is solved on its own. Then come the
// neutralised copies and the decision counts, whose caps depend on those own searches. Last the
// facts of each level are gathered from both rounds. which holds level numbers from 1, hence the
// which[i] - 1 index throughout.
std::vector<LevelFacts> Critique(const std::vector<StoredLevel>& levels, const std::vector<Declarations>& decls,
                                 const std::vector<int>& which, const CritiqueOptions& options) {
  std::vector<SolveSummary> own(which.size());
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < which.size(); ++i)
    tasks.push_back([&, i] { own[i] = SolveStored(levels[which[i] - 1], options.maxStates, options.watch); });
  RunParallel(tasks, options.threads);

  // Every piece of every solved level, and each featured kind of piece, neutralised and solved,
  // in each form it has out of play; then the level without its decoys, and lit if dark.
  enum class Form { Neutral, Other, NoDecoys, Lit };
  struct Job {
    std::size_t level;
    std::string name;
    std::vector<Piece> pieces;
    Form form = Form::Neutral;
    SolveSummary result;
  };
  // The tasks below hold references to elements of jobs, so jobs must not grow once the second
  // round's tasks are built.
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < which.size(); ++i) {
    // A level without a solution gets no piece, decoy or lit searches, and later only its cheap
    // facts.
    if (own[i].status != SolveResult::Status::Solved) continue;
    const LevelRecord& r = levels[which[i] - 1].record;
    for (const Piece& p : FindPieces(r)) {
      // A dark piece is only ever lit, never neutralised or tried in another form.
      if (p.kind == PieceKind::Dark) {
        jobs.push_back({i, p.Name(), {p}, Form::Lit, {}});
        continue;
      }
      jobs.push_back({i, p.Name(), {p}, Form::Neutral, {}});
      if (HasOtherForm(p.kind)) jobs.push_back({i, p.Name(), {p}, Form::Other, {}});
    }
    const Declarations none;
    // With no declarations, needs is empty, so no featured group job and no decoy job are made.
    const Declarations& decl = decls.empty() ? none : decls[which[i] - 1];
    const std::string& needs = decl.needs;
    const std::vector<Piece> featured = PiecesNamed(r, needs);
    const bool darkOnly = featured.size() == 1 && featured[0].kind == PieceKind::Dark;
    // A group job is added when needs names pieces that are not only the darkness and are not one
    // piece of exactly that name, which already has its own job above. For example, needs "arrows"
    // naming three arrows gives one job that neutralises all three together.
    if (!featured.empty() && !darkOnly && !(featured.size() == 1 && featured[0].Name() == needs)) {
      jobs.push_back({i, needs, featured, Form::Neutral, {}});
      if (std::any_of(featured.begin(), featured.end(), [](const Piece& p) { return HasOtherForm(p.kind); }))
        jobs.push_back({i, needs, featured, Form::Other, {}});
    }
    std::vector<Piece> decoys;
    for (const std::string& d : decl.decoys)
      for (const Piece& p : PiecesNamed(r, d)) decoys.push_back(p);
    // All pieces named by every decoy line are taken out together, in one search.
    if (!decoys.empty()) jobs.push_back({i, "decoys", decoys, Form::NoDecoys, {}});
  }
  tasks.clear();
  for (Job& job : jobs)
    tasks.push_back([&] {
      const StoredLevel& level = levels[which[job.level] - 1];
      // The cap grows with the level's own search: with 1,000,000 own states it is 8 × 1,000,000 =
      // 8,000,000, above the 4,000,000 default of pieceStates.
      const std::size_t cap = std::max(options.pieceStates, CritiqueOptions::PieceStatesPerOwn * own[job.level].states);
      // Only the Other form uses NeutraliseOther; Neutral, NoDecoys and Lit copies all go through
      // Neutralise.
      const StoredLevel copy =
          job.form == Form::Other ? NeutraliseOther(level, job.pieces) : Neutralise(level, job.pieces);
      job.result = SolveStored(copy, cap, options.watch);
    });
  // The decisions along each solution, searched as far as a neutralised copy is.
  std::vector<std::optional<Decisions>> decisions(which.size());
  // The decision counts join the same task list, so they run in the same parallel round as the
  // neutralised copies.
  if (options.decisions)
    for (std::size_t i = 0; i < which.size(); ++i) {
      if (own[i].status != SolveResult::Status::Solved) continue;
      tasks.push_back([&, i] {
        const std::size_t cap = std::max(options.pieceStates, CritiqueOptions::PieceStatesPerOwn * own[i].states);
        decisions[i] = CountDecisions(levels[which[i] - 1], own[i].keys, cap, options.watch);
      });
    }
  RunParallel(tasks, options.threads);

  // Each task fills only its own out[i] and reads jobs, which are all finished by now.
  std::vector<LevelFacts> out(which.size());
  tasks.clear();
  for (std::size_t i = 0; i < which.size(); ++i)
    tasks.push_back([&, i] {
      const StoredLevel& level = levels[which[i] - 1];
      const Declarations decl = decls.empty() ? Declarations{} : decls[which[i] - 1];
      LevelFacts& f = out[i];
      f = CheapFacts(level, which[i], decl, own[i].keys);
      f.solve = own[i];
      f.decisions = decisions[i];
      const auto solved = [](const SolveSummary& s) { return s.status == SolveResult::Status::Solved; };
      std::vector<PieceResult> all;
      // Jobs of a level were pushed with each Other job after its Neutral job. Thanks to that
      // order, the Other result always finds the PieceResult it belongs to already in all.
      for (const Job& job : jobs) {
        if (job.level != i) continue;
        if (job.form == Form::Lit) f.lit = job.result;
        if (job.form == Form::NoDecoys) f.withoutDecoys = job.result;
        // Lit and decoy results go straight into the facts and make no PieceResult.
        if (job.form == Form::Lit || job.form == Form::NoDecoys) continue;
        // A job for one piece under that piece's own name. Only these get a kind, and only results
        // with a kind are listed as pieces; a group job can only become the featured result.
        const bool alone = job.pieces.size() == 1 && job.pieces[0].Name() == job.name;
        // The route found in the copy is replayed on the real level. No route, or one that does
        // not complete it, counts as failing.
        const bool naiveFails = !solved(job.result) || !ReplayKeys(level, job.result.keys).completed;
        if (job.form == Form::Other) {
          // The Other result goes to every PieceResult of the same name, and only to those.
          for (PieceResult& pr : all)
            if (pr.name == job.name) {
              pr.other = job.result;
              pr.otherNaiveFails = naiveFails;
            }
          continue;
        }
        PieceResult pr;
        pr.name = job.name;
        pr.neutral = job.result;
        if (alone) pr.kind = job.pieces[0].kind;
        // Inert: the level is still solved without the piece, in exactly as many keys as its own
        // shortest solution.
        pr.inert = solved(job.result) && job.result.keys.size() == own[i].keys.size();
        pr.naiveFails = naiveFails;
        all.push_back(pr);
      }
      for (PieceResult& pr : all) {
        // The featured result is whichever PieceResult carries the needs name, whether a single
        // piece's or the group's; the last match wins.
        if (pr.name == decl.needs) f.featured = pr;
        if (pr.kind) f.pieces.push_back(pr);
      }
    });
  RunParallel(tasks, options.threads);
  return out;
}

}  // namespace zib
