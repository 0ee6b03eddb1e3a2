#include "level/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace zib {
namespace {

std::string KindText(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

std::string TooLargeText(std::size_t cap) {
  return "is larger than " + std::to_string(cap) + " bytes, the most such a file can be";
}

std::string FullPath(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(file, ec);
  return ec ? file.string() : full.lexically_normal().string();
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a write that makes no progress is a full disk by another name
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string ErrorText(int error) {
  std::string text = std::generic_category().message(error);
  // "No space left on device" reads "no space left on device" after a colon; "I/O error" stays.
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

FileReadError::FileReadError(const std::filesystem::path& file, std::string reason, int error)
    : std::runtime_error("Cannot read " + file.string() + ": " + reason), reason_(std::move(reason)), error_(error) {}

bool FileReadError::missing() const { return error_ == ENOENT || error_ == ENOTDIR; }

FileWriteError::FileWriteError(const std::filesystem::path& file, std::string reason)
    : std::runtime_error("Unable to write to " + FullPath(file) + ": " + reason), reason_(std::move(reason)) {}

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t cap) {
  // Looked at before it is opened, since opening a device can itself do something.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) throw FileReadError(file, ErrorText(errno), errno);
  if (!S_ISREG(st.st_mode)) throw FileReadError(file, KindText(st.st_mode), S_ISDIR(st.st_mode) ? EISDIR : 0);
  // Should a pipe have taken the file's place since, O_NONBLOCK keeps the open from waiting for
  // a writer, and the second look below refuses it.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) throw FileReadError(file, ErrorText(errno), errno);
  if (::fstat(fd.get(), &st) != 0) throw FileReadError(file, ErrorText(errno), errno);
  if (!S_ISREG(st.st_mode)) throw FileReadError(file, KindText(st.st_mode));
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > cap) throw FileReadError(file, TooLargeText(cap));

  // Up to one byte past the cap, so that a file that grows while it is read is caught too.
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), cap) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > cap) throw FileReadError(file, TooLargeText(cap));
      bytes.resize(std::min(bytes.size() * 2, cap + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileReadError(file, ErrorText(errno), errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > cap) throw FileReadError(file, TooLargeText(cap));
  bytes.resize(got);
  return bytes;
}

std::optional<std::string> ReadRegularFileIfPresent(const std::filesystem::path& file, std::size_t cap) {
  try {
    return ReadRegularFile(file, cap);
  } catch (const FileReadError& e) {
    if (e.missing()) return std::nullopt;
    throw;
  }
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // A file linked from elsewhere keeps its link; the file it points at is replaced.
  std::filesystem::path target = file;
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) {
    std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (!ec) target = std::move(real);
  }
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  // The new file keeps the old one's permissions; a first file gets the usual 0666 less umask.
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  // Renamed over a folder, a pipe or a device, the file would take the place of something that
  // is not ours to replace (as root, even a node in /dev).
  if (hadOld && !S_ISREG(old.st_mode)) throw FileWriteError(file, KindText(old.st_mode));

  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) +
                  ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw FileWriteError(file, ErrorText(errno));

  int error = 0;
  const auto step = [&error](bool ok) {
    if (!ok && error == 0) error = errno;
    return ok;
  };
  bool ok =
      step(!hadOld || ::fchmod(fd, old.st_mode & 07777) == 0) && step(WriteAll(fd, bytes)) && step(::fsync(fd) == 0);
  ok = step(::close(fd) == 0) && ok;
  ok = ok && step(::rename(temp.c_str(), target.c_str()) == 0);
  if (!ok) {
    ::unlink(temp.c_str());
    throw FileWriteError(file, ErrorText(error));
  }
  // Makes the rename itself durable. The data is safe under one name or the other by now,
  // so a folder that cannot be synced is not worth an error.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace zib
