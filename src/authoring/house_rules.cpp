// The house rules as two tables, one row per rule with its threshold and its words: the rules of
// one level, then the rules across the set. A reader checks them line by line against
// levels/README.md; the rows are in the order their breaks are listed.
#include "authoring/house_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace zib {
namespace {

using Words = std::vector<std::string>;

// Shares are compared in whole per cent, and the last third is counted in thirds of the set.
constexpr int kPercent = 100;
constexpr int kThirds = 3;
// Traps and choices together that a level of the last third needs (set from the strong levels).
constexpr int kDecisions = 6;
// Boards of one size that share this share of their walls are one board skeleton.
constexpr int kSkeletonShare = 75;

// share is a fraction: 0.654 gives "65 %", 0.655 gives "66 %".
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * kPercent))) + " %"; }

std::string Lower(std::string s) {
  // tolower gets an unsigned char value, as it must for bytes above 127.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The words of a break when the rule is broken, none when it is kept.
Words If(bool broken, const std::string& words) { return broken ? Words{words} : Words{}; }

bool Solved(const SolveSummary& s) { return s.status == SolveResult::Status::Solved; }
bool IsDark(const LevelFacts& f) { return f.mechanics.contains("darkness"); }
int KeyCount(const LevelFacts& f) { return static_cast<int>(f.keys.size()); }
// The first level of the last third of a set of count levels, counting a part third in.
int LastThirdFrom(int count) { return count - (count + kThirds - 1) / kThirds + 1; }

// When a rule of one level can be judged.
enum class When {
  Always,    // on the declarations, or on whether the search found a way at all
  HasAWay,   // on the solution the replay plays: not when the search found none
  Searched,  // on the searches of the level and its pieces: not on the cheap facts alone
};

// One row of the level table. words returns the break's sentences, empty when the rule is kept;
// count is the number of levels in the set.
struct LevelRule {
  const char* name;  // the rule, as levels/README.md numbers and names it
  When when;
  int limit;  // the number the rule sets (at most, at least, 1 in so many), 0 for none
  int level;  // the level it holds from, or up to, as its name says; 0 for every level
  Words (*words)(const LevelRule& rule, const LevelFacts& f, int count);
  bool warn = false;  // a new rule the shipped set does not keep yet: its breaks are only warnings
};

// Decoy lines must name a piece exactly as Piece::Name() spells it.
bool IsDecoy(const LevelFacts& f, const std::string& name) {
  return std::find(f.decl.decoys.begin(), f.decl.decoys.end(), name) != f.decl.decoys.end();
}

// Within a quarter more than the level's own shortest way (limit 4: one part in four).
bool WithinAQuarter(const SolveSummary& s, int keys, int part) {
  // The integer form of "at most a quarter more", without division. With keys 24 and part 4 it
  // allows up to 30 keys, since 30 × 4 = 120 = 24 × 5. An unsolved search is never within.
  return Solved(s) && static_cast<int>(s.keys.size()) * part <= keys * (part + 1);
}

// Only rows of the right When are run for a level; see LevelRules.
const LevelRule kLevelRules[] = {
    {"1. One idea: its idea line", When::Always, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) { return If(f.decl.idea.empty(), "no idea line (; idea: ...)"); }},
    {"2. Necessity: a featured piece", When::Always, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       return If(f.decl.needs.empty(), "no featured piece (; needs: ...)");
     }},
    {"9. Dark levels: the darkness is never the featured piece", When::Always, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // Only the exact needs "dark" is caught here.
       return If(f.decl.needs == "dark", "the darkness cannot be the featured piece: the rules do not see it");
     }},
    {"3. No inert piece: at most one decoy", When::Always, 1, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       const std::size_t decoys = f.decl.decoys.size();
       // With limit 1, two decoy lines break the rule.
       return If(decoys > static_cast<std::size_t>(rule.limit),
                 std::to_string(decoys) + " decoys declared; at most one");
     }},
    {"A way through, which every other rule needs", When::Always, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // Facts without a search, or a solved search, pass. NoSolution reads as no solution; a
       // limit or a stop reads as none within the limit.
       if (!f.solve || Solved(*f.solve)) return Words{};
       return Words{f.solve->status == SolveResult::Status::NoSolution ? "no solution"
                                                                       : "no solution within the search limit"};
     }},
    {"A way through: the solution completes the level", When::HasAWay, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       return If(!f.replay.completed, "the solution does not complete the level");
     }},
    {"7. A curve: the first levels need few keys", When::HasAWay, 40, 8,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       // Applies to levels 1 to 8 only: 41 keys on level 8 breaks, 41 keys on level 9 does not.
       return If(f.number <= rule.level && KeyCount(f) > rule.limit,
                 std::to_string(KeyCount(f)) + " keys; levels 1 to " + std::to_string(rule.level) + " need at most " +
                     std::to_string(rule.limit));
     }},
    {"5. Something happens: 1 key in so many acts", When::HasAWay, 15, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       // acts × 15 < keys: 45 keys need at least 3 acting keys, since 2 × 15 = 30 < 45 breaks.
       return If(f.replay.acts * rule.limit < KeyCount(f),
                 "only " + std::to_string(f.replay.acts) + " of " + std::to_string(KeyCount(f)) +
                     " keys change the board or the hands; at least 1 in " + std::to_string(rule.limit));
     }},
    {"5. Something happens: no two keys alternate too long", When::HasAWay, 8, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       return If(f.replay.longestCycle > rule.limit, "a two-key cycle repeats " +
                                                         std::to_string(f.replay.longestCycle) + " times; at most " +
                                                         std::to_string(rule.limit));
     }},
    {"6. Room to move: walls at most so many per cent, from a level on", When::HasAWay, 65, 6,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       // Compared as walls × 100 against area × 65 to avoid rounding: 66 walls of 100 squares
       // break, 65 do not. Levels before 6 are exempt.
       return If(f.number >= rule.level && f.shape.walls * kPercent > f.shape.area * rule.limit,
                 "walls are " + Percent(f.shape.WallShare()) + " of the board; at most " + std::to_string(rule.limit) +
                     " % from level " + std::to_string(rule.level));
     }},
    {"6. Room to move: no bigger than the open squares need", When::HasAWay, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       const Shape& s = f.shape;
       return If(s.rows > s.neededRows || s.cols > s.neededCols,
                 "the board is " + std::to_string(s.rows) + " by " + std::to_string(s.cols) + " but uses only " +
                     std::to_string(s.neededRows) + " by " + std::to_string(s.neededCols));
     }},
    {"9. Dark levels: 1 step in so many beside a hidden hazard", When::HasAWay, 5, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       // Only for dark levels: 20 steps need at least 4 beside a hidden hazard, since 3 × 5 = 15 <
       // 20 breaks.
       return If(IsDark(f) && f.replay.hazardSteps * rule.limit < KeyCount(f),
                 "the dark hides a hazard beside only " + std::to_string(f.replay.hazardSteps) + " of " +
                     std::to_string(KeyCount(f)) + " steps; at least 1 in " + std::to_string(rule.limit));
     }},
    {"7. A curve: the last third needs so many search states", When::Searched, 50'000, 0,
     [](const LevelRule& rule, const LevelFacts& f, int count) {
       // f.solve is dereferenced without a check because LevelRules runs Searched rows only when
       // it is set. With 20 levels the last third starts at level 20 - 7 + 1 = 14.
       return If(f.number >= LastThirdFrom(count) && f.solve->states < static_cast<std::size_t>(rule.limit),
                 std::to_string(f.solve->states) + " search states; the last third need at least " +
                     std::to_string(rule.limit));
     }},
    // A piece that helps must make the way a quarter longer when it is gone (limit 4: one part in
    // four); one that only hinders (a camera, an arrow) must make it a quarter longer while it is there.
    {"2. Necessity: the featured piece changes the way by a quarter", When::Searched, 4, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       const std::string& needs = f.decl.needs;
       // No result carries the needs name, for example a name no piece has, or one that names only
       // the darkness, which gets no neutral search.
       if (!needs.empty() && !f.featured) return Words{"the featured piece \"" + needs + "\" is not on the board"};
       if (!f.featured) return Words{};
       Words out;
       const SolveSummary& n = f.featured->neutral;
       const int keys = KeyCount(f), nkeys = static_cast<int>(n.keys.size()), part = rule.limit;
       if (n.status == SolveResult::Status::LimitReached)
         out.push_back("without " + needs + ": undecided within " + std::to_string(n.states) + " states");
       // Breaks when the way without it is within a quarter either side of the shortest. With 20
       // keys, 17 to 24 keys break, while 16 or 25 pass.
       if (Solved(n) && nkeys * part < keys * (part + 1) && keys * part < nkeys * (part + 1))
         out.push_back("without " + needs + " it takes " + std::to_string(nkeys) +
                       " keys, not a quarter more or less than " + std::to_string(keys));
       // naiveFails is also set when nothing was found, so this fires only for a found route that
       // completes the real level.
       if (!f.featured->naiveFails) out.push_back("the route without " + needs + " also completes the level");
       return out;
     }},
    {"3. No inert piece, but a decoy", When::Searched, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       Words out;
       // Each listed piece is judged on its own search; an undecided search is reported and may
       // still count as inert or not.
       for (const PieceResult& p : f.pieces) {
         const bool decoy = std::find(f.decl.decoys.begin(), f.decl.decoys.end(), p.name) != f.decl.decoys.end();
         if (p.neutral.status == SolveResult::Status::LimitReached)
           out.push_back("without " + p.name + ": undecided within " + std::to_string(p.neutral.states) + " states");
         if (p.inert && !decoy) out.push_back(p.name + " is inert");
         if (!p.inert && decoy) out.push_back("the decoy " + p.name + " is needed after all");
       }
       return out;
     }},
    {"3. No inert piece: a decoy is a piece", When::Searched, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // A decoy line that matches no listed piece's name, for example a dark piece or a
       // misspelling, breaks this rule.
       Words out;
       for (const std::string& decoy : f.decl.decoys)
         if (std::none_of(f.pieces.begin(), f.pieces.end(), [&](const PieceResult& p) { return p.name == decoy; }))
           out.push_back("the decoy \"" + decoy + "\" is not a piece of the level");
       return out;
     }},
    {"9. Dark levels are not blind mazes", When::Searched, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // Guided when some piece with a kind that shows in the dark is needed, that is, not inert.
       const bool guided = std::any_of(f.pieces.begin(), f.pieces.end(), [](const PieceResult& p) {
         return !p.inert && p.kind && ShowsInTheDark(*p.kind);
       });
       return If(IsDark(f) && !guided, "nothing that shows in the dark is needed: a blind maze");
     }},
    {"3. No inert piece: none that matters only as a wall, but a decoy", When::Searched, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // A decoy is allowed to be only a wall; any other non-inert piece whose other form keeps
       // the key count is not.
       Words out;
       for (const PieceResult& p : f.pieces)
         if (!p.inert && !IsDecoy(f, p.name) && p.OnlyAWall(f.keys.size()))
           out.push_back(p.name + " is only a wall: as a wall it leaves the way " + std::to_string(KeyCount(f)) +
                         " keys");
       return out;
     }},
    // The idea is forced when no way of taking the featured piece out of play leaves a way
    // within a quarter of the shortest that also completes the real level.
    {"2. Necessity: the idea is forced in every form out of play", When::Searched, 4, 0,
     [](const LevelRule& rule, const LevelFacts& f, int) {
       // Checks both forms out of play. Each breaks only when it leaves a way within a quarter
       // whose route also completes the real level.
       Words out;
       if (!f.featured) return out;
       const PieceResult& p = *f.featured;
       if (WithinAQuarter(p.neutral, KeyCount(f), rule.limit) && !p.naiveFails)
         out.push_back("not forced: without " + f.decl.needs + " a way of " + std::to_string(p.neutral.keys.size()) +
                       " keys also completes the level");
       if (p.other && WithinAQuarter(*p.other, KeyCount(f), rule.limit) && !p.otherNaiveFails)
         out.push_back("not forced: with " + f.decl.needs + " as " +
                       (p.kind == PieceKind::Camera ? "floor" : "a wall") + " a way of " +
                       std::to_string(p.other->keys.size()) + " keys also completes the level");
       return out;
     }},
    {"7. A curve: the last third needs so many search states without its decoys", When::Searched, 50'000, 0,
     [](const LevelRule& rule, const LevelFacts& f, int count) {
       // Guarded by withoutDecoys, so the fallback to the level's own states inside
       // StatesWithoutDecoys is never what is judged here.
       const std::size_t states = f.StatesWithoutDecoys();
       return If(f.number >= LastThirdFrom(count) && f.withoutDecoys && states < static_cast<std::size_t>(rule.limit),
                 std::to_string(states) + " search states without its decoys; the last third need at least " +
                     std::to_string(rule.limit));
     }},
    {"7. A curve: the last third needs so many decisions (traps and choices)", When::Searched, kDecisions, 0,
     [](const LevelRule& rule, const LevelFacts& f, int count) {
       // No decision counts (turned off, or no solution) means nothing to judge.
       if (!f.decisions || f.number < LastThirdFrom(count)) return Words{};
       const int d = f.decisions->traps + f.decisions->choices;
       return If(d < rule.limit, std::to_string(f.decisions->traps) + " traps and " +
                                     std::to_string(f.decisions->choices) + " choices; the last third need at least " +
                                     std::to_string(rule.limit) + " together");
     }},
    {"9. Dark levels: the dark changes the solution, or the idea says what it hides", When::Searched, 0, 0,
     [](const LevelRule&, const LevelFacts& f, int) {
       // The idea is searched for "dark" case-insensitively, anywhere in it.
       const bool same = f.lit && Solved(*f.lit) && f.lit->keys == f.keys;
       return If(IsDark(f) && same && Lower(f.decl.idea).find("dark") == std::string::npos,
                 "lit, the level has the same solution, and its idea does not say what the dark hides");
     }},
};

// The breaks across the set, kept by the position of their level in it, so that each level's
// breaks come out in the order of the rows.
class SetBreaks {
 public:
  // One bucket per position in the set. A level's breaks stay together in the order the rows ran,
  // and levels come out in set order.
  explicit SetBreaks(std::size_t levels) : at_(levels) {}
  void Add(std::size_t position, int level, std::string words) { at_[position].emplace_back(level, std::move(words)); }
  std::vector<std::pair<int, std::string>> InOrder() const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& breaks : at_) out.insert(out.end(), breaks.begin(), breaks.end());
    return out;
  }

 private:
  std::vector<std::vector<std::pair<int, std::string>>> at_;
};

// One row of the set table. judge looks across all facts and adds any breaks by position.
struct SetRule {
  const char* name;  // the rule, as levels/README.md numbers and names it
  int limit;         // the number the rule sets, 0 for none
  void (*judge)(const SetRule& rule, const std::vector<LevelFacts>& facts, SetBreaks& out);
  bool warn = false;  // as a level rule's
};

// The rows run in this order, and within each level's breaks that order is kept.
const SetRule kSetRules[] = {
    {"1. One idea: no two levels share one", 0,
     [](const SetRule&, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       std::map<std::string, int> ideas;
       for (std::size_t i = 0; i < facts.size(); ++i) {
         if (facts[i].decl.idea.empty()) continue;
         // Ideas are compared in lower case. The first level keeps the idea, and each later one
         // breaks, naming that first level.
         const auto [at, fresh] = ideas.emplace(Lower(facts[i].decl.idea), facts[i].number);
         if (!fresh) out.Add(i, facts[i].number, "its idea is level " + std::to_string(at->second) + "'s");
       }
     }},
    {"1. One idea: at most so many levels use a pair of mechanics", 3,
     [](const SetRule& rule, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       std::map<std::pair<std::string, std::string>, int> users;
       for (std::size_t i = 0; i < facts.size(); ++i) {
         const std::set<std::string>& m = facts[i].mechanics;
         // The set is sorted, so each pair is met once as a before b and counted once under that
         // key.
         for (auto a = m.begin(); a != m.end(); ++a)
           for (auto b = std::next(a); b != m.end(); ++b)
             if (!ImpliedPair(*a, *b) && ++users[{*a, *b}] == rule.limit + 1)
               out.Add(i, facts[i].number, "the fourth level with both " + *a + " and " + *b);
       }
     }},
    // A mechanic's first level brings nothing else new, and of the known ones at most one that
    // gives the player something to do besides (besides those it implies).
    {"4. Teaching order: a mechanic's first level", 1,
     [](const SetRule& rule, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       std::set<std::string> seen;
       // seen is updated only after a whole level, so mechanics new on the same level never count
       // as seen while it is judged.
       for (std::size_t i = 0; i < facts.size(); ++i) {
         const int n = facts[i].number;
         const std::set<std::string>& mechanics = facts[i].mechanics;
         for (const std::string& m : mechanics) {
           if (seen.contains(m)) continue;
           std::vector<std::string> others;
           for (const std::string& other : mechanics) {
             if (other == m || ImpliedPair(m, other)) continue;
             // other > m reports each pair of new mechanics once, not once from each side.
             if (!seen.contains(other) && other > m) out.Add(i, n, "brings both " + m + " and " + other + " first");
             if (seen.contains(other)) others.push_back(other);
           }
           // Beyond the one known mechanic allowed, the break names the first two; others holds at
           // least two when it fires.
           if (others.size() > static_cast<std::size_t>(rule.limit))
             out.Add(i, n, "the first level with " + m + " also holds " + others[0] + " and " + others[1]);
         }
         seen.insert(mechanics.begin(), mechanics.end());
       }
     }},
    {"4. Teaching order: a level teaches a corner its solution uses", 0,
     [](const SetRule&, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       for (std::size_t i = 0; i < facts.size(); ++i)
         for (const std::string& t : facts[i].decl.teaches) {
           // A teaches line must name a corner, and that corner must be one the level's own
           // solution uses.
           const auto c = CornerNamed(t);
           if (!c) {
             out.Add(i, facts[i].number, "teaches \"" + t + "\", which is no rule corner");
           } else if (!facts[i].replay.corners.contains(*c)) {
             out.Add(i, facts[i].number, "teaches " + t + " but its solution does not use it");
           }
         }
     }},
    {"4. Teaching order: a corner is taught once, before any level needs it", 0,
     [](const SetRule&, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       // Maps each corner to the first level whose solution uses it. It is recorded even when that
       // level did not declare it, so only the first need is reported.
       std::map<Corner, int> taught;
       for (std::size_t i = 0; i < facts.size(); ++i) {
         const LevelFacts& f = facts[i];
         for (const Corner c : f.replay.corners) {
           const std::string name(CornerName(c));
           const bool declares = std::find(f.decl.teaches.begin(), f.decl.teaches.end(), name) != f.decl.teaches.end();
           if (const auto t = taught.find(c); t != taught.end()) {
             if (declares)
               out.Add(i, f.number, "teaches " + name + ", already taught by level " + std::to_string(t->second));
             continue;
           }
           if (!declares) out.Add(i, f.number, "needs " + name + " before a level teaches it");
           taught[c] = f.number;
         }
       }
     }},
    {"7. A curve: the finale needs the median search of so many levels before it", 10,
     [](const SetRule& rule, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       const int count = static_cast<int>(facts.size());
       const int before = rule.limit;
       // Needs at least 11 levels and a searched finale; otherwise there is nothing to compare.
       if (count < before + 1 || !facts.back().solve) return;
       std::vector<std::size_t> states;
       for (int i = count - 1 - before; i < count - 1; ++i)
         if (facts[i].solve) states.push_back(facts[i].solve->states);
       // Each of the ten levels before the finale must have been searched, or the rule is skipped.
       if (states.size() != static_cast<std::size_t>(before)) return;
       std::sort(states.begin(), states.end());
       // The median of ten is the mean of the 5th and 6th smallest, rounded down.
       const std::size_t median = (states[before / 2 - 1] + states[before / 2]) / 2;
       if (facts.back().solve->states < median)
         out.Add(facts.size() - 1, count,
                 "the finale's " + std::to_string(facts.back().solve->states) + " search states are below the median " +
                     std::to_string(median) + " of the ten levels before it");
     }},
    {"No two levels on one board skeleton", kSkeletonShare,
     [](const SetRule& rule, const std::vector<LevelFacts>& facts, SetBreaks& out) {
       for (std::size_t i = 0; i < facts.size(); ++i) {
         // level is 0 when no board of the same size shares any inner wall.
         const auto [level, share] = NearestBoard(facts, i);
         // Reported only on the later of the two levels, so each pair is named once.
         if (level && level < facts[i].number && share >= rule.limit)
           out.Add(i, facts[i].number,
                   "its board shares " + std::to_string(share) + " % of its walls with level " + std::to_string(level));
       }
     }},
};

}  // namespace

namespace {

// warnings picks either the warn rows or the others. A level searched without a way skips every
// HasAWay and Searched row. Cheap facts alone, with no solve, skip the Searched rows only.
std::vector<std::string> LevelRules(const LevelFacts& f, int count, bool warnings) {
  const bool noWay = f.solve && !Solved(*f.solve);
  std::vector<std::string> out;
  for (const LevelRule& rule : kLevelRules) {
    if (rule.warn != warnings) continue;
    if (rule.when == When::HasAWay && noWay) continue;
    if (rule.when == When::Searched && (!f.solve || noWay)) continue;
    for (std::string& words : rule.words(rule, f, count)) out.push_back(std::move(words));
  }
  return out;
}

// Runs every set rule of the chosen kind into one SetBreaks, then flattens it by level position.
std::vector<std::pair<int, std::string>> SetRules(const std::vector<LevelFacts>& facts, bool warnings) {
  SetBreaks out(facts.size());
  for (const SetRule& rule : kSetRules)
    if (rule.warn == warnings) rule.judge(rule, facts, out);
  return out.InOrder();
}

}  // namespace

// Needs a piece with a kind that is not a camera, whose other form was solved in exactly the
// level's own number of keys.
bool PieceResult::OnlyAWall(std::size_t ownKeys) const {
  return kind && *kind != PieceKind::Camera && other && Solved(*other) && other->keys.size() == ownKeys;
}

std::size_t LevelFacts::StatesWithoutDecoys() const {
  // The decoy-free search's states count unless it found no solution. Without a decoy search, or
  // with one that found none, the level's own states are used, or 0 when never searched.
  if (withoutDecoys && withoutDecoys->status != SolveResult::Status::NoSolution) return withoutDecoys->states;
  return solve ? solve->states : 0;
}

// Compares only boards of the same rows and columns, and only their inner squares. The share is
// the walls in both, over the larger of the two wall counts, floored. For example, 38 in both with
// 40 and 50 inner walls gives 3800 / 50 = 76. A tie keeps the earlier level.
std::pair<int, int> NearestBoard(const std::vector<LevelFacts>& facts, std::size_t which) {
  const LevelFacts& a = facts[which];
  std::pair<int, int> best{0, 0};
  // The outer ring is left out: every board has walls there or needs none.
  const auto inner = [&](std::size_t k) {
    // k is a row-major index into a's wall map, with rows and columns counted from 0.
    const int cols = a.shape.cols, row = static_cast<int>(k) / cols, col = static_cast<int>(k) % cols;
    return row > 0 && col > 0 && row < a.shape.rows - 1 && col < cols - 1;
  };
  for (std::size_t j = 0; j < facts.size(); ++j) {
    const LevelFacts& b = facts[j];
    if (j == which || b.shape.rows != a.shape.rows || b.shape.cols != a.shape.cols || b.walls.size() != a.walls.size())
      continue;
    int both = 0, inA = 0, inB = 0;
    for (std::size_t k = 0; k < a.walls.size(); ++k) {
      if (!inner(k)) continue;
      both += a.walls[k] && b.walls[k];
      inA += a.walls[k];
      inB += b.walls[k];
    }
    const int most = std::max(inA, inB);
    // Two boards with no inner walls share 0 %, not a division by zero.
    const int share = most ? kPercent * both / most : 0;
    if (share > best.second) best = {b.number, share};
  }
  return best;
}

std::vector<std::string> LevelRuleBreaks(const LevelFacts& f, int count) { return LevelRules(f, count, false); }
std::vector<std::string> LevelRuleWarnings(const LevelFacts& f, int count) { return LevelRules(f, count, true); }

std::vector<std::pair<int, std::string>> SetRuleBreaks(const std::vector<LevelFacts>& facts) {
  return SetRules(facts, false);
}
std::vector<std::pair<int, std::string>> SetRuleWarnings(const std::vector<LevelFacts>& facts) {
  return SetRules(facts, true);
}

}  // namespace zib
