// The search keeps every state it has seen, packed, in one arena with an open-addressing
// index over it; the states' order of discovery is the breadth-first queue itself.
#include "solver.h"

#include <cstring>
#include <vector>

#include "level/errors.h"
#include "rules/key_alphabet.h"

namespace zib {
namespace {

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

// Hashes n bytes eight at a time, read with memcpy so p needs no alignment. The length is folded
// into the seed, so keys that differ only by trailing zero bytes still hash apart. The last 0 to 7
// bytes go into a zeroed word.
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

// Packed states, each stored once; Insert answers the state's number and whether it is new.
class StateSet {
 public:
  // The index starts at 65536 slots and stays a power of two, so masking with size - 1 wraps a
  // probe. starts_ begins with 0, so the bytes of state id run from starts_[id] up to starts_[id +
  // 1].
  StateSet() : slots_(1 << 16, 0) { starts_.push_back(0); }

  // Probes linearly from the hash's low bits and keeps the high 32 bits in each slot as a tag, so
  // bytes are compared only when tags match. A new key is appended to the arena, so states are
  // numbered 0, 1, 2... in the order they are found.
  std::pair<std::uint32_t, bool> Insert(const std::vector<std::uint8_t>& key) {
    const std::uint64_t h = Hash(key.data(), key.size());
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) break;
      if (static_cast<std::uint32_t>(slot >> 32) == tag) {
        const auto id = static_cast<std::uint32_t>(slot) - 1;
        if (Size(id) == key.size() && std::memcmp(Data(id), key.data(), key.size()) == 0) return {id, false};
      }
    }
    const auto id = static_cast<std::uint32_t>(starts_.size() - 1);
    arena_.insert(arena_.end(), key.begin(), key.end());
    starts_.push_back(arena_.size());
    // Keeps the table at most half full: with 65536 slots, id 32767 still fits, and id 32768
    // doubles the table to 131072 before it is placed.
    if (2 * (id + 1) > slots_.size()) {
      Grow();
      mask = slots_.size() - 1;
    }
    Place((static_cast<std::uint64_t>(tag) << 32) | (id + 1), h, mask);
    return {id, true};
  }

  std::size_t Count() const { return starts_.size() - 1; }
  const std::uint8_t* Data(std::uint32_t id) const { return arena_.data() + starts_[id]; }
  std::size_t Size(std::uint32_t id) const { return starts_[id + 1] - starts_[id]; }

 private:
  void Place(std::uint64_t slot, std::uint64_t h, std::size_t mask) {
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
  // A slot keeps only the hash's high half, but its position comes from the low bits, so every
  // stored state is hashed again from its bytes in the arena.
  void Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t slot : old) {
      if (slot == 0) continue;
      const auto id = static_cast<std::uint32_t>(slot) - 1;
      Place(slot, Hash(Data(id), Size(id)), mask);
    }
  }

  std::vector<std::uint8_t> arena_;
  std::vector<std::size_t> starts_;
  std::vector<std::uint64_t> slots_;  // tag << 32 | (state number + 1); 0 is empty
};

// Writes n seven bits per byte, lowest first, with the high bit set on every byte but the last:
// 300 becomes 0xAC, 0x02.
void PutCount(std::vector<std::uint8_t>& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
}
std::size_t GetCount(const std::uint8_t*& p) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = *p++;
    n |= static_cast<std::size_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return n;
  }
}

// A state: what the hero holds and where he and the view are, the wall cycle, and the used
// area's squares as runs of squares that differ from the level's start.
class Packer {
 public:
  // rowStarts_ holds the board index of column 1 for each row from 1 to RowCount. Pack and Unpack
  // take each row's ColCount squares as contiguous from there.
  explicit Packer(const Game& start) : start_(start) {
    for (int r = 1; r <= start.RowCount; ++r) rowStarts_.push_back(SquareIndex(r, 1));
    for (int r = 1; r <= start.RowCount; ++r)
      for (int c = 1; c <= start.ColCount; ++c)
        if (IsMovingWall(start.Sq(r, c))) hasWalls_ = true;  // nothing else ever makes one
  }

  // The key is six header bytes and then, for each run of changed squares within a row, three
  // parts: the count of unchanged squares since the previous run, which may cross row ends, the
  // run's length, and its bytes. Squares after the last run are not written, so the start state's
  // key is only the header.
  void Pack(const Game& g, std::vector<std::uint8_t>& out) const {
    out.clear();
    out.push_back(g.ZibRow);
    out.push_back(g.ZibCol);
    out.push_back(g.ViewRow);
    out.push_back(g.ViewCol);
    out.push_back(static_cast<std::uint8_t>(g.CarryingBomb | (g.CarryingSwitch << 1) | (g.SwitchMode << 2)));
    // Without moving walls the tick is stored as 0, so states that differ only in the tick count
    // as one state.
    out.push_back(hasWalls_ ? g.WallTick : 0);
    const std::size_t cols = start_.ColCount;
    std::size_t same = 0;
    for (const std::size_t at : rowStarts_) {
      const std::uint8_t* now = g.Board.data() + at;
      const std::uint8_t* was = start_.Board.data() + at;
      // With 10 columns, an unchanged row 1 adds 10; if row 2 has columns 3 and 4 changed
      // (counting from 0), the key gets 13, 2 and those two squares.
      if (std::memcmp(now, was, cols) == 0) {
        same += cols;
        continue;
      }
      for (std::size_t c = 0; c < cols;) {
        if (now[c] == was[c]) {
          ++same;
          ++c;
          continue;
        }
        std::size_t end = c;
        while (end < cols && now[end] != was[end]) ++end;
        PutCount(out, same);
        PutCount(out, end - c);
        out.insert(out.end(), now + c, now + end);
        same = 0;
        c = end;
      }
    }
  }

  // Starts from a copy of the start game, so every field the key leaves out keeps its start value.
  // In the example above, square reaches 13: row index 1, column 3.
  void Unpack(const std::uint8_t* p, std::size_t n, Game& g) const {
    g = start_;
    const std::uint8_t* end = p + n;
    g.ZibRow = p[0];
    g.ZibCol = p[1];
    g.ViewRow = p[2];
    g.ViewCol = p[3];
    g.CarryingBomb = p[4] & 1;
    g.CarryingSwitch = (p[4] >> 1) & 1;
    g.SwitchMode = (p[4] >> 2) & 1;
    g.WallTick = p[5];
    p += 6;
    const std::size_t cols = start_.ColCount;
    std::size_t square = 0;  // counted over the used area, row by row
    while (p < end) {
      square += GetCount(p);
      for (std::size_t run = GetCount(p); run > 0; --run, ++square)
        g.Board[rowStarts_[square / cols] + square % cols] = *p++;
    }
  }

 private:
  // A reference, so the Game given to the constructor must outlive the Packer.
  const Game& start_;
  std::vector<std::size_t> rowStarts_;
  bool hasWalls_ = false;
};

}  // namespace

// Breadth-first search from the level's start. It returns on the first move that completes a
// level, when the watcher says stop, when maxStates is reached, or when no state is left to
// expand.
SolveResult Solve(std::span<const std::uint8_t> boardFile, int level, std::size_t maxStates,
                  const SolveWatcher& watch) {
  MemoryBoard board(std::vector<std::uint8_t>(boardFile.begin(), boardFile.end()));
  Game start(board);
  start.recordEvents = false;
  CountLevels(start);
  if (level < 1 || level > start.LevelCount)
    throw BoardError("level " + std::to_string(level) + " does not exist: the file holds levels 1 to " +
                     std::to_string(start.LevelCount));
  // Any event produced while starting the level counts as failure; the last event's text is the
  // message.
  if (const Script s = StartLevel(start, level, level); !s.empty()) {
    if (s.back().kind == Event::Kind::Fatal)
      throw BoardError("level " + std::to_string(level) + " ends in Fatal Error #" + s.back().text + " as it starts");
    throw BoardError(s.back().text);
  }

  SolveResult result;
  std::string moves = "^v<>";
  // 'O' is tried only when the hero carries a switch or the board holds a switch tool or hidden
  // switch, so other levels branch on four keys per state.
  bool hasTool = start.CarryingSwitch != 0;
  for (int r = 1; r <= start.RowCount; ++r)
    for (int c = 1; c <= start.ColCount; ++c)
      hasTool = hasTool || start.Sq(r, c) == cell::SwitchTool || start.Sq(r, c) == cell::HiddenSwitch;
  if (hasTool) moves += 'O';
  result.usesSwitchMode = hasTool;

  const Packer packer(start);
  StateSet seen;
  std::vector<std::uint32_t> parent;
  std::vector<char> via;
  std::vector<std::uint8_t> key;
  packer.Pack(start, key);
  seen.Insert(key);
  parent.push_back(0);
  via.push_back(0);

  Game base(board), work(board);
  // Collects the last key, then each state's arriving key back to state 0, and reverses them. If
  // state 5 came from 2 by '>', 2 came from 0 by '^', and 'v' solves from 5, the result is "^>v".
  auto pathTo = [&](std::uint32_t id, char last) {
    std::string keys(1, last);
    for (; id != 0; id = parent[id]) keys += via[id];
    return std::string(keys.rbegin(), keys.rend());
  };
  // States are found in breadth-first order, so each depth is one run of state numbers.
  std::uint32_t nextDepthStart = 1;
  // The loop runs while seen.Count() grows, so state numbers serve as the queue. After state 0 is
  // expanded into states 1 to 4, reaching id 1 sets depth 1 and moves the next boundary to 5.
  for (std::uint32_t id = 0; id < seen.Count(); ++id) {
    if (id == nextDepthStart) {
      ++result.depth;
      nextDepthStart = static_cast<std::uint32_t>(seen.Count());
    }
    if (watch && id % 4096 == 0 && !watch({seen.Count(), id, result.depth})) {
      result.status = SolveResult::Status::Stopped;
      result.states = seen.Count();
      result.expanded = id;
      return result;
    }
    packer.Unpack(seen.Data(id), seen.Size(id), base);
    for (const char m : moves) {
      work = base;
      const Script ending = *PlayKey(work, m);
      if (work.levelsCompleted != base.levelsCompleted) {
        result.status = SolveResult::Status::Solved;
        result.keys = pathTo(id, m);
        result.states = seen.Count();
        result.expanded = id;
        return result;
      }
      if (!ending.empty()) continue;  // a move the game itself cannot play (into a camera) leads nowhere
      packer.Pack(work, key);
      if (seen.Insert(key).second) {
        parent.push_back(id);
        via.push_back(m);
      }
    }
    result.expanded = id + 1;
    // Checked only after a whole state is expanded, so Count can pass maxStates by up to one new
    // state per key.
    if (seen.Count() >= maxStates) {
      result.status = SolveResult::Status::LimitReached;
      result.states = seen.Count();
      return result;
    }
  }
  result.status = SolveResult::Status::NoSolution;
  result.states = seen.Count();
  return result;
}

}  // namespace zib
