/*
 * Builds a complete WAV file in a string: a 44-byte header, then the samples. put16 and put32 emit
 * the low byte first, and the sizes are computed up front from the sample count.
 */
#include "platform/audio/wav.h"

namespace playrooms {

namespace {
void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
}  // namespace

std::string encodeWav(const Pcm& pcm) {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  const uint32_t channels = static_cast<uint32_t>(pcm.channels);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the eight bytes of the tag and the size itself, hence 36 rather than 44.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, channels);
  put32(out, static_cast<uint32_t>(pcm.sampleRate));
  put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  // Little endian whatever the host is.
  for (int16_t s : pcm.samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace playrooms
