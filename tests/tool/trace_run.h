// Runs zibtool trace on a board file written from levels (or on a board file as it is) and
// collects its lines and exit status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/fixture.h"

namespace zib::test {

// Holds each line the tool wrote to stdout, without its newline, and the exit code; status stays
// -1 unless the tool exited normally.
struct TraceRun {
  std::vector<std::string> lines;
  int status = -1;
};

inline TraceRun TraceFile(const std::string& boardFile, const std::string& args) {
  // Stderr is discarded, so lines hold stdout only; the arguments go into the shell command
  // unquoted, which is why callers wrap the keys in single quotes.
  const std::string cmd = std::string(ZIBTOOL) + " trace " + boardFile + " " + args + " 2>/dev/null";
  TraceRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string line;
  // Only text ended by a newline becomes a line; anything after the last newline is dropped.
  for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      run.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline TraceRun Trace(const std::vector<StoredLevel>& levels, const std::string& args) {
  // The folder is named after the process id so separate test processes do not share it; it is
  // removed once the run ends.
  const auto dir = std::filesystem::temp_directory_path() / ("zibtrace-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "board.brd";
  std::vector<StoredLevel> numbered = levels;
  // A level stored with number 0 gets its position plus one (the third becomes 3); other numbers
  // are kept, so a test can store a number the file does not hold.
  for (std::size_t i = 0; i < numbered.size(); ++i)
    if (numbered[i].record.LevelNumber == 0) numbered[i].record.LevelNumber = static_cast<std::uint8_t>(i + 1);
  const auto bytes = WriteBoardFile(numbered);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  TraceRun run = TraceFile(file.string(), args);
  std::filesystem::remove_all(dir);
  return run;
}

inline bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

}  // namespace zib::test
