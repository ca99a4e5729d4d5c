#include "platform/prefs/prefs.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/checksum.h"
#include "platform/prefs/prefs_salvage.h"
#include "platform/prefs/prefs_storage.h"

namespace playrooms {

namespace {

using nlohmann::json;

enum class ReadResult { Ok, Missing, Unreadable, Corrupt, Changed };

// The member the store adds to its file: the CRC-32 of the other members as the store writes
// them, so that a key or value changed from outside is noticed even when the file still parses.
constexpr const char* kCheckKey = "#check";

uint32_t checkOf(const json& members) { return crc32(members.dump()); }

// Finds where a number beyond double range ("1e999") ends the parse, and the top-level key it
// belongs to. Every other callback only follows the nesting.
class OverflowFinder : public nlohmann::json_sax<json> {
 public:
  bool found = false;
  size_t begin = 0;
  std::string token, topKey;  // the number as written, and the key it is under

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return ++depth_, true; }
  bool key(string_t& k) override {
    if (depth_ == 1) topKey = k;
    return true;
  }
  bool end_object() override { return --depth_, true; }
  bool start_array(std::size_t) override { return ++depth_, true; }
  bool end_array() override { return --depth_, true; }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    if (e.id == 406 && depth_ >= 1 && position >= token.size()) {
      found = true;
      begin = position - token.size();
      this->token = token;
    }
    return false;
  }

 private:
  int depth_ = 0;
};

// Parses the file's text. A number beyond double range is a bad value rather than a broken file:
// it is read as null, so that the other keys are kept, and its key goes to `outOfRange`.
json parseKeepingOverflows(std::string text, std::map<std::string, std::string>& outOfRange) {
  // A few such numbers are a damaged file worth rescuing; many are junk, and each costs a parse.
  for (int rescued = 0; rescued < 16; ++rescued) {
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_discarded()) return j;
    OverflowFinder finder;
    json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, /*strict=*/true);
    // The lexer's position is just past the number; anything else leaves the file unreadable.
    if (!finder.found || text.compare(finder.begin, finder.token.size(), finder.token) != 0) return j;
    text.replace(finder.begin, finder.token.size(), "null");
    outOfRange.emplace(finder.topKey, finder.token);
  }
  return json::value_t::discarded;
}

// What is wrong with a value that the store cannot hold, or empty when it is a usable integer.
std::string badValue(const json& value) {
  if (value.is_number_unsigned())
    return value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX) ? value.dump() + " is beyond the integer range"
                                                                     : std::string();
  if (value.is_number_integer()) {
    long long v = value.get<long long>();
    return v < INT32_MIN || v > INT32_MAX ? value.dump() + " is beyond the integer range" : std::string();
  }
  return std::string(value.type_name()) + " " + value.dump().substr(0, 40) + " is not an integer";
}

// Reads the store's whole text into `text` and its keys into `out`; `why` says what was wrong
// when it is not usable at all, and `badKeys` lists the keys that were skipped and why (the other
// keys are still read).
ReadResult readPrefs(PrefsStorage& storage, std::map<std::string, int>& out, std::string& why,
                     std::vector<std::string>& badKeys, std::string& text) {
  switch (storage.read(text, why)) {
    case PrefsStorage::Read::Missing: return ReadResult::Missing;
    case PrefsStorage::Read::Failed: return ReadResult::Unreadable;
    case PrefsStorage::Read::Ok: break;
  }
  std::map<std::string, std::string> outOfRange;  // key -> the number as written
  json j = parseKeepingOverflows(text, outOfRange);
  if (j.is_discarded()) {
    why = "is not valid JSON";
    return ReadResult::Corrupt;
  }
  if (!j.is_object()) {
    why = "is not a JSON object";
    return ReadResult::Corrupt;
  }
  // Without its check the file was not written by this store as it stands: by hand, by an
  // older game, or with the check itself damaged. Its keys are taken all the same.
  bool changed = true;
  if (auto check = j.find(kCheckKey); check != j.end()) {
    const json written = *check;
    j.erase(check);
    changed = !written.is_number_unsigned() || written.get<uint64_t>() != checkOf(j);
    why = "does not match its check: a key or value was changed from outside";
  } else {
    why = "has no check (written by hand, by an older game, or damaged)";
  }
  std::map<std::string, int> values;
  for (auto& [key, value] : j.items()) {
    if (key.rfind('#', 0) == 0) continue;  // the store's own members, never a game's key
    auto overflow = outOfRange.find(key);
    std::string problem =
        overflow != outOfRange.end() ? overflow->second + " is beyond the range of numbers" : badValue(value);
    if (!problem.empty()) {
      badKeys.push_back("key \"" + key + "\": " + problem);
      continue;
    }
    values[key] = value.get<int>();
  }
  out = std::move(values);
  return changed ? ReadResult::Changed : ReadResult::Ok;
}

}  // namespace

Prefs& Prefs::global() {
  static Prefs prefs;
  return prefs;
}

Prefs::Prefs() = default;
Prefs::Prefs(const std::string& path) { open(path); }
Prefs::~Prefs() = default;

const std::string& Prefs::path() const {
  static const std::string none;
  return storage_ ? storage_->path() : none;
}

void Prefs::open(const std::string& path) { open(prefsFile(path)); }

void Prefs::open(std::unique_ptr<PrefsStorage> storage) {
  values_.clear();
  dirty_ = false;
  storage_ = std::move(storage);
  if (!storage_) return;
  const std::string where = "Preferences " + storage_->name();
  std::string why, text;
  std::vector<std::string> badKeys;
  const ReadResult read = readPrefs(*storage_, values_, why, badKeys, text);
  // A file read but not usable whole is damaged: every key that still reads is taken, the file
  // is kept aside and the keys are written back at once, so nothing readable is lost.
  const bool damaged = (read == ReadResult::Corrupt && !text.empty()) || read == ReadResult::Changed;
  if (read == ReadResult::Unreadable || (read == ReadResult::Corrupt && text.empty())) {
    values_.clear();
    Log::warning(where + " " + (read == ReadResult::Unreadable ? why : "is empty") + "; using defaults");
    // An empty file (cut off at its start) is replaced by a good one at once.
    if (read == ReadResult::Corrupt) {
      dirty_ = true;
      save();
    }
  }
  std::vector<std::string> lost;
  if (read == ReadResult::Corrupt && damaged) {
    SalvagedPrefs salvaged = salvagePrefs(text);
    values_ = std::move(salvaged.values);
    lost = std::move(salvaged.lost);
    std::erase_if(values_, [](const auto& kv) { return kv.first.rfind('#', 0) == 0; });
  }
  // One line per skipped key, so each can be found; a junk file is cut short.
  constexpr size_t kLinesShown = 8;
  for (size_t i = 0; i < badKeys.size() && i < kLinesShown; ++i)
    Log::warning(where + ": " + badKeys[i] + "; the key is skipped, the others are kept");
  if (badKeys.size() > kLinesShown)
    Log::warning(where + ": " + std::to_string(badKeys.size() - kLinesShown) + " more keys skipped");
  if (!damaged && badKeys.empty()) return;

  std::string failed;
  const std::string aside = storage_->setAside(failed);
  std::string keptWhere = aside.empty() ? "it could not be kept aside (" + failed + ")" : "kept aside as " + aside;
  if (damaged) {
    std::string kept;
    for (const auto& [key, value] : values_) kept += (kept.empty() ? "" : ", ") + key;
    std::string lostText;
    for (size_t i = 0; i < lost.size() && i < kLinesShown; ++i) lostText += (i ? ", " : "") + lost[i];
    if (lost.size() > kLinesShown) lostText += " and " + std::to_string(lost.size() - kLinesShown) + " more";
    Log::warning(where + " " + why + ": " + keptWhere + "; " +
                 (values_.empty() ? std::string("no key could be read back") : "read back " + kept) +
                 (lostText.empty() ? std::string() : "; lost: " + lostText));
  } else {
    Log::warning(where + ": " + keptWhere + " with the keys it skipped");
  }
  dirty_ = true;
  save();
}

void Prefs::close() {
  values_.clear();
  storage_.reset();
  dirty_ = false;
}

int Prefs::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::setInt(const std::string& key, int value) {
  if (key.rfind('#', 0) == 0) {
    Log::warning("Preferences: keys that begin with # are the store's own; \"" + key + "\" not written");
    return;
  }
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted) {
    if (it->second == value) return;
    it->second = value;
  }
  changed();
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key) > 0) changed();
}

void Prefs::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  changed();
}

void Prefs::changed() {
  dirty_ = true;
  if (autoSave) save();
}

bool Prefs::save() {
  if (!dirty_ || !storage_) return true;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values_) j[key] = value;
  j[kCheckKey] = checkOf(j);
  std::string error = storage_->write(j.dump(1) + "\n");
  if (!error.empty()) {
    // Autosave retries on every change; one line per run of failures is enough.
    if (!failureLogged_) Log::error("Preferences not saved: " + error);
    failureLogged_ = true;
    return false;
  }
  dirty_ = false;
  failureLogged_ = false;
  return true;
}

}  // namespace playrooms
