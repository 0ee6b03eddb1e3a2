// The search keeps every state it has seen, packed, in one arena with an open-addressing
// index over it; the states' order of discovery is the breadth-first queue itself. A state is
// packed as the hero's and view's squares, the carried items and the wall cycle, then the runs
// of squares that differ from the state the search began at: a few bytes for most states.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <vector>

#include "level/board_file.h"
#include "level/errors.h"
#include "rules/game.h"
#include "rules/key_alphabet.h"

namespace zib {
namespace {

constexpr std::size_t BoardBytes = BoardSide * BoardSide;
constexpr std::size_t HeaderBytes = 6;
// The longest packed state: every other square differs, each run with its two counts.
constexpr std::size_t MaxKeyBytes = HeaderBytes + 3 * BoardBytes;
constexpr int MaxMoves = 5;

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

std::uint64_t Hash(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = Mix(h ^ w) + 0x9e3779b97f4a7c15ULL;
    p += 8;
    n -= 8;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  return Mix(h ^ w);
}

// The search's memory: every table grows only when the whole, old and new copy together while
// one is moved, stays within the limit.
class Budget {
 public:
  explicit Budget(std::size_t limit) : limit_(limit) {}

  template <typename T>
  bool Reserve(std::vector<T>& v, std::size_t needed) {
    if (needed <= v.capacity()) return true;
    const std::size_t old = v.capacity() * sizeof(T);
    // Growing by a little at a time near the limit would copy the table over and over: the
    // search ends instead, with at most a fifth of the table unused.
    for (std::size_t want : {std::max(needed, 2 * v.capacity()), std::max(needed, v.capacity() + v.capacity() / 4)}) {
      if (used_ + want * sizeof(T) > limit_) continue;
      v.reserve(want);
      used_ += v.capacity() * sizeof(T) - old;
      return true;
    }
    return false;
  }
  // A table replaced by a new one of `bytes` while the old one is still held.
  bool Allows(std::size_t bytes) const { return used_ + bytes <= limit_; }
  void Replaced(std::size_t oldBytes, std::size_t newBytes) { used_ += newBytes - oldBytes; }
  std::size_t Used() const { return used_; }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
};

// Packed states, each stored once; Insert answers the state's number and whether it is new.
class StateSet {
 public:
  explicit StateSet(Budget& budget) : budget_(budget) { starts_.push_back(0); }

  // Room for `more` states of any size; false when the memory limit forbids it.
  bool MakeRoom(std::size_t more) {
    if (arena_.size() + more * MaxKeyBytes <= arena_.capacity() && starts_.size() + more <= starts_.capacity() &&
        2 * (Count() + more) <= slots_.size())
      return true;
    if (!budget_.Reserve(arena_, arena_.size() + more * MaxKeyBytes) ||
        !budget_.Reserve(starts_, starts_.size() + more))
      return false;
    std::size_t size = slots_.size();
    while (2 * (Count() + more) > size) size = size == 0 ? std::size_t{1} << 16 : 2 * size;
    if (size == slots_.size()) return true;
    if (!budget_.Allows(size * sizeof(std::uint64_t))) return false;
    Rebuild(size);
    return true;
  }

  // The index's slot for a hash is a cache miss: asked for early, while other work goes on.
  void Prefetch(std::uint64_t h) const { __builtin_prefetch(slots_.data() + (h >> shift_)); }

  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::size_t n) { return Insert(key, n, Hash(key, n)); }
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::size_t n, std::uint64_t h) {
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h >> shift_;
    for (;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) break;
      if (static_cast<std::uint32_t>(slot >> 32) == tag) {
        const auto id = static_cast<std::uint32_t>(slot) - 1;
        if (Size(id) == n && std::memcmp(Data(id), key, n) == 0) return {id, false};
      }
    }
    const auto id = static_cast<std::uint32_t>(Count());
    arena_.insert(arena_.end(), key, key + n);
    starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
    slots_[i] = (static_cast<std::uint64_t>(tag) << 32) | (id + 1);
    return {id, true};
  }

  std::size_t Count() const { return starts_.size() - 1; }
  const std::uint8_t* Data(std::uint32_t id) const { return arena_.data() + starts_[id]; }
  std::size_t Size(std::uint32_t id) const { return starts_[id + 1] - starts_[id]; }

 private:
  // A slot's place comes from the top bits of the hash, which its tag keeps: the table is
  // rebuilt from the old one alone, in order, and each slot lands near twice its old place.
  void Rebuild(std::size_t size) {
    const std::size_t oldBytes = slots_.capacity() * sizeof(std::uint64_t);
    std::vector<std::uint64_t> fresh(size, 0);
    const std::size_t mask = size - 1;
    const int shift = 64 - std::countr_zero(size);
    for (const std::uint64_t slot : slots_) {
      if (slot == 0) continue;
      std::size_t i = (slot & ~std::uint64_t{0xffffffff}) >> shift;
      while (fresh[i] != 0) i = (i + 1) & mask;
      fresh[i] = slot;
    }
    slots_.swap(fresh);
    shift_ = shift;
    budget_.Replaced(oldBytes, slots_.capacity() * sizeof(std::uint64_t));
  }

  Budget& budget_;
  std::vector<std::uint8_t> arena_;
  std::vector<std::uint32_t> starts_;  // the arena stays below 4 GiB: the budget sees to it
  std::vector<std::uint64_t> slots_;   // tag << 32 | (state number + 1); 0 is empty
  int shift_ = 64;
};

void PutCount(std::uint8_t*& out, std::size_t n) {
  while (n >= 0x80) {
    *out++ = static_cast<std::uint8_t>(n | 0x80);
    n >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(n);
}
std::size_t GetCount(const std::uint8_t*& p) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    n |= static_cast<std::size_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return n;
  }
}

// The first square from i on where the boards differ, sixteen at a time.
std::size_t NextDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
    if (same != 0xffff) return i + static_cast<std::size_t>(std::countr_one(same));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);  // little-endian
  }
  while (i < n && a[i] == b[i]) ++i;
  return std::min(i, n);
}
static_assert(std::endian::native == std::endian::little);

class Packer {
 public:
  // Only the rows of the used area change: the squares after them are never looked at.
  Packer(const GameState& reference, bool hasWalls)
      : ref_(reference), hasWalls_(hasWalls), used_(SquareIndex(std::min<int>(reference.RowCount, BoardSide) + 1, 1)) {}

  void PackHeader(const GameState& g, std::uint8_t* p) const {
    p[0] = g.ZibRow;
    p[1] = g.ZibCol;
    p[2] = g.ViewRow;
    p[3] = g.ViewCol;
    p[4] = static_cast<std::uint8_t>(g.CarryingBomb | (g.CarryingSwitch << 1) | (g.SwitchMode << 2));
    p[5] = hasWalls_ ? g.WallTick : 0;
  }

  // Writes at most MaxKeyBytes; returns the length.
  std::size_t Pack(const GameState& g, std::uint8_t* out) const {
    PackHeader(g, out);
    std::uint8_t* p = out + HeaderBytes;
    const std::uint8_t* now = g.Board.data();
    const std::uint8_t* was = ref_.Board.data();
    std::size_t done = 0;
    for (std::size_t i = NextDifference(now, was, 0, used_); i < used_; i = NextDifference(now, was, i, used_)) {
      std::size_t end = i + 1;
      while (end < used_ && now[end] != was[end]) ++end;
      PutCount(p, i - done);
      PutCount(p, end - i);
      std::memcpy(p, now + i, end - i);
      p += end - i;
      done = i = end;
    }
    return static_cast<std::size_t>(p - out);
  }

  void Unpack(const std::uint8_t* p, std::size_t n, GameState& g) const {
    g = ref_;
    const std::uint8_t* end = p + n;
    g.ZibRow = p[0];
    g.ZibCol = p[1];
    g.ViewRow = p[2];
    g.ViewCol = p[3];
    g.CarryingBomb = p[4] & 1;
    g.CarryingSwitch = (p[4] >> 1) & 1;
    g.SwitchMode = (p[4] >> 2) & 1;
    if (hasWalls_) g.WallTick = p[5];
    p += HeaderBytes;
    std::size_t square = 0;
    while (p < end) {
      square += GetCount(p);
      const std::size_t run = GetCount(p);
      std::memcpy(g.Board.data() + square, p, run);
      p += run;
      square += run;
    }
  }

  bool SameBoard(const GameState& a, const GameState& b) const {
    return std::memcmp(a.Board.data(), b.Board.data(), used_) == 0;
  }
  // Whether two states with the same board pack alike.
  bool SameHeader(const GameState& a, const GameState& b) const {
    return a.ZibRow == b.ZibRow && a.ZibCol == b.ZibCol && a.ViewRow == b.ViewRow && a.ViewCol == b.ViewCol &&
           a.CarryingBomb == b.CarryingBomb && a.CarryingSwitch == b.CarryingSwitch && a.SwitchMode == b.SwitchMode &&
           (!hasWalls_ || a.WallTick == b.WallTick);
  }

 private:
  const GameState& ref_;
  bool hasWalls_;
  std::size_t used_;
};

bool Holds(const GameState& g, bool (*what)(CellCode)) {
  for (int r = 1; r <= g.RowCount && r <= BoardSide; ++r)
    for (int c = 1; c <= g.ColCount && c <= BoardSide; ++c)
      if (what(g.Board[SquareIndex(r, c)])) return true;
  return false;
}

}  // namespace

SolveResult SolveFrom(std::span<const std::uint8_t> boardFile, const GameState& from, const SolveLimits& limits,
                      const SolveWatcher& watch) {
  MemoryBoard board(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end()));
  Game base(board), work(board);
  base.recordEvents = work.recordEvents = false;
  // The level as it starts: a restart or a catch goes back to it, with whatever it holds. A
  // level that cannot be loaded again (a stored level number that differs) has no such way.
  GameState levelStart = from;
  try {
    LoadLevel(levelStart, board.Read());
  } catch (const BoardError&) {
    levelStart = from;
  }
  const GameState reference = from;

  SolveResult result;
  // Moving walls appear only where the level starts with them; without them the wall cycle
  // changes nothing.
  const bool hasWalls = Holds(from, IsMovingWall) || Holds(levelStart, IsMovingWall);
  const bool hasTool = from.CarryingSwitch != 0 || levelStart.CarryingSwitch != 0 ||
                       Holds(from, [](CellCode c) { return c == cell::SwitchTool || c == cell::HiddenSwitch; }) ||
                       Holds(levelStart, [](CellCode c) { return c == cell::SwitchTool || c == cell::HiddenSwitch; });
  std::string moves = "^v<>";
  if (hasTool) moves += 'O';
  result.usesSwitchMode = hasTool;
  AlphabetKey keys[MaxMoves];
  for (std::size_t m = 0; m < moves.size(); ++m) keys[m] = *KeyFor(moves[m]);

  Budget budget(limits.maxBytes);
  const Packer packer(reference, hasWalls);
  StateSet seen(budget);
  std::vector<std::uint32_t> parent;
  std::vector<char> via;
  std::vector<std::uint8_t> key(MaxKeyBytes);
  struct Successor {
    std::array<std::uint8_t, MaxKeyBytes> key;
    std::size_t size;
    std::uint64_t hash;
    char move;
  };
  std::vector<Successor> successors(MaxMoves);
  auto finish = [&](SolveResult::Status status, std::uint32_t expanded) {
    result.status = status;
    result.states = seen.Count();
    result.expanded = expanded;
    result.bytes = budget.Used();
    return result;
  };
  auto room = [&] {
    return seen.MakeRoom(MaxMoves) &&
           (parent.size() + MaxMoves <= parent.capacity() || budget.Reserve(parent, parent.size() + MaxMoves)) &&
           (via.size() + MaxMoves <= via.capacity() || budget.Reserve(via, via.size() + MaxMoves));
  };
  if (!room()) {
    result.limit = SolveResult::Limit::Memory;
    return finish(SolveResult::Status::LimitReached, 0);
  }
  seen.Insert(key.data(), packer.Pack(reference, key.data()));
  parent.push_back(0);
  via.push_back(0);

  auto pathTo = [&](std::uint32_t id, char last) {
    std::string path(1, last);
    for (; id != 0; id = parent[id]) path += via[id];
    return std::string(path.rbegin(), path.rend());
  };
  // States are found in breadth-first order, so each depth is one run of state numbers.
  std::uint32_t nextDepthStart = 1;
  for (std::uint32_t id = 0; id < seen.Count(); ++id) {
    if (id == nextDepthStart) {
      ++result.depth;
      nextDepthStart = static_cast<std::uint32_t>(seen.Count());
    }
    if (watch && id % 4096 == 0 && !watch({seen.Count(), id, result.depth}))
      return finish(SolveResult::Status::Stopped, id);
    if (!room()) {
      result.limit = SolveResult::Limit::Memory;
      return finish(SolveResult::Status::LimitReached, id);
    }
    packer.Unpack(seen.Data(id), seen.Size(id), base);
    // Every move's state is packed and its slot asked for before any is looked up.
    std::size_t found = 0;
    for (std::size_t m = 0; m < moves.size(); ++m) {
      static_cast<GameState&>(work) = base;
      work.levelsCompleted = 0;
      work.levelLoads = 0;
      const Script ending = keys[m].up ? ReleaseKey(work, keys[m].code) : PressKey(work, keys[m].code);
      if (work.levelsCompleted != 0) {
        result.keys = pathTo(id, moves[m]);
        return finish(SolveResult::Status::Solved, id);
      }
      if (!ending.empty()) continue;  // a move the game itself cannot play (into a camera) leads nowhere
      // A fall or a camera's catch begins the level again: no way forward, only back to its start.
      if (work.levelLoads != 0) continue;
      Successor& next = successors[found];
      if (packer.SameBoard(work, base)) {
        if (packer.SameHeader(work, base)) continue;  // a refused move: no new state
        // Most moves only move the hero: the board's runs are those of the state moved from.
        next.size = seen.Size(id);
        std::memcpy(next.key.data(), seen.Data(id), next.size);
        packer.PackHeader(work, next.key.data());
      } else {
        next.size = packer.Pack(work, next.key.data());
      }
      ++found;
      next.move = moves[m];
      next.hash = Hash(next.key.data(), next.size);
      seen.Prefetch(next.hash);
    }
    for (std::size_t i = 0; i < found; ++i) {
      const Successor& next = successors[i];
      if (seen.Insert(next.key.data(), next.size, next.hash).second) {
        parent.push_back(id);
        via.push_back(next.move);
      }
    }
    if (seen.Count() >= limits.maxStates) {
      result.limit = SolveResult::Limit::States;
      return finish(SolveResult::Status::LimitReached, id + 1);
    }
  }
  return finish(SolveResult::Status::NoSolution, seen.Count());
}

SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch) {
  MemoryBoard board(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end()));
  Game start(board);
  start.recordEvents = false;
  CountLevels(start);
  if (level < 1 || level > start.LevelCount)
    throw BoardError("level " + std::to_string(level) + " does not exist: the file holds levels 1 to " +
                     std::to_string(start.LevelCount));
  if (const Script s = StartLevel(start, level, level); !s.empty()) {
    if (s.back().kind == Event::Kind::Fatal)
      throw BoardError("level " + std::to_string(level) + " ends in Fatal Error #" + s.back().text + " as it starts");
    throw BoardError(s.back().text);
  }
  return SolveFrom(boardFile, start, {maxStates, SolveLimits::DefaultMaxBytes}, watch);
}

}  // namespace zib
