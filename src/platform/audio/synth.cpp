/*
 * Turns a parsed recipe into 16-bit PCM. synthesise sizes a buffer of doubles from recipeLength,
 * renderVoice adds the recipe's voices and the instrument layers of its scheduled notes into it,
 * and a last pass applies the volume, rounds off peaks and converts to integers. Within a frame
 * the order is pitch, waveform, filter, envelope, pan. Phase, noise and filter history are local
 * to one renderVoice call, so voices meet only in the mix.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace playrooms {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Band-limited step correction for saw and square edges, so high notes do not buzz.
double polyBlep(double t, double dt) {
  // t is the phase since the edge and dt the phase step per sample, both in periods. Only the
  // samples within one step of the edge change: the result falls to -1 just after it and rises to
  // 1 just before, which puts a sample on the edge midway through the jump.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(FilterType type, double cutoff, double q) {
    // Stays under half the sample rate: the ceiling is 19845 Hz. q is a divisor below, so it must
    // not be zero. The sample history is left alone, so a cutoff sweep can call this in mid-voice
    // without restarting the filter.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    double w0 = 2 * kPi * cutoff / kSampleRate, c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
    double a0 = 1 + alpha;
    switch (type) {
      case FilterType::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
      case FilterType::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
      case FilterType::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
      case FilterType::None: b0 = a0, b1 = 0, b2 = 0; break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Maps progress 0..1 to shaped progress: at 0.5, EaseIn gives 0.25 and EaseOut 0.75. Exponential
// passes through unchanged because renderVoice uses it as the exponent of a frequency ratio.
double curveOf(SweepCurve c, double u) {
  switch (c) {
    case SweepCurve::EaseIn: return u * u;
    case SweepCurve::EaseOut: return 1 - (1 - u) * (1 - u);
    default: return u;
  }
}

// One voice sounding for `held` seconds (plus its release) at `frequency`, added into `mix`
// from frame `startFrame`. With `wrap`, samples past the end land at the start (loops).
void renderVoice(const Voice& v, double frequency, double sweepTo, double held, double gain, size_t startFrame,
                 std::vector<double>& mix, int channels, bool wrap, unsigned seed) {
  const size_t total = mix.size() / static_cast<size_t>(channels);
  if (total == 0) return;
  const double length = held + v.envelope.release;
  // One frame more than the length, so the release's end point (silence) is a sample of its own.
  const size_t frames = static_cast<size_t>(std::llround(length * kSampleRate)) + 1;
  const double sweepTime = v.sweepTime > 0 ? v.sweepTime : held;
  double left = 1, right = 1;
  if (channels == 2) {
    // Constant-power pan: the squares of both gains add up to 2. Centre gives 1 on each side, the
    // same level as mono; hard left gives about 1.414 and 0.
    double angle = (v.pan + 1) * kPi / 4;
    left = std::sqrt(2.0) * std::cos(angle);
    right = std::sqrt(2.0) * std::sin(angle);
  }
  Biquad filter;
  const bool filtered = v.filter != FilterType::None;
  const bool cutoffSweeps = filtered && v.cutoffTo >= 0;
  if (filtered) filter.set(v.filter, v.cutoff, v.q);
  uint32_t noise = seed * 2654435761u + 12345u;
  double phase = 0;
  for (size_t i = 0; i < frames; ++i) {
    size_t at = startFrame + i;
    if (at >= total) {
      if (!wrap) break;
      at %= total;
    }
    const double t = static_cast<double>(i) / kSampleRate;
    double f = frequency;
    if (v.sweep) {
      // Progress stops at 1, so the pitch rests on its target once the sweep is over, through the
      // release too.
      double u = curveOf(v.sweepCurve, std::min(1.0, sweepTime > 0 ? t / sweepTime : 1.0));
      // Exponential moves by equal ratios: from 440 to 880 Hz, half way is about 622 Hz, where
      // Linear gives 660.
      f = v.sweepCurve == SweepCurve::Exponential ? frequency * std::pow(sweepTo / frequency, u)
                                                  : frequency + (sweepTo - frequency) * u;
    }
    if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12);
    const double dt = f / kSampleRate;
    double s = 0;
    switch (v.wave) {
      case Wave::Sine: s = std::sin(2 * kPi * phase); break;
      case Wave::Triangle: {
        // The quarter-period shift makes the triangle start at 0 and rise, as the sine does.
        double p = phase + 0.25;
        p -= std::floor(p);
        s = 1 - 4 * std::abs(p - 0.5);
        break;
      }
      case Wave::Saw: s = 2 * phase - 1 - polyBlep(phase, dt); break;
      case Wave::Square: {
        s = phase < v.duty ? 1 : -1;
        s += polyBlep(phase, dt);
        // The same phase measured from the falling edge at duty, wrapped into 0..1 for the second
        // correction.
        double q = phase + 1 - v.duty;
        s -= polyBlep(q - std::floor(q), dt);
        s -= 2 * v.duty - 1;  // zero mean whatever the duty, so mixes carry no offset
        break;
      }
      case Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        s = static_cast<double>(noise >> 8) / 8388608.0 - 1;
        break;
    }
    // Phase is accumulated rather than computed from t * f, so a changing pitch bends the wave
    // without a jump.
    phase += dt;
    phase -= std::floor(phase);
    if (filtered) {
      // The coefficients are refreshed every 16 frames, as working them out costs far more than
      // running the filter. The cutoff moves by equal ratios.
      if (cutoffSweeps && i % 16 == 0)
        filter.set(v.filter, v.cutoff * std::pow(v.cutoffTo / v.cutoff, length > 0 ? t / length : 1), v.q);
      s = filter.run(s);
    }
    double level = envelopeLevel(v.envelope, held, t) * gain * v.volume;
    // The factor starts at 1 and dips to 1 - tremoloDepth: depth 0.5 swings between 1 and 0.5.
    if (v.tremoloDepth > 0) level *= 1 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * v.tremoloRate * t));
    s *= level;
    if (channels == 2) {
      mix[at * 2] += s * left;
      mix[at * 2 + 1] += s * right;
    } else {
      mix[at] += s;
    }
  }
}

// Full level up to 0.8, then a smooth knee to 1 so loud mixes round off instead of cracking.
double softClip(double x) {
  double a = std::abs(x);
  if (a <= 0.8) return x;
  double y = 0.8 + 0.2 * std::tanh((a - 0.8) / 0.2);
  return x < 0 ? -y : y;
}

double semitones(double f, double st) { return f * std::pow(2.0, st / 12); }

}  // namespace

double envelopeLevel(const Envelope& e, double held, double t) {
  // Level while the note is held. Zero attack or decay fails its comparison, so neither is ever
  // divided by.
  auto hold = [&](double x) {
    if (x < 0) return 0.0;
    if (x < e.attack) return x / e.attack;
    x -= e.attack;
    if (x < e.decay) return 1 - (1 - e.sustain) * x / e.decay;
    return e.sustain;
  };
  if (t < held) return hold(t);
  // Release fades from the level actually reached: with a 0.1 s attack held for 0.05 s, it starts
  // at 0.5, not at sustain.
  double fromLevel = hold(held);
  double r = t - held;
  if (r >= e.release) return 0;
  return fromLevel * (1 - r / e.release);
}

double recipeLength(const Recipe& r) {
  // An explicit length wins; otherwise the clip reaches to the latest end among voices and tracks,
  // at most kMaxClipSeconds.
  if (r.length > 0) return r.length;
  double length = 0;
  for (const Voice& v : r.voices) length = std::max(length, v.start + (r.loop ? v.duration : v.length()));
  if (r.hasMusic) {
    for (const MusicTrack& track : r.music.tracks) {
      double beats = 0;
      auto notes = scheduleNotes(track, r.music.tempo, &beats);
      // 8 beats at tempo 120 last 4 s. A loop stops there, since release tails wrap round and
      // would otherwise delay the repeat.
      length = std::max(length, beats * 60.0 / r.music.tempo);
      if (r.loop) continue;
      double release = 0;
      for (const Voice& layer : track.instrument) release = std::max(release, layer.envelope.release);
      for (const NoteEvent& n : notes) length = std::max(length, n.start + n.held + release);
    }
  }
  return std::min(length, kMaxClipSeconds);
}

Pcm synthesise(const Recipe& r) {
  Pcm pcm;
  pcm.channels = r.channels;
  // A clip that plays once ends on its voices' last, silent sample; a loop ends one sample
  // before its start comes round again.
  const size_t frames = static_cast<size_t>(std::llround(recipeLength(r) * kSampleRate)) + (r.loop ? 0 : 1);
  std::vector<double> mix(frames * static_cast<size_t>(r.channels), 0.0);
  // Added to each seed, so noise voices that share a seed still differ. It counts in render order,
  // so reordering voices changes their noise.
  unsigned index = 0;
  for (const Voice& v : r.voices) {
    double to = v.sweepTo;
    renderVoice(v, v.frequency, to, v.duration, 1.0, static_cast<size_t>(std::llround(v.start * kSampleRate)), mix,
                r.channels, r.loop, v.seed + index++);
  }
  if (r.hasMusic) {
    for (const MusicTrack& track : r.music.tracks) {
      for (const NoteEvent& n : scheduleNotes(track, r.music.tempo)) {
        size_t start = static_cast<size_t>(std::llround(n.start * kSampleRate));
        for (const Voice& layer : track.instrument) {
          double f = semitones(n.frequency, layer.detune);
          // For an instrument layer sweepTo is semitones from the detuned note, not Hz: 12 ends an
          // octave up.
          renderVoice(layer, f, semitones(f, layer.sweepTo), n.held, track.volume, start, mix, r.channels, r.loop,
                      layer.seed + index++);
        }
      }
    }
  }
  pcm.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(std::lround(softClip(mix[i] * r.volume) * 32767.0));
  return pcm;
}

}  // namespace playrooms
