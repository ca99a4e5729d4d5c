/*
 * Measures finished samples in three independent ways: loudness as heard over the whole clip, the
 * highest sample, and the pitch of voiced stretches. Loudness filters each channel, averages the
 * power over overlapping blocks and leaves out the quiet ones in two passes. Pitch compares short
 * windows with later copies of themselves and takes the delay that matches best. Silence or an
 * empty clip gives minus infinity for the two levels and no pitches.
 */
#include "platform/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace playrooms {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Carries its past in z1 and z2, so samples must go through in order and each channel needs a
// filter of its own.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages, derived for any sample rate from their analogue prototypes.
Biquad highShelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  // The coefficients leave a constant signal at gain 1 and raise the top of the band by vh, about
  // 1.585 for 4 dB.
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
          (1 - k / q + k * k) / a0};
}

Biquad highPass(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1 + k / q + k * k;
  // The numerator 1, -2, 1 sums to 0, so a constant offset in the samples adds no lasting power.
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double toLufs(double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); }

}  // namespace

double integratedLoudness(const Pcm& pcm) {
  const size_t frames = pcm.frames();
  const int channels = std::max(pcm.channels, 1);
  if (frames == 0) return -std::numeric_limits<double>::infinity();
  // K-weighted squares, summed over the channels (front channels all weigh 1).
  std::vector<double> power(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf = highShelf(pcm.sampleRate), pass = highPass(pcm.sampleRate);
    for (size_t i = 0; i < frames; ++i) {
      double x = pcm.samples[i * channels + c] / 32768.0;
      double y = pass.step(shelf.step(x));
      power[i] += y * y;
    }
  }
  // Blocks of 0.4 s that overlap by three quarters: at 48000 Hz a block is 19200 frames and the
  // hop 4800.
  const size_t block = static_cast<size_t>(0.4 * pcm.sampleRate), hop = block / 4;
  std::vector<double> blocks;
  if (frames <= block) {
    double sum = 0;
    for (double p : power) sum += p;
    blocks.push_back(sum / static_cast<double>(frames));
  } else {
    // With running sums each block costs one subtraction, however much the blocks overlap.
    std::vector<double> prefix(frames + 1, 0.0);
    for (size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
    for (size_t start = 0; start + block <= frames; start += hop)
      blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
  }
  auto gatedMean = [&](double threshold) {
    double sum = 0;
    size_t n = 0;
    for (double b : blocks)
      if (b > 0 && toLufs(b) > threshold) sum += b, ++n;
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gatedMean(-70);
  if (absolute <= 0) return -std::numeric_limits<double>::infinity();
  // The second threshold follows from the first mean: if the blocks above -70 average -20, only
  // those above -30 count in the result.
  const double relative = gatedMean(toLufs(absolute) - 10);
  return toLufs(relative > 0 ? relative : absolute);
}

double samplePeak(const Pcm& pcm) {
  int peak = 0;
  // Widened to int before abs, because 32768, the size of the lowest sample, does not fit in 16
  // bits. That sample gives exactly 0 dB.
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak ? 20 * std::log10(peak / 32768.0) : -std::numeric_limits<double>::infinity();
}

double PitchTrack::percentile(double p) const {
  if (hz.empty()) return 0;
  std::vector<double> sorted = hz;
  std::sort(sorted.begin(), sorted.end());
  // Rounds to the nearest rank: with five pitches, p = 0.9 gives 0.9 * 4 + 0.5 = 4.1, so index 4,
  // the highest.
  const size_t i = static_cast<size_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[i];
}

PitchTrack pitchTrack(const Pcm& pcm, double minHz, double maxHz) {
  // Mono, at half the rate: voices' fundamentals lie far below the halved rate's limit, and the
  // correlations cost a quarter.
  const int channels = std::max(pcm.channels, 1);
  const size_t frames = pcm.frames() / 2;
  const double rate = pcm.sampleRate / 2.0;
  std::vector<double> mono(frames);
  for (size_t i = 0; i < frames; ++i) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm.samples[2 * i * channels + c] + pcm.samples[(2 * i + 1) * channels + c];
    mono[i] = sum / (2 * channels) / 32768.0;
  }
  const size_t window = static_cast<size_t>(0.04 * rate), hop = static_cast<size_t>(0.01 * rate);
  // A high pitch means a short lag: at a halved rate of 22050 Hz, 500 Hz gives lag 44 and 100 Hz
  // gives lag 220.
  const size_t minLag = static_cast<size_t>(rate / maxHz), maxLag = static_cast<size_t>(rate / minHz);
  struct Frame {
    size_t start;
    double energy;
  };
  std::vector<Frame> candidates;
  double loudest = 0;
  // Leaves room for the longest lag after the window, so the shifted reads below stay inside mono.
  // A clip shorter than that yields no pitches.
  for (size_t start = 0; start + window + maxLag <= frames; start += hop) {
    double e = 0;
    for (size_t i = 0; i < window; ++i) e += mono[start + i] * mono[start + i];
    candidates.push_back({start, e});
    loudest = std::max(loudest, e);
  }
  PitchTrack track;
  for (const Frame& f : candidates) {
    if (f.energy <= 0 || f.energy < loudest * 1e-3) continue;  // 30 dB under the loudest frame
    std::vector<double> r(maxLag + 1, 0.0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
      double sum = 0, shifted = 0;
      for (size_t i = 0; i < window; ++i) {
        sum += mono[f.start + i] * mono[f.start + i + lag];
        shifted += mono[f.start + i + lag] * mono[f.start + i + lag];
      }
      // Dividing by both energies keeps the score independent of level, near 1 for an exact
      // repeat. The tiny term prevents a division by zero when the shifted window is silent.
      r[lag] = sum / std::sqrt(f.energy * shifted + 1e-12);
      best = std::max(best, r[lag]);
    }
    if (best < 0.5) continue;  // no clear period: noise, a click
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
      // The shortest lag near the best, at a local peak: the period, not a multiple of it.
      bool peak = lag > minLag && lag < maxLag && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1];
      if (peak && r[lag] >= 0.9 * best) {
        // Between samples: the peak of the parabola through the lag and its neighbours.
        const double a = r[lag - 1], b = r[lag], c = r[lag + 1], d = a - 2 * b + c;
        // With neighbours 0.8 and 0.86 around 0.9, d is -0.14 and the offset about 0.21, so lag
        // 100 is read as 100.21.
        const double offset = d < 0 ? 0.5 * (a - c) / d : 0;
        track.hz.push_back(rate / (static_cast<double>(lag) + offset));
        break;
      }
    }
  }
  return track;
}

}  // namespace playrooms
