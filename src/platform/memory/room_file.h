// The text of a remembered room: one line per entry, each a CRC-32 (8 hex digits, checksum.h),
// a space and one JSON object, so that every line can be checked on its own and a damaged file
// still gives every line that reads back whole.
//
//   1a2b3c4d {"playrooms":"room memory","version":1,"room":"bathroom","scene":"<hash>","objects":2}
//   5e6f7081 {"path":"/Bathroom/Duck","parent":"/Bathroom/Shelf/Point[1]","sibling":0,...}
//   92a3b4c5 {"path":"/Bathroom/Cabinet","components":[{"type":"LockerObject","index":0,...}]}
//
// The first line says what the file is: its format version, the room, the hash of the scene
// file it was made from and how many object lines follow.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace playrooms {

inline constexpr int kRoomFileVersion = 1;

struct RoomFileHeader {
  int version = kRoomFileVersion;
  std::string room;
  std::string sceneHash;
  size_t objects = 0;
};

std::string formatRoomFile(const RoomFileHeader& header, const std::vector<nlohmann::json>& objects);

struct RoomFileContents {
  // False: the first line is missing, damaged or not a room memory header; nothing else counts.
  bool headerRead = false;
  RoomFileHeader header;
  // The object lines that read back whole, in file order (each has a string "path").
  std::vector<nlohmann::json> objects;
  // What could not be read: "/Bathroom/Duck (line 3)" when the path can still be made out,
  // else "line 3"; object lines the header counts but the file no longer has (cut short)
  // are counted in `missingLines`.
  std::vector<std::string> lost;
  size_t missingLines = 0;
  bool damaged() const { return !lost.empty() || missingLines > 0; }
};

RoomFileContents readRoomFile(std::string_view text);

}  // namespace playrooms
