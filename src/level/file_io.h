// Reading and writing the game's files. Only regular files are read, and only up to a size that
// fits their kind, so that a pipe, a device or a huge file put in the place of one can neither
// hang the program nor fill its memory. Writes replace a file in one step and say why they failed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zib {

// A file that could not be read: "Cannot read FILE: why".
class FileReadError : public std::runtime_error {
 public:
  FileReadError(const std::filesystem::path& file, std::string reason, int error = 0);
  // Why, in words that read well after the file's name and a colon ("is a named pipe, not a file").
  const std::string& reason() const { return reason_; }
  // Nothing is there (no file, or a folder on the way is missing).
  bool missing() const;

 private:
  std::string reason_;
  int error_;
};

// A file that could not be written: "Unable to write to FULL PATH: why". Whatever was there
// before is still there, unchanged.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const std::filesystem::path& file, std::string reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The whole file, which must be a regular file (a link is followed to one) of at most `cap`
// bytes. Never waits on a pipe or a device. Throws FileReadError for anything else.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t cap);

// The same, but nullopt when nothing is there.
std::optional<std::string> ReadRegularFileIfPresent(const std::filesystem::path& file, std::size_t cap);

// Writes the bytes to a new file in the same folder, flushes it to the disk and renames it over
// `file`, so that a crash leaves the old file or the new one, never a part of one. A link is
// followed, not replaced; a folder, pipe or device is never replaced by a file. On failure throws
// FileWriteError and leaves what was there as it was, with nothing left beside it.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// An error number in words, as they read after a file's name and a colon ("no space left on device").
std::string ErrorText(int error);

}  // namespace zib
