// playrooms_render_sound RECIPE [OUT.wav]: synthesises a recipe, prints its kind, length,
// integrated loudness, peak and (for a voice) its pitch range, and writes it as a WAV to listen to.
// For whoever writes sound recipes.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/loudness.h"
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
  const char* kind = clip->kind == SoundKind::Music ? "music" : clip->kind == SoundKind::Voice ? "voice" : "effect";
  std::printf("%s: %s, %.3f s, %d channel(s), loudness %.1f LUFS, peak %.1f dBFS, rms %.1f dBFS, dc %.4f%s\n",
              clip->path.c_str(), kind, clip->duration, clip->pcm().channels, integratedLoudness(clip->pcm()),
              20 * std::log10(std::max(peak, 1e-9)), 10 * std::log10(std::max(sum / n, 1e-18)), dc / n,
              clip->loopable ? ", loops" : "");
  if (clip->kind == SoundKind::Voice) {
    PitchTrack pitch = pitchTrack(clip->pcm());
    std::printf("  pitch %.0f to %.0f Hz, median %.0f Hz (%zu voiced frames)\n", pitch.percentile(0.1),
                pitch.percentile(0.9), pitch.percentile(0.5), pitch.hz.size());
  }
  if (argc > 2) {
    std::ofstream out(argv[2], std::ios::binary);
    out << encodeWav(clip->pcm());
    if (!out) return 1;
  }
  return 0;
}
