// Seeds for fuzz_board from the level texts: each level alone in a board file, followed by
// its solution, so that the fuzzer starts from games that reach the exit. With a board file
// as well, one more seed plays its first level's solution on the whole file.
//   make_seeds LEVELDIR OUTDIR [BOARDFILE]
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/level_text.h"
#include "level/board_writer.h"

namespace {

using namespace zib;

std::map<int, std::string> ReadSolutions(const std::filesystem::path& file) {
  std::map<int, std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int level = 0;
    std::string keys;
    if (words >> level >> keys) out[level] = keys;
  }
  return out;
}

// The layout fuzz_board reads: board, keys, key count (16 bits), level choice.
void WriteSeed(const std::filesystem::path& path, std::vector<std::uint8_t> bytes, const std::string& keys) {
  bytes.insert(bytes.end(), keys.begin(), keys.end());
  bytes.push_back(static_cast<std::uint8_t>(keys.size() & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(keys.size() >> 8));
  bytes.push_back(0);  // the first level of the file
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make_seeds LEVELDIR OUTDIR [BOARDFILE]\n";
    return 2;
  }
  const std::filesystem::path levelDir = argv[1];
  const std::filesystem::path outDir = argv[2];
  try {
    const CompiledLevels compiled = CompileLevelDir(levelDir);
    for (const std::string& e : compiled.errors) std::cerr << "make_seeds: " << e << "\n";
    const auto solutions = ReadSolutions(levelDir / "solutions.txt");
    std::filesystem::create_directories(outDir);
    for (std::size_t i = 0; i < compiled.levels.size(); ++i) {
      StoredLevel level = compiled.levels[i];
      level.record.LevelNumber = 1;
      const int number = static_cast<int>(i) + 1;
      const auto keys = solutions.find(number);
      char name[32];
      std::snprintf(name, sizeof name, "level-%02d", number);
      WriteSeed(outDir / name, WriteBoardFile({level}), keys == solutions.end() ? "" : keys->second);
    }
    if (argc == 4) {
      std::ifstream in(argv[3], std::ios::binary);
      const std::vector<std::uint8_t> board((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!board.empty()) WriteSeed(outDir / "whole-board", board, solutions.contains(1) ? solutions.at(1) : "");
    }
  } catch (const std::exception& e) {
    std::cerr << "make_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
