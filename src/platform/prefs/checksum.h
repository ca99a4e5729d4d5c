// The CRC-32 of IEEE 802.3 (zlib's): the check the game's own files carry, so that a file
// changed from outside (a bad byte, a cut) is told from one the game wrote.
#pragma once

#include <cstdint>
#include <string_view>

namespace playrooms {

uint32_t crc32(std::string_view bytes);

}  // namespace playrooms
