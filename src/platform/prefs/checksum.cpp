/*
 * Computes a CRC-32 one byte at a time from a 256-entry table built on the first call.
 */
#include "platform/prefs/checksum.h"

#include <array>

namespace playrooms {

namespace {

std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = makeTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  // For empty input the two inversions cancel, giving 0.
  return c ^ 0xFFFFFFFFu;
}

}  // namespace playrooms
