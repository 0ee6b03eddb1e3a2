// Each search keeps every state it has seen, packed, in one arena with an open-addressing
// index over it; the states' order of discovery is the breadth-first queue itself. A state is
// packed as the hero's and view's squares, the carried items and the wall cycle, then the runs
// of squares that differ from the state the search began at: a few bytes for most states.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "level/board_file.h"
#include "level/destinations.h"
#include "level/errors.h"
#include "rules/game.h"
#include "rules/key_alphabet.h"
#include "rules/rules.h"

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

// A multiply and a rotation a word, and the full mix once at the end: keys are short, and a
// search hashes every one it meets.
std::uint64_t Hash(const std::uint8_t* p, std::size_t n) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = std::rotl((h ^ w) * 0xff51afd7ed558ccdULL, 29);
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
  // Bytes held by something else than a vector the budget grows.
  bool Take(std::size_t bytes) {
    if (used_ + bytes > limit_) return false;
    used_ += bytes;
    return true;
  }
  // A table replaced by a new one of `bytes` while the old one is still held.
  bool Allows(std::size_t bytes) const { return used_ + bytes <= limit_; }
  void Replaced(std::size_t oldBytes, std::size_t newBytes) { used_ += newBytes - oldBytes; }
  std::size_t Used() const { return used_; }
  std::size_t Limit() const { return limit_; }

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
    return (arena_.size() + more * MaxKeyBytes <= arena_.capacity() && starts_.size() + more <= starts_.capacity() &&
            2 * (Count() + more) <= slots_.size()) ||
           Grow(more);
  }

 private:
  // Called once in a while, when a table is full.
  [[gnu::noinline]] bool Grow(std::size_t more) {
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

 public:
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

// Copies a state's values, all but its board and its message: only a level's load changes the
// message, and after one the search puts the whole state back.
void CopyValues(GameState& to, const GameState& from) {
  to.LevelNumber = from.LevelNumber;
  to.ZibRow = from.ZibRow;
  to.ZibCol = from.ZibCol;
  to.ViewRow = from.ViewRow;
  to.ViewCol = from.ViewCol;
  to.RowCount = from.RowCount;
  to.ColCount = from.ColCount;
  to.CarryingBomb = from.CarryingBomb;
  to.CarryingSwitch = from.CarryingSwitch;
  to.SwitchMode = from.SwitchMode;
  to.DarkLevel = from.DarkLevel;
  to.LevelKind = from.LevelKind;
  to.TargetRow = from.TargetRow;
  to.TargetCol = from.TargetCol;
  to.PrevRow = from.PrevRow;
  to.PrevCol = from.PrevCol;
  to.HighestLevel = from.HighestLevel;
  to.LevelCount = from.LevelCount;
  to.WallTick = from.WallTick;
  to.WaitTicks = from.WaitTicks;
}

// Copies a state's values and the first `extent` squares of `board` into `to`: the squares after
// them are the same in every state of a search, so they are copied once, when the search begins.
void CopyState(GameState& to, const GameState& from, const CellCode* board, std::size_t extent) {
  CopyValues(to, from);
  std::memcpy(to.Board.data(), board, extent);
}

static_assert(sizeof(GameState) == LevelRecordSize + 8 + LevelMessageSize, "CopyValues copies every value");

class Packer {
 public:
  // Only the rows of the used area change: the squares after them are never looked at. With
  // `byTick` (moving walls that step every turn) the board is packed against the first board the
  // search met at the same point of the wall cycle: the walls then stand where they stand there,
  // and only what the hero has changed is left to pack.
  Packer(const GameState& reference, bool hasWalls, bool byTick)
      : ref_(reference),
        hasWalls_(hasWalls),
        byTick_(byTick),
        used_(SquareIndex(std::min<int>(reference.RowCount, BoardSide) + 1, 1)),
        // A teleport of a sealing level walls up rows 2 to 10 even below the used area.
        extent_(SealsRows(reference.LevelKind) ? std::max(used_, SquareIndex(11, 1)) : used_) {
    boardOf_.fill(-1);
    if (!byTick_) boards_.push_back(reference.Board);
  }

  std::size_t extent() const { return extent_; }

  void PackHeader(const GameState& g, std::uint8_t* p) const {
    p[0] = g.ZibRow;
    p[1] = g.ZibCol;
    p[2] = g.ViewRow;
    p[3] = g.ViewCol;
    p[4] = static_cast<std::uint8_t>(g.CarryingBomb | (g.CarryingSwitch << 1) | (g.SwitchMode << 2));
    p[5] = hasWalls_ ? g.WallTick : 0;
  }

  // Writes at most MaxKeyBytes; returns the length.
  std::size_t Pack(const GameState& g, std::uint8_t* out) {
    PackHeader(g, out);
    std::uint8_t* p = out + HeaderBytes;
    const std::uint8_t* now = g.Board.data();
    const std::uint8_t* was = BoardFor(out[5], &g);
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

  void Unpack(const std::uint8_t* p, std::size_t n, GameState& g) {
    const CellCode* board = BoardFor(p[5], nullptr);
    CopyState(g, ref_, board, used_);
    if (extent_ > used_) std::memcpy(g.Board.data() + used_, ref_.Board.data() + used_, extent_ - used_);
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

  std::size_t used() const { return used_; }
  bool SameSquares(const CellCode* a, const CellCode* b) const { return std::memcmp(a, b, used_) == 0; }
  // Beyond the used area too, where a sealing teleport may have walled up rows.
  bool SameExtent(const GameState& a, const GameState& b) const {
    return extent_ == used_ || std::memcmp(a.Board.data() + used_, b.Board.data() + used_, extent_ - used_) == 0;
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
  // The board a state of wall cycle point `tick` is packed against; the first state packed there
  // (`g`) makes it. A state is only ever unpacked after it was packed.
  const CellCode* BoardFor(std::uint8_t tick, const GameState* g) {
    if (!byTick_) return boards_[0].data();
    if (boardOf_[tick] < 0) {
      boardOf_[tick] = static_cast<std::int16_t>(boards_.size());
      boards_.push_back(g->Board);
    }
    return boards_[static_cast<std::size_t>(boardOf_[tick])].data();
  }

  const GameState& ref_;
  bool hasWalls_;
  bool byTick_;
  std::size_t used_;
  std::size_t extent_;  // the squares a turn may change, the used area and any rows a teleport seals
  std::array<std::int16_t, 256> boardOf_;
  std::vector<std::array<CellCode, BoardBytes>> boards_;
};

bool Holds(const GameState& g, bool (*what)(CellCode)) {
  for (int r = 1; r <= g.RowCount && r <= BoardSide; ++r)
    for (int c = 1; c <= g.ColCount && c <= BoardSide; ++c)
      if (what(g.Board[SquareIndex(r, c)])) return true;
  return false;
}

constexpr std::uint16_t Far = 0xffff;

// The hero's fewest keys to an exit from every square, on a board where everything that could
// ever open is open: no key moves him further than one step or one teleport, so no state is
// nearer its solution than this (a true lower bound, and one that drops by at most one a key).
// Open are walls where a bomb could blow them away (sealed rows too), holes where a plank could
// bridge them, objects (they are pushed), arrows and bridges from any side where an object could
// stand on them or a tool turn them, and wherever a moving wall passes. Cameras never open; a
// bridge is never left across its axis.
std::vector<std::uint16_t> ExitDistances(const GameState& g, bool tool) {
  const int rows = std::min<int>(g.RowCount, BoardSide), cols = std::min<int>(g.ColCount, BoardSide);
  bool bombs = g.CarryingBomb != 0, planks = false, objects = false;
  std::vector<bool> anything(BoardBytes, false);  // squares a moving wall may pass: anything goes
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const CellCode code = g.Board[SquareIndex(r, c)];
      bombs = bombs || SquareUnder(code) == cell::Bomb || SquareUnder(code) == cell::HiddenBomb;
      planks = planks || IsPlankNS(code) || IsPlankEW(code);
      objects = objects || IsObject(code);
      if (IsMovingWall(code)) {
        anything[SquareIndex(r, c)] = true;
        const Step s = DirectionStep(WallDirection(code));
        if (r + s.dr >= 1 && r + s.dr <= rows && c + s.dc >= 1 && c + s.dc <= cols)
          anything[SquareIndex(r + s.dr, c + s.dc)] = true;
      }
    }
  if (SealsRows(g.LevelKind) && bombs)  // a sealed row is walls a bomb can blow away
    for (int r = 2; r <= std::min(rows, 10); r += 2)
      for (int c = 1; c <= cols; ++c) anything[SquareIndex(r, c)] = true;
  auto enters = [&](CellCode code, Direction d) {
    const CellCode under = SquareUnder(code);
    switch (under) {
      case cell::Wall: return bombs;
      case cell::Camera: return false;
      case cell::Hole: return planks;
      case cell::ArrowUp: return tool || objects || d != Down;
      case cell::ArrowDown: return tool || objects || d != Up;
      case cell::ArrowLeft: return tool || objects || d != Right;
      case cell::ArrowRight: return tool || objects || d != Left;
      case cell::BridgeNS:
      case cell::BridgeEW: return objects || AlongBridge(under, d);
      default: return under < cell::TeleporterFirst || IsMovingWall(code);
    }
  };
  // Edges reversed: from each square that can be landed on, the squares it is reached from.
  std::vector<std::vector<std::uint16_t>> from(BoardBytes);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      const CellCode here = g.Board[SquareIndex(r, c)];
      for (int d = 0; d < DirectionCount; ++d) {
        const auto dir = static_cast<Direction>(d);
        if (IsBridge(here) && !anything[SquareIndex(r, c)] && !AlongBridge(here, dir)) continue;
        const Step s = DirectionStep(dir);
        const int nr = r + s.dr, nc = c + s.dc;
        if (nr < 1 || nr > rows || nc < 1 || nc > cols) continue;
        const std::size_t at = SquareIndex(nr, nc);
        const CellCode next = g.Board[at];
        if (IsTeleporter(next) && TeleportRow(next) <= rows && TeleportCol(next) <= cols)
          from[SquareIndex(TeleportRow(next), TeleportCol(next))].push_back(
              static_cast<std::uint16_t>(SquareIndex(r, c)));
        if (anything[at] || (!IsTeleporter(next) && enters(next, dir)))
          from[at].push_back(static_cast<std::uint16_t>(SquareIndex(r, c)));
      }
    }
  std::vector<std::uint16_t> dist(BoardBytes, Far);
  std::vector<std::uint16_t> queue;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (SquareUnder(g.Board[SquareIndex(r, c)]) == cell::Exit) {
        dist[SquareIndex(r, c)] = 0;
        queue.push_back(static_cast<std::uint16_t>(SquareIndex(r, c)));
      }
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (const std::uint16_t p : from[queue[i]])
      if (dist[p] == Far) {
        dist[p] = static_cast<std::uint16_t>(dist[queue[i]] + 1);
        queue.push_back(p);
      }
  return dist;
}

// One search's world: the level's board, the moves worth trying, the packing of states, and
// the states a move leads to.
class Search {
 public:
  struct Successor {
    std::array<std::uint8_t, MaxKeyBytes> key;
    std::size_t size;
    std::uint64_t hash;
    char move;
    bool boardChanged;
    std::uint16_t distance;  // set by the goal-directed search
  };

  Search(std::span<const std::uint8_t> boardFile, const GameState& from)
      : board_(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end())),
        base_(board_),
        work_(board_),
        reference_(from),
        levelStart_(LevelStart(board_, from)),
        // Moving walls appear only where the level starts with them; without them the wall
        // cycle changes nothing.
        hasWalls_(Holds(from, IsMovingWall) || Holds(levelStart_, IsMovingWall)),
        hasTool_(from.CarryingSwitch != 0 || levelStart_.CarryingSwitch != 0 || Holds(from, IsTool) ||
                 Holds(levelStart_, IsTool)),
        wallsEveryTurn_(hasWalls_ && HasMovingWalls(from.LevelKind)),
        packer_(reference_, hasWalls_, wallsEveryTurn_) {
    // The squares beyond the packer's extent never change: copied here once for all.
    static_cast<GameState&>(base_) = reference_;
    static_cast<GameState&>(work_) = reference_;
    base_.recordEvents = work_.recordEvents = false;
    moves_ = "^v<>";
    if (hasTool_) moves_ += 'O';
    for (std::size_t m = 0; m < moves_.size(); ++m) keys_[m] = *KeyFor(moves_[m]);
  }

  Packer& packer() { return packer_; }
  // The state a packed state stands for (valid until the next Expand or Unpack).
  const GameState& Unpack(const std::uint8_t* key, std::size_t size) {
    packer_.Unpack(key, size, base_);
    return base_;
  }
  const GameState& reference() const { return reference_; }
  bool hasTool() const { return hasTool_; }

  // Plays every move from a packed state. Answers the number of successors written to `out`
  // (refused moves and ways back to the level's start left out), or sets `completing` to the
  // first move that completes the level and stops there.
  // `onState` sees each successor's state while it is at hand.
  template <typename OnState = std::nullptr_t>
  std::size_t Expand(const std::uint8_t* key, std::size_t size, Successor* out, char& completing,
                     OnState onState = nullptr) {
    packer_.Unpack(key, size, base_);
    std::size_t found = 0;
    const Successor* packed = nullptr;  // the last successor packed in full, its board in sibling_
    // Whether work_ holds base_'s board still: most moves leave the board as it was.
    bool sameBoard = false;
    for (std::size_t m = 0; m < moves_.size(); ++m) {
      if (sameBoard)
        CopyValues(work_, base_);
      else
        CopyState(work_, base_, base_.Board.data(), packer_.extent());
      sameBoard = false;
      work_.levelsCompleted = 0;
      work_.levelLoads = 0;
      const Script ending = keys_[m].up ? ReleaseKey(work_, keys_[m].code) : PressKey(work_, keys_[m].code);
      if (work_.levelsCompleted != 0) {
        completing = moves_[m];
        return found;
      }
      if (!ending.empty() || work_.levelLoads != 0) {
        // A move the game itself cannot play (into a camera) leads nowhere; a fall or a camera's
        // catch begins the level again: no way forward, only back to its start. A load may have
        // changed any square: the whole state is put back.
        static_cast<GameState&>(work_) = base_;
        sameBoard = true;
        continue;
      }
      Successor& next = out[found];
      if (!wallsEveryTurn_ && packer_.SameBoard(work_, base_)) {
        sameBoard = packer_.SameExtent(work_, base_);
        if (packer_.SameHeader(work_, base_)) continue;  // a refused move: no new state
        // Most moves only move the hero: the board's runs are those of the state moved from.
        next.size = size;
        std::memcpy(next.key.data(), key, size);
        packer_.PackHeader(work_, next.key.data());
        next.boardChanged = false;
      } else if (packed != nullptr && packed->key[5] == (hasWalls_ ? work_.WallTick : 0) &&
                 packer_.SameSquares(work_.Board.data(), sibling_.data())) {
        // Where walls step every turn they step alike whichever way the hero goes: a move that
        // changes nothing else has the board of the last one packed, and its runs.
        next.size = packed->size;
        std::memcpy(next.key.data(), packed->key.data(), packed->size);
        packer_.PackHeader(work_, next.key.data());
        next.boardChanged = true;
      } else {
        next.size = packer_.Pack(work_, next.key.data());
        next.boardChanged = true;
        if (wallsEveryTurn_) {
          std::memcpy(sibling_.data(), work_.Board.data(), packer_.used());
          packed = &next;
        }
      }
      if constexpr (!std::is_same_v<OnState, std::nullptr_t>) onState(work_, next);
      ++found;
      next.move = moves_[m];
      next.hash = Hash(next.key.data(), next.size);
    }
    return found;
  }

  // The hero's distance to an exit over what can ever be open, for a packed state (the hero's
  // square is its first two bytes).
  std::uint16_t Distance(const std::uint8_t* key) {
    if (distances_.empty()) distances_ = ExitDistances(reference_, hasTool_);
    if (key[0] < 1 || key[0] > BoardSide || key[1] < 1 || key[1] > BoardSide) return Far;
    return distances_[SquareIndex(key[0], key[1])];
  }

 private:
  // Also under an object: pushed away, it leaves the tool to be taken.
  static bool IsTool(CellCode c) {
    const CellCode under = SquareUnder(c);
    return under == cell::SwitchTool || under == cell::HiddenSwitch;
  }
  // The level as it starts: a restart or a catch goes back to it, with whatever it holds. A
  // level that cannot be loaded again (a stored level number that differs) has no such way.
  static GameState LevelStart(MemoryBoard& board, const GameState& from) {
    GameState start = from;
    try {
      LoadLevel(start, board.Read());
    } catch (const BoardError&) {
      start = from;
    }
    return start;
  }

  MemoryBoard board_;
  Game base_, work_;
  GameState reference_;
  GameState levelStart_;
  bool hasWalls_;
  bool hasTool_;
  bool wallsEveryTurn_;  // the board changes with every turn: no use comparing it first
  Packer packer_;
  std::string moves_;
  AlphabetKey keys_[MaxMoves];
  std::vector<std::uint16_t> distances_;
  std::array<CellCode, BoardBytes> sibling_{};
};

// The way to the exit as a state stands, in steps with a price on what stands in the way:
// squares that must change first (a hole to bridge, a wall to blow away, an object to push, an
// arrow to turn) cost more than a step. Not a bound on the keys left, only a guide: it makes a
// bridged hole, a blown wall or a cleared door count as getting closer.
class ExitField {
 public:
  static constexpr std::uint16_t StepCost = 1;
  static constexpr std::uint16_t PushCost = 2;    // an object to push out of the way
  static constexpr std::uint16_t TurnCost = 2;    // an arrow to turn, or a moving wall to wait for
  static constexpr std::uint16_t BlastCost = 6;   // a wall to blow away with a bomb
  static constexpr std::uint16_t BridgeCost = 8;  // a hole to bridge with a plank
  static constexpr int MaxHaul = 16;              // a plank's way to a hole, counted up to this
  static constexpr int Buckets = 64;              // above the dearest step
  static_assert(StepCost + BridgeCost + MaxHaul + PushCost < Buckets);

  explicit ExitField(const GameState& reference)
      : rows_(std::min<int>(reference.RowCount, BoardSide)), cols_(std::min<int>(reference.ColCount, BoardSide)) {
    // Teleporters stay where they are: each destination keeps the list of those that lead there.
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= cols_; ++c)
        if (const CellCode code = reference.Board[SquareIndex(r, c)]; IsTeleporter(code))
          if (TeleportRow(code) <= rows_ && TeleportCol(code) <= cols_)
            teleporters_.push_back({static_cast<std::uint16_t>(SquareIndex(TeleportRow(code), TeleportCol(code))),
                                    static_cast<std::uint16_t>(SquareIndex(r, c))});
  }

  // Fills `dist` (BoardBytes entries) for the state `g`.
  void Make(const GameState& g, std::uint16_t* dist) {
    bool bombs = g.CarryingBomb != 0, tool = g.CarryingSwitch != 0;
    planks_.clear();
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= cols_; ++c) {
        const CellCode code = g.Board[SquareIndex(r, c)];
        const CellCode under = SquareUnder(code);
        bombs = bombs || under == cell::Bomb || under == cell::HiddenBomb;
        tool = tool || under == cell::SwitchTool || under == cell::HiddenSwitch;
        if (IsPlankNS(code) || IsPlankEW(code)) planks_.push_back({r, c});
      }
    const bool planks = !planks_.empty();
    // A hole costs more the further the nearest plank has to travel to it.
    auto bridging = [&](std::size_t x) {
      const int r = static_cast<int>(x / BoardSide) + 1, c = static_cast<int>(x % BoardSide) + 1;
      int nearest = BoardSide * 2;
      for (const auto& [pr, pc] : planks_) nearest = std::min(nearest, std::abs(pr - r) + std::abs(pc - c));
      return static_cast<std::uint16_t>(std::min<int>(nearest, MaxHaul));
    };
    auto cost = [&](CellCode code, Direction d) -> std::uint16_t {
      if (IsMovingWall(code) || (code >= cell::TransitWallFirst && code <= cell::TransitWallLast))
        return StepCost + TurnCost;
      const CellCode under = SquareUnder(code);
      const std::uint16_t push = IsObject(code) ? PushCost : 0;
      switch (under) {
        case cell::Wall: return bombs ? StepCost + BlastCost : 0;
        case cell::Camera: return 0;
        case cell::Hole: return planks ? StepCost + BridgeCost : 0;
        case cell::ArrowUp:
        case cell::ArrowDown:
        case cell::ArrowLeft:
        case cell::ArrowRight: {
          constexpr Direction refused[4] = {Down, Up, Right, Left};
          if (d != refused[under - cell::ArrowUp]) return StepCost + push;
          return tool ? StepCost + TurnCost + push : 0;
        }
        case cell::BridgeNS:
        case cell::BridgeEW: return AlongBridge(under, d) ? StepCost + push : 0;
        default: return under < cell::TeleporterFirst ? StepCost + push : 0;
      }
    };
    std::fill(dist, dist + BoardBytes, Far);
    for (auto& b : buckets_) b.clear();
    for (int r = 1; r <= rows_; ++r)
      for (int c = 1; c <= cols_; ++c)
        if (g.Board[SquareIndex(r, c)] == cell::Exit) {
          dist[SquareIndex(r, c)] = 0;
          buckets_[0].push_back(static_cast<std::uint16_t>(SquareIndex(r, c)));
        }
    // Whether the hero may set off from square p going d (across a bridge he falls).
    auto leaves = [&](std::size_t p, Direction d) {
      const CellCode under = SquareUnder(g.Board[p]);
      return !IsBridge(under) || AlongBridge(under, d);
    };
    std::size_t pending = buckets_[0].size();
    auto relax = [&](std::size_t p, std::uint32_t to) {
      if (to < dist[p]) {
        dist[p] = static_cast<std::uint16_t>(to);
        buckets_[to % Buckets].push_back(static_cast<std::uint16_t>(p));
        ++pending;
      }
    };
    for (std::uint32_t at = 0; pending != 0; ++at) {
      auto& bucket = buckets_[at % Buckets];
      for (std::size_t i = 0; i < bucket.size(); ++i) {
        const std::uint16_t x = bucket[i];
        --pending;
        if (dist[x] != at) continue;  // reached more cheaply since
        const int xr = x / BoardSide + 1, xc = x % BoardSide + 1;
        const CellCode here = g.Board[x];
        // The squares a step into x starts from; a teleporter is never stood on, only passed.
        if (!IsTeleporter(here))
          for (int d = 0; d < DirectionCount; ++d) {
            const auto dir = static_cast<Direction>(d);
            const Step s = DirectionStep(dir);
            const int pr = xr - s.dr, pc = xc - s.dc;
            if (pr < 1 || pr > rows_ || pc < 1 || pc > cols_) continue;
            const std::size_t p = SquareIndex(pr, pc);
            std::uint16_t w = cost(here, dir);
            if (w != 0 && SquareUnder(here) == cell::Hole) w = static_cast<std::uint16_t>(w + bridging(x));
            if (w != 0 && leaves(p, dir)) relax(p, at + w);
          }
        for (const auto& [to, teleporter] : teleporters_) {
          if (to != x || !IsTeleporter(g.Board[teleporter])) continue;
          const int tr = teleporter / BoardSide + 1, tc = teleporter % BoardSide + 1;
          for (int d = 0; d < DirectionCount; ++d) {
            const auto dir = static_cast<Direction>(d);
            const Step s = DirectionStep(dir);
            const int pr = tr - s.dr, pc = tc - s.dc;
            if (pr < 1 || pr > rows_ || pc < 1 || pc > cols_) continue;
            const std::size_t p = SquareIndex(pr, pc);
            if (leaves(p, dir)) relax(p, at + StepCost);
          }
        }
      }
      bucket.clear();
    }
  }

 private:
  int rows_, cols_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> teleporters_;  // destination, teleporter
  std::array<std::vector<std::uint16_t>, Buckets> buckets_;
  std::vector<std::pair<int, int>> planks_;
};

std::string PathTo(const std::vector<std::uint32_t>& parent, const std::vector<char>& via, std::uint32_t id,
                   char last) {
  std::string path(1, last);
  for (; id != 0; id = parent[id]) path += via[id];
  return {path.rbegin(), path.rend()};
}

// Breadth-first: the first solution found is a shortest one. With `mayGiveUp`, the search ends
// early (LimitReached) once even the shortest conceivable solution lies clearly beyond its
// limits: states found so far, grown at the rate of the last depths up to the hero's walking
// distance to the exit, would not fit. With a `bound` (the length of a solution known), a state
// whose keys so far plus its lower bound (ExitDistances) exceed it is left out: no solution of
// at most `bound` keys passes through it. That bound drops by at most one a key, so every state
// the search keeps is found first from the same state as without it, in the same order: the
// solution found is the one the whole search finds.
SolveResult BreadthFirst(Search& search, const SolveLimits& limits, const SolveWatcher& watch, bool mayGiveUp,
                         std::size_t bound) {
  SolveResult result;
  result.usesSwitchMode = search.hasTool();
  Budget budget(limits.maxBytes);
  Packer& packer = search.packer();
  StateSet seen(budget);
  std::vector<std::uint32_t> parent;
  std::vector<char> via;
  std::vector<std::uint8_t> key(MaxKeyBytes);
  std::vector<Search::Successor> successors(MaxMoves);
  auto finish = [&](SolveResult::Status status, std::uint32_t expanded) {
    result.status = status;
    result.states = seen.Count();
    result.expanded = expanded;
    result.bytes = budget.Used();
    result.shortest = status == SolveResult::Status::Solved;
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
  seen.Insert(key.data(), packer.Pack(search.reference(), key.data()));
  parent.push_back(0);
  via.push_back(0);
  const std::uint16_t nearest = search.Distance(seen.Data(0));
  std::vector<std::size_t> foundBy{1};  // states found up to each depth

  // States are found in breadth-first order, so each depth is one run of state numbers.
  std::uint32_t nextDepthStart = 1;
  for (std::uint32_t id = 0; id < seen.Count(); ++id) {
    if (id == nextDepthStart) {
      ++result.depth;
      nextDepthStart = static_cast<std::uint32_t>(seen.Count());
      foundBy.push_back(seen.Count());
      if (mayGiveUp && nearest != Far && nearest > result.depth && result.depth >= 8 && seen.Count() >= 20'000) {
        // Depths grow by a ratio that falls as the search fills the level's space: the growth of
        // the last two depths over the two before, its excess over 1 falling from depth to depth
        // as it fell last (never rising), summed up to the nearest a solution can be. (A fixed
        // ratio gave up on levels that a breadth-first search finishes in half a second.)
        const double now = static_cast<double>(seen.Count());
        const auto layer = [&](int d) { return static_cast<double>(foundBy[d] - foundBy[d - 1]); };
        const auto pair = [&](int d) { return std::max(1.0, layer(d) + layer(d - 1)); };
        const int d = result.depth;
        const double excess = pair(d) / pair(d - 1) - 1, before = pair(d - 1) / pair(d - 2) - 1;
        const double fall = excess > 0 && before > excess ? excess / before : 1;
        double expected = now, growth = std::max(0.0, excess);
        for (double next = layer(d), k = d; k < nearest && expected < 1e12; ++k) {
          growth *= fall;
          expected += next *= 1 + growth;
        }
        const double fits = std::min(static_cast<double>(limits.maxStates),
                                     static_cast<double>(limits.maxBytes) / (static_cast<double>(budget.Used()) / now));
        if (expected > 2 * fits) {
          result.limit = SolveResult::Limit::States;
          return finish(SolveResult::Status::LimitReached, id);
        }
      }
    }
    if (watch && id % 4096 == 0 && !watch({seen.Count(), id, result.depth}))
      return finish(SolveResult::Status::Stopped, id);
    if (!room()) {
      result.limit = SolveResult::Limit::Memory;
      return finish(SolveResult::Status::LimitReached, id);
    }
    char completing = 0;
    const std::size_t found = search.Expand(seen.Data(id), seen.Size(id), successors.data(), completing);
    if (completing != 0) {
      result.keys = PathTo(parent, via, id, completing);
      return finish(SolveResult::Status::Solved, id);
    }
    // Every slot is asked for before any is looked up.
    for (std::size_t i = 0; i < found; ++i) seen.Prefetch(successors[i].hash);
    for (std::size_t i = 0; i < found; ++i) {
      const Search::Successor& next = successors[i];
      if (bound != 0 && static_cast<std::size_t>(result.depth) + 1 + search.Distance(next.key.data()) > bound) continue;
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

// The exit fields of the boards a search meets, kept by board: most moves only move the hero,
// and states that differ in the hero's square alone share one. When the cache is full it is
// emptied and filled again.
class FieldCache {
 public:
  FieldCache(const GameState& reference, Budget& budget) : maker_(reference) {
    constexpr std::size_t MostFields = 4096;
    constexpr std::size_t PerEntry = sizeof(std::uint16_t) * BoardBytes + 64;  // the field and its index entry
    // At most an eighth of the limit: the states need the rest.
    for (std::size_t n = MostFields; n >= 16 && capacity_ == 0; n /= 2)
      if (n * PerEntry <= budget.Limit() / 8 && budget.Take(n * PerEntry)) capacity_ = n;
    if (capacity_ == 0) capacity_ = 1;  // the one the search stands on, within the slack of its tables
    index_.reserve(capacity_);
  }

  // The field of a state's board; valid until the next call.
  const std::uint16_t* For(const GameState& g) {
    const std::uint64_t key = BoardKey(g);
    if (const auto it = index_.find(key); it != index_.end()) return pool_.data() + it->second * BoardBytes;
    if (index_.size() >= capacity_) {
      index_.clear();
      pool_.clear();
    }
    const std::size_t at = index_.size();
    pool_.resize((at + 1) * BoardBytes);
    maker_.Make(g, pool_.data() + at * BoardBytes);
    index_.emplace(key, static_cast<std::uint32_t>(at));
    return pool_.data() + at * BoardBytes;
  }

 private:
  // The board and the hands; moving walls count as floor (the field prices them alike anyway).
  static std::uint64_t BoardKey(const GameState& g) {
    std::array<std::uint8_t, BoardBytes + 1> bytes;
    const std::size_t n = SquareIndex(std::min<int>(g.RowCount, BoardSide) + 1, 1);
    for (std::size_t i = 0; i < n; ++i) {
      const CellCode c = g.Board[i];
      bytes[i] = c >= cell::MovingWallFirst && c <= cell::TransitWallLast ? cell::Floor : c;
    }
    bytes[n] = static_cast<std::uint8_t>(g.CarryingBomb | (g.CarryingSwitch << 1));
    return Hash(bytes.data(), n + 1);
  }

  ExitField maker_;
  std::size_t capacity_ = 0;
  std::vector<std::uint16_t> pool_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
};

// Heads for the exit: the state with the least keys so far plus `weight` times its price to the
// exit (ExitField) is tried first, ties going to the deepest, so that a solution is found long
// before a breadth-first search would get there, though not always a shortest one. A state found
// again by a shorter way takes that way and is tried again. With nothing left to try, every
// state that can be reached has been.
SolveResult TowardsGoal(Search& search, const SolveLimits& limits, const SolveWatcher& watch, std::size_t before,
                        std::uint32_t weight = 2) {
  constexpr std::uint32_t Unreached = 4000;  // the price of a square no way leads from
  SolveResult result;
  result.usesSwitchMode = search.hasTool();
  Budget budget(limits.maxBytes);
  Packer& packer = search.packer();
  StateSet seen(budget);
  FieldCache fields(search.reference(), budget);
  std::vector<std::uint32_t> parent;
  std::vector<char> via;
  std::vector<std::uint16_t> keysTo;
  std::vector<std::uint64_t> open;  // min-heap of (rank << 48 | (0xffff - keys) << 32 | state)
  std::vector<std::uint8_t> key(MaxKeyBytes);
  std::vector<Search::Successor> successors(MaxMoves);
  std::vector<std::uint16_t> here(BoardBytes);
  std::size_t expanded = 0;
  auto finish = [&](SolveResult::Status status) {
    result.status = status;
    result.states = seen.Count();
    result.expanded = expanded;
    result.bytes = budget.Used();
    result.shortest = false;
    return result;
  };
  auto fits = [&](auto& v) { return v.size() + MaxMoves <= v.capacity() || budget.Reserve(v, v.size() + MaxMoves); };
  auto room = [&] { return seen.MakeRoom(MaxMoves) && fits(parent) && fits(via) && fits(keysTo) && fits(open); };
  auto priced = [](const std::uint16_t* field, const GameState& g) -> std::uint16_t {
    return field[SquareIndex(std::clamp<int>(g.ZibRow, 1, BoardSide), std::clamp<int>(g.ZibCol, 1, BoardSide))];
  };
  auto push = [&](std::uint32_t id, std::uint32_t price) {
    const std::uint64_t rank =
        std::min<std::uint64_t>(keysTo[id] + weight * (price == Far ? Unreached : price), 0xffff);
    open.push_back(rank << 48 | std::uint64_t{0xffffU - keysTo[id]} << 32 | id);
    std::push_heap(open.begin(), open.end(), std::greater<>());
  };
  if (!room()) {
    result.limit = SolveResult::Limit::Memory;
    return finish(SolveResult::Status::LimitReached);
  }
  seen.Insert(key.data(), packer.Pack(search.reference(), key.data()));
  parent.push_back(0);
  via.push_back(0);
  keysTo.push_back(0);
  push(0, priced(fields.For(search.reference()), search.reference()));
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), std::greater<>());
    const std::uint64_t top = open.back();
    open.pop_back();
    const auto id = static_cast<std::uint32_t>(top);
    const auto keys = static_cast<std::uint16_t>(0xffffU - ((top >> 32) & 0xffff));
    if (keys != keysTo[id]) continue;  // reached by a shorter way since, and tried from there
    // Often: a state here may cost a few exit fields, and a cancel must not wait.
    if (watch && expanded % 256 == 0 && !watch({before + seen.Count(), expanded, keys}))
      return finish(SolveResult::Status::Stopped);
    if (!room()) {
      result.limit = SolveResult::Limit::Memory;
      return finish(SolveResult::Status::LimitReached);
    }
    ++expanded;
    result.depth = keys;
    // The field of this state's board, for the moves that leave the board as it is.
    const std::uint16_t* field = fields.For(search.Unpack(seen.Data(id), seen.Size(id)));
    std::copy(field, field + BoardBytes, here.begin());
    char completing = 0;
    const std::size_t found = search.Expand(
        seen.Data(id), seen.Size(id), successors.data(), completing, [&](const GameState& g, Search::Successor& next) {
          next.distance = priced(next.boardChanged ? fields.For(g) : here.data(), g);
        });
    if (completing != 0) {
      result.keys = PathTo(parent, via, id, completing);
      return finish(SolveResult::Status::Solved);
    }
    if (keys == 0xfffe) continue;  // a way this long is no way a player would take
    for (std::size_t i = 0; i < found; ++i) seen.Prefetch(successors[i].hash);
    for (std::size_t i = 0; i < found; ++i) {
      const Search::Successor& next = successors[i];
      const auto [nextId, fresh] = seen.Insert(next.key.data(), next.size, next.hash);
      if (fresh) {
        parent.push_back(id);
        via.push_back(next.move);
        keysTo.push_back(static_cast<std::uint16_t>(keys + 1));
      } else if (keysTo[nextId] > keys + 1) {
        parent[nextId] = id;
        via[nextId] = next.move;
        keysTo[nextId] = static_cast<std::uint16_t>(keys + 1);
      } else {
        continue;
      }
      push(nextId, next.distance);
    }
    if (seen.Count() >= limits.maxStates) {
      result.limit = SolveResult::Limit::States;
      return finish(SolveResult::Status::LimitReached);
    }
  }
  return finish(SolveResult::Status::NoSolution);
}

}  // namespace

SolveResult SolveFrom(std::span<const std::uint8_t> boardFile, const GameState& from, const SolveLimits& limits,
                      const SolveWatcher& watch) {
  Search search(boardFile, from);
  switch (limits.mode) {
    case SolveMode::Shortest: return BreadthFirst(search, limits, watch, false, 0);
    case SolveMode::Any: return TowardsGoal(search, limits, watch, 0);
    case SolveMode::Auto: break;
  }
  // Each search's tables are gone when the next begins: each may use the whole limit.
  SolveResult total;
  auto add = [&total](SolveResult r) {
    r.states += total.states;
    r.expanded += total.expanded;
    r.bytes = std::max(r.bytes, total.bytes);
    total = r;
    return r;
  };
  // A quick look for any solution first: its length bounds the breadth-first search.
  constexpr std::size_t ProbeStates = 15'000;
  SolveLimits probeLimits = limits;
  probeLimits.maxStates = std::min(limits.maxStates, ProbeStates);
  // (Weighed more towards the exit than a search of its own: on the shipped levels that finds
  // solutions nearer the shortest with fewer states.)
  const SolveResult probe = add(TowardsGoal(search, probeLimits, watch, 0, 3));
  if (probe.status == SolveResult::Status::Stopped || probe.status == SolveResult::Status::NoSolution) return probe;
  const bool known = probe.status == SolveResult::Status::Solved;
  const std::size_t before = total.states;
  SolveResult first = BreadthFirst(search, limits,
                                   watch ? SolveWatcher([&](const SolveProgress& p) {
                                     return watch({before + p.states, p.expanded, p.depth});
                                   })
                                         : SolveWatcher(),
                                   true, known ? probe.keys.size() : 0);
  if (first.status != SolveResult::Status::LimitReached) return add(first);
  add(first);
  if (known) {
    SolveResult r = total;
    r.status = SolveResult::Status::Solved;
    r.keys = probe.keys;
    r.depth = probe.depth;
    r.limit = SolveResult::Limit::None;
    r.shortest = false;
    return r;
  }
  return add(TowardsGoal(search, limits, watch, total.states));
}

SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, const SolveLimits& limits,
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
  return SolveFrom(boardFile, start, limits, watch);
}

SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch) {
  return Solve(boardFile, level, SolveLimits{maxStates, SolveLimits::DefaultMaxBytes, SolveMode::Shortest}, watch);
}

}  // namespace zib
