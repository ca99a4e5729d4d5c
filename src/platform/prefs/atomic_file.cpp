/*
 * Reads, replaces and sets aside whole files through POSIX calls. A write goes to a temp file that
 * is flushed and closed before being renamed over the target, so a failure up to and including the
 * rename leaves the old file in place. Errors are reported as text built from errno.
 */
#include "platform/prefs/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace playrooms {

namespace {

std::string failure(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so each pass resumes at the first unwritten byte;
    // EINTR repeats the pass.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  // "a/b.json" gives "a", "/b.json" gives "/", and a bare "b.json" gives ".".
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

FileRead readWholeFile(const std::string& path, std::string& text, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return FileRead::Failed;
  }
  char chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return FileRead::Failed;
    }
    if (n == 0) break;
    // Appends to whatever `text` held, and a later read failure leaves the earlier chunks in it.
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return FileRead::Ok;
}

std::string setFileAside(const std::string& path, std::string& error) {
  constexpr int kKept = 9;
  std::string target;
  for (int n = 1; n <= kKept; ++n) {
    // With no free name the loop runs out with `target` at ".bad9", which the rename then
    // replaces.
    target = path + ".bad" + (n == 1 ? "" : std::to_string(n));
    if (::access(target.c_str(), F_OK) != 0) break;
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = failure("cannot set aside", path);
    return {};
  }
  return target;
}

std::string writeFileAtomically(const std::string& path, const std::string& contents) {
  // One fixed temp name: a writer killed half-way leaves at most one stale temp, which the next
  // write truncates. It must sit in the same directory, or rename would not be atomic.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failure("cannot create", temp);
  if (!writeAll(fd, contents)) {
    // The message is built first, since close and unlink may overwrite errno.
    std::string why = failure("cannot write", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  }
  // Renaming unflushed data could leave the final name on a partial file after power loss.
  if (::fsync(fd) != 0) {
    std::string why = failure("cannot flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return why;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string why = failure("cannot replace", path);
    ::unlink(temp.c_str());
    return why;
  }
  // Without this the rename may still be lost on power failure, leaving the old file.
  int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing here is not reported: the new contents are already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace playrooms
