/*
 * Keeps one text per key in the page's localStorage, behind the PrefsStorage interface. The
 * JavaScript helpers catch the browser's exceptions and hand results back as malloc'd UTF-8
 * copies, which taken() turns into strings and frees. BrowserPrefs adds the key and tells apart a
 * missing text, a refused storage and a good read.
 */
#include "platform/web/browser_prefs.h"

#include <emscripten.h>

#include <cstdlib>

// A copy of the stored text (the caller frees it), null when there is none; *failed is set when
// the storage cannot be read at all.
EM_JS(char*, playrooms_storage_read, (const char* key, int* failed), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(key));
    // Only null means missing. A stored empty string goes on to be copied, and so reads as Ok with
    // empty text.
    if (text === null) return 0;
    // The length is in UTF-8 bytes without the terminator, hence the 1: "é" takes 2 bytes and
    // needs 3.
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  } catch (e) {
    // HEAP32 is indexed in 4-byte units, so byte address 4096 becomes index 1024.
    HEAP32[failed >> 2] = 1;
    return 0;
  }
});

// Null on success, else the browser's reason (the caller frees it).
EM_JS(char*, playrooms_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    var why = String(e && e.message ? e.message : e);
    var size = lengthBytesUTF8(why) + 1;
    var copy = _malloc(size);
    stringToUTF8(why, copy, size);
    return copy;
  }
});

EM_JS(void, playrooms_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

namespace playrooms {

namespace {

// Takes ownership of the buffer: the text is copied before the free, and null gives an empty
// string.
std::string taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

class BrowserPrefs : public PrefsStorage {
 public:
  // name_ is built from key_, not from the moved-from parameter; this relies on key_ being
  // declared first.
  explicit BrowserPrefs(std::string key) : key_(std::move(key)), name_("in the browser's storage (\"" + key_ + "\")") {}

  Read read(std::string& text, std::string& why) override {
    int failed = 0;
    char* stored = playrooms_storage_read(key_.c_str(), &failed);
    // A refusal also returns null, so it must be checked before null is taken as Missing.
    if (failed) {
      why = "cannot be read: the browser refuses its storage";
      return Read::Failed;
    }
    if (!stored) return Read::Missing;
    text = taken(stored);
    return Read::Ok;
  }

  std::string write(const std::string& text) override {
    char* error = playrooms_storage_write(key_.c_str(), text.c_str());
    return error ? "the browser did not store " + key_ + ": " + taken(error) : std::string();
  }

  const std::string& name() const override { return name_; }
  const std::string& path() const override {
    static const std::string none;
    return none;
  }

  // The damaged text goes to a key of its own beside the store's.
  std::string setAside(std::string& failed) override {
    std::string text, why;
    if (read(text, why) != Read::Ok) {
      // A missing text leaves why empty, which is how it is told from a failed read.
      failed = why.empty() ? "nothing to keep" : why;
      return {};
    }
    // "playrooms.prefs" is set aside as "playrooms.prefs.bad", replacing any earlier one; the
    // original key stays as it is.
    const std::string aside = key_ + ".bad";
    char* error = playrooms_storage_write(aside.c_str(), text.c_str());
    if (error) {
      failed = taken(error);
      return {};
    }
    return "\"" + aside + "\"";
  }

  void remove() override { playrooms_storage_remove(key_.c_str()); }

  std::unique_ptr<PrefsStorage> beside(const std::string& suffix) const override {
    return std::make_unique<BrowserPrefs>(key_ + "-" + suffix);
  }

 private:
  std::string key_, name_;
};

}  // namespace

std::unique_ptr<PrefsStorage> browserPrefs(const std::string& key) { return std::make_unique<BrowserPrefs>(key); }

}  // namespace playrooms
