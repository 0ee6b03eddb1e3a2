// A fresh directory per test, and whole-file reads and writes for the fixtures.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zib::test {

// Each TempDir gets its own directory under the system temp folder, and it is deleted when the
// TempDir goes out of scope; copying is disabled so only one object ever removes that directory.
struct TempDir {
  TempDir() {
    // The counter is shared by every TempDir in the process, so two in one run get different
    // names, such as zibprogress-4242-0 and then zibprogress-4242-1.
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("zibprogress-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    // Removing the path first clears anything left by an earlier run that had the same process id.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if the removal fails.
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path path;
};

inline void WriteText(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode writes "\r\n" byte for byte, and the temporary stream closes at the end of the
  // statement.
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zib::test
