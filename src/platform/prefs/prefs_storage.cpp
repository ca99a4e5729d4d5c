#include "platform/prefs/prefs_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/prefs/atomic_file.h"

namespace playrooms {

namespace {

class PrefsFile : public PrefsStorage {
 public:
  explicit PrefsFile(std::string path) : path_(std::move(path)), name_("file " + path_) {}

  Read read(std::string& text, std::string& why) override {
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return Read::Missing;
      why = std::string("cannot be opened: ") + std::strerror(errno);
      return Read::Failed;
    }
    char chunk[4096];
    for (;;) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return Read::Failed;
      }
      if (n == 0) break;
      text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return Read::Ok;
  }

  std::string write(const std::string& text) override { return writeFileAtomically(path_, text); }
  const std::string& name() const override { return name_; }

 private:
  std::string path_, name_;
};

}  // namespace

std::unique_ptr<PrefsStorage> prefsFile(const std::string& path) { return std::make_unique<PrefsFile>(path); }

}  // namespace playrooms
