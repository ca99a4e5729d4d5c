// The preferences file: any contents load without a crash, keep only integers (the keys a damaged
// file still holds), and what was loaded survives a save and a load unchanged.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fuzz_target.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

#include <nlohmann/json.hpp>

using namespace playrooms;
using nlohmann::json;

namespace {

// In memory where the machine has a tmpfs: every save flushes to the device.
std::string scratchFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return folder + "/playrooms-fuzz-prefs-" + std::to_string(::getpid()) + ".json";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = scratchFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Log::clear();
  Prefs loaded(path);
  const auto values = loaded.values();
  // Every value kept is the integer the file holds for its key, never a wrapped one. (A file
  // the library cannot read whole, with a number beyond double range, is rescued by the store
  // and not checked here.)
  const std::string text = fuzz::text(data, size);
  json file = json::parse(text, nullptr, /*allow_exceptions=*/false);
  for (const auto& [key, value] : values) {
    if (key.rfind('#', 0) == 0) fuzz::broken("the store's own member read as a key: " + key);
    // A file that is no JSON object gives what still reads: each key and its value as written.
    if (!file.is_object()) {
      // (A key written with escapes is looked for as it reads, not as it is written.)
      const bool escaped = std::any_of(key.begin(), key.end(), [](char c) {
        return c == '\\' || c == '"' || static_cast<unsigned char>(c) < 0x20;
      });
      if (!escaped && text.find("\"" + key + "\"") == std::string::npos)
        fuzz::broken("a damaged file gave a key it does not hold: " + key);
      continue;
    }
    if (!file.contains(key)) fuzz::broken("a key the file does not hold: " + key);
    const json& held = file[key];
    bool same = held.is_number_unsigned() ? held.get<uint64_t>() == static_cast<uint64_t>(value) && value >= 0
                : held.is_number_integer() ? held.get<int64_t>() == value
                                           : false;
    if (!same) fuzz::broken("key " + key + " loaded as " + std::to_string(value) + " from " + held.dump());
  }
  // A change forces a write of everything held; reading it back must give the same store.
  const std::string probe = "fuzz-probe";
  if (auto it = values.find(probe); it != values.end()) {
    loaded.setInt(probe, it->second ^ 1);
    loaded.setInt(probe, it->second);
  } else {
    loaded.setInt(probe, 1);
    loaded.deleteKey(probe);
  }
  if (!loaded.save()) fuzz::broken("a save to a writable file failed");
  Log::clear();
  Prefs again(path);
  if (again.values() != values) fuzz::broken("values changed across a save and a load");
  if (!Log::lines().empty()) fuzz::broken("the store's own file gave a warning: " + Log::lines()[0].text);
  std::remove(path.c_str());
  std::remove((path + ".tmp").c_str());
  // A damaged file is kept aside beside it.
  for (const char* aside : {".bad", ".bad2", ".bad3", ".bad4", ".bad5", ".bad6", ".bad7", ".bad8", ".bad9"})
    std::remove((path + aside).c_str());
  return 0;
}
