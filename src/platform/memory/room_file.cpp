/*
 * Turns a room's header and object entries into checksummed lines of text, and reads such text
 * back. Both ways share one line form: eight hex digits, a space, and the JSON body the digits
 * were computed over. Reading needs a sound header first and gives up without one; after that a
 * bad line costs only itself, and is reported by its path or its line number.
 */
#include "platform/memory/room_file.h"

#include "platform/core/number_text.h"
#include "platform/prefs/checksum.h"

#include <cstdio>
#include <cstdlib>

namespace playrooms {

using nlohmann::json;

namespace {

constexpr const char* kSignature = "room memory";

// Float fields are written as doubles ("0.10000000149011612"); the shortest decimal that reads
// back as the same float says the same in fewer bytes. Other numbers are left as they are.
void shortenFloats(json& j) {
  if (j.is_number_float()) {
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    // Only a double that is exactly some float is shortened: 0.10000000149011612 casts to a float
    // and back unchanged, so it becomes 0.1. A NaN is unequal to itself and returns here too.
    if (static_cast<double>(f) != d) return;
    j = std::strtod(shortestText(f).c_str(), nullptr);
  } else if (j.is_structured()) {
    for (auto& child : j) shortenFloats(child);
  }
}

void appendLine(std::string& out, const std::string& body) {
  // Eight digits, the space and the closing zero fill exactly ten bytes.
  char crc[10];
  std::snprintf(crc, sizeof crc, "%08x ", crc32(body));
  out += crc;
  out += body;
  out += '\n';
}

// The JSON of a line whose checksum matches; discarded otherwise.
json checkedLine(std::string_view line) {
  if (line.size() < 10 || line[8] != ' ') return json(json::value_t::discarded);
  uint32_t written = 0;
  for (size_t i = 0; i < 8; ++i) {
    char c = line[i];
    // Only lower-case digits count, as "%08x" writes them; an upper-case one makes the line
    // unreadable.
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return json(json::value_t::discarded);
    written = written << 4 | static_cast<uint32_t>(digit);
  }
  std::string_view body = line.substr(9);
  if (crc32(body) != written) return json(json::value_t::discarded);
  return json::parse(body, nullptr, /*allow_exceptions=*/false);
}

// The path a damaged line still shows, so that the log can name what was lost.
std::string pathIn(std::string_view line) {
  constexpr std::string_view key = "\"path\":\"";
  auto at = line.find(key);
  if (at == std::string_view::npos) return {};
  auto begin = at + key.size();
  auto end = line.find('"', begin);
  if (end == std::string_view::npos || end - begin > 300) return {};
  std::string path(line.substr(begin, end - begin));
  // The line's bytes may be garbage, so a path with anything but printable ASCII is not shown in
  // the log.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return {};
  return path;
}

}  // namespace

std::string formatRoomFile(const RoomFileHeader& header, const std::vector<json>& objects) {
  std::string out;
  json head = {{"playrooms", kSignature},
               {"version", header.version},
               {"room", header.room},
               {"scene", header.sceneHash},
               {"objects", objects.size()}};
  appendLine(out, head.dump(-1, ' ', false, json::error_handler_t::replace));
  // Each entry is copied, since shortening changes its numbers and the caller's list must stay as
  // it is.
  for (json o : objects) {
    shortenFloats(o);
    appendLine(out, o.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  return out;
}

RoomFileContents readRoomFile(std::string_view text) {
  RoomFileContents out;
  size_t lineNumber = 0, objectLines = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    ++lineNumber;
    if (lineNumber == 1) {
      json head = checkedLine(line);
      // Indexing an absent key here adds a null, which then fails its type test just as a value of
      // the wrong type does.
      if (!head.is_object() || head.value("playrooms", "") != kSignature || !head["version"].is_number_integer() ||
          !head["room"].is_string() || !head["scene"].is_string() || !head["objects"].is_number_unsigned())
        return out;
      out.headerRead = true;
      out.header.version = head["version"].get<int>();
      out.header.room = head["room"].get<std::string>();
      out.header.sceneHash = head["scene"].get<std::string>();
      out.header.objects = head["objects"].get<size_t>();
      continue;
    }
    if (line.empty()) continue;
    // Counted before the check, so a damaged line goes into `lost` and not into `missingLines` as
    // well. With 5 objects promised and 3 lines present, one of them bad, `lost` gets 1 and
    // `missingLines` is 2.
    ++objectLines;
    json o = checkedLine(line);
    if (o.is_object() && o.contains("path") && o["path"].is_string()) {
      out.objects.push_back(std::move(o));
      continue;
    }
    std::string path = pathIn(line);
    std::string where = "line " + std::to_string(lineNumber);
    out.lost.push_back(path.empty() ? where : path + " (" + where + ")");
  }
  if (out.headerRead && objectLines < out.header.objects) out.missingLines = out.header.objects - objectLines;
  return out;
}

}  // namespace playrooms
