// zibtool hint: replays keys as trace does, then tells the next key of a shortest solution from
// there, or how far back the level can still be solved.
#include <iostream>
#include <optional>
#include <string>

#include "level/board_read.h"
#include "level/errors.h"
#include "rules/history.h"
#include "rules/key_alphabet.h"
#include "solver/hint.h"
#include "zibtool.h"

namespace zib {
// Replays KEYS from the start of the level, then searches from where they left off. Returns 0 with
// an answer, 2 for bad input or a refused board, 3 for a fatal error of the rules and 4 when the
// search gives up.
int RunHint(const std::vector<std::string>& args) {
  const char* synopsis =
      "hint BOARDFILE LEVEL KEYS [--highest H] [--max-states N] [--max-memory MIB] [--shortest | --any]";
  if (args.size() < 3) return Usage(synopsis);
  const int level = LevelArgument(args[1]);
  int highest = level;
  SolveLimits limits;
  limits.mode = SolveMode::Auto;
  bool modeGiven = false;
  // Options are read in pairs from index 3; the two mode flags take no value and step back by one.
  // A repeated mode flag is then read as an option with a value, matches nothing and gives usage.
  for (std::size_t i = 3; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if ((option == "--shortest" || option == "--any") && !modeGiven) {
      limits.mode = option == "--any" ? SolveMode::Any : SolveMode::Shortest;
      modeGiven = true;
      --i;  // a flag without a value
      continue;
    }
    if (i + 1 >= args.size()) return Usage(synopsis);
    if (option == "--highest") {
      highest = LevelArgument(args[i + 1], option);
    } else if (option == "--max-states") {
      limits.maxStates = NumberArgument(args[i + 1], option, 1, MaxSearchStates);
    } else if (option == "--max-memory") {
      // MiB become bytes by shifting 20 places: 64 gives 67108864.
      limits.maxBytes = NumberArgument(args[i + 1], option, 1, MaxMemoryMiB) << 20;
    } else {
      return Usage(synopsis);
    }
  }
  const std::string& keys = args[2];
  // The keys are checked before the board file is opened.
  if (!KeysArgumentKnown(keys)) return 2;

  FileBoard board(args[0]);
  Game g(board);
  g.recordEvents = false;
  History history;
  // A refused board ends the run as trace ends it; so does a fatal error of the rules.
  auto failed = [](const Script& script) -> int {
    // Any event in a script counts as a failure: a refused board gives 2, and any other last event
    // is reported as a fatal error with its text, giving 3.
    if (script.empty()) return 0;
    if (script.back().kind == Event::Kind::BoardRefused) {
      std::cerr << "zibtool: " << script.back().text << "\n";
      return 2;
    }
    std::cerr << "zibtool: Fatal Error #" << script.back().text << "\n";
    return 3;
  };
  try {
    if (const int status = failed(StartLevel(g, level, highest))) return status;
    history.Begin(g);
    bool completed = false;
    // U and Y step through the history without playing; every other key is played and then
    // recorded.
    for (const char k : keys) {
      Script script;
      if (k == 'U') {
        history.Undo(g);
      } else if (k == 'Y') {
        history.Redo(g);
      } else {
        script = *PlayKey(g, k);
        if (const int status = failed(script)) return status;
        // Once a recorded move completes the level, completed stays true even if later keys undo
        // it.
        completed = completed || history.Record(g, k).has_value();
      }
    }
    if (completed) {
      std::cout << "solved\n";
      return 0;
    }
    // The search starts again from the file's bytes, given the states from the level's start to
    // the current position.
    const auto bytes = ReadWholeFile(args[0]);
    const std::vector<GameState> states = history.StatesToCurrent();
    const Hint hint = FindHint(bytes, states, limits);
    // The note goes to standard error, so standard output holds only the answer.
    if ((hint.kind == Hint::Kind::Move || hint.kind == Hint::Kind::Stuck) && !hint.search.shortest)
      std::cerr << "zibtool: from a solution of " << hint.keys.size() << " keys, maybe not the shortest\n";
    switch (hint.kind) {
      case Hint::Kind::Move: std::cout << hint.keys.front() << "\n"; return 0;
      case Hint::Kind::Stuck: std::cout << "stuck " << hint.back << "\n"; return 0;
      case Hint::Kind::None: std::cout << "none\n"; return 0;
      // Both fall through to the report of which limit ended the search; any limit but memory is
      // reported as the state limit.
      case Hint::Kind::LimitReached:
      case Hint::Kind::Stopped: break;
    }
    if (hint.search.limit == SolveResult::Limit::Memory) {
      std::cout << "limit memory\n";
      std::cerr << "zibtool: the search gave up at its memory limit of " << (limits.maxBytes >> 20) << " MiB, after "
                << hint.search.states << " states\n";
    } else {
      std::cout << "limit states\n";
      std::cerr << "zibtool: the search gave up at its limit of " << limits.maxStates << " states\n";
    }
    return 4;
  } catch (const BoardError& e) {
    std::cerr << "zibtool: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace zib
