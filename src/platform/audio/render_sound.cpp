// playrooms_render_sound RECIPE [OUT.wav]: synthesises a recipe, prints its length, peak and
// loudness, and writes it as a WAV to listen to. For whoever writes sound recipes.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
  using namespace playrooms;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s RECIPE [OUT.wav]\n", argv[0]);
    return 2;
  }
  AudioClipRef clip = AudioLibrary::load(argv[1]);
  if (clip->missing) return 1;
  double peak = 0, sum = 0, dc = 0;
  for (int16_t s : clip->pcm().samples) {
    double x = s / 32768.0;
    peak = std::max(peak, std::abs(x));
    sum += x * x;
    dc += x;
  }
  size_t n = std::max<size_t>(1, clip->pcm().samples.size());
  std::printf("%s: %.3f s, %d channel(s), peak %.1f dBFS, rms %.1f dBFS, dc %.4f%s\n", clip->path.c_str(),
              clip->duration, clip->pcm().channels, 20 * std::log10(std::max(peak, 1e-9)),
              10 * std::log10(std::max(sum / n, 1e-18)), dc / n, clip->loopable ? ", loops" : "");
  if (argc > 2) {
    std::ofstream out(argv[2], std::ios::binary);
    out << encodeWav(clip->pcm());
    if (!out) return 1;
  }
  return 0;
}
