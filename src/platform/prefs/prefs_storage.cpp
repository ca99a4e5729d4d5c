/*
 * Keeps the preference text in one file, handing reads, atomic writes and setting aside to the
 * atomic_file helpers and passing their failure texts back through the PrefsStorage interface.
 */
#include "platform/prefs/prefs_storage.h"

#include <unistd.h>

#include "platform/prefs/atomic_file.h"

namespace playrooms {

namespace {

class PrefsFile : public PrefsStorage {
 public:
  explicit PrefsFile(std::string path) : path_(std::move(path)), name_("file " + path_) {}

  Read read(std::string& text, std::string& why) override {
    switch (readWholeFile(path_, text, why)) {
      case FileRead::Missing: return Read::Missing;
      case FileRead::Failed: return Read::Failed;
      case FileRead::Ok: break;
    }
    return Read::Ok;
  }

  std::string write(const std::string& text) override { return writeFileAtomically(path_, text); }
  const std::string& name() const override { return name_; }
  const std::string& path() const override { return path_; }
  std::string setAside(std::string& failed) override { return setFileAside(path_, failed); }
  void remove() override { ::unlink(path_.c_str()); }

  std::unique_ptr<PrefsStorage> beside(const std::string& suffix) const override {
    std::string prefix = path_;
    const auto slash = prefix.rfind('/');
    const auto dot = prefix.rfind('.');
    // Only a dot inside the file's own name starts an extension: "/d.x/prefs" stays whole because
    // its dot comes before the last slash, and "/d/.prefs" because its dot opens the name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) prefix.resize(dot);
    return std::make_unique<PrefsFile>(prefix + "-" + suffix);
  }

 private:
  // path_ must stay declared first: members initialise in this order, and name_ is built from
  // path_.
  std::string path_, name_;
};

}  // namespace

std::unique_ptr<PrefsStorage> prefsFile(const std::string& path) { return std::make_unique<PrefsFile>(path); }

}  // namespace playrooms
