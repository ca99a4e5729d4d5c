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

// One voice sounding for `held` seconds (plus its release) at `frequency`, added into the mix
// from frame `startFrame`. With `wrap`, samples past the end land at the start (loops). It keeps
// its oscillator and filter between calls of render(), so a voice can be made in slices.
class VoiceRender {
 public:
  VoiceRender(const Voice& v, double frequency, double sweepTo, double held, double gain, size_t startFrame,
              unsigned seed)
      : v_(&v), frequency_(frequency), sweepTo_(sweepTo), held_(held), gain_(gain), startFrame_(startFrame) {
    length_ = held + v.envelope.release;
    // One frame more than the length, so the release's end point (silence) is a sample of its own.
    frames_ = static_cast<size_t>(std::llround(length_ * kSampleRate)) + 1;
    sweepTime_ = v.sweepTime > 0 ? v.sweepTime : held;
    filtered_ = v.filter != FilterType::None;
    cutoffSweeps_ = filtered_ && v.cutoffTo >= 0;
    if (filtered_) filter_.set(v.filter, v.cutoff, v.q);
    noise_ = seed * 2654435761u + 12345u;
  }

  // Renders up to `budget` more samples into `mix`; returns how many it rendered. Done once
  // it renders fewer than asked.
  size_t render(std::vector<double>& mix, int channels, bool wrap, size_t budget) {
    const Voice& v = *v_;
    const size_t total = mix.size() / static_cast<size_t>(channels);
    if (total == 0) return finishNow();
    double left = 1, right = 1;
    if (channels == 2) {
      double angle = (v.pan + 1) * kPi / 4;
      left = std::sqrt(2.0) * std::cos(angle);
      right = std::sqrt(2.0) * std::sin(angle);
    }
    const size_t end = std::min(frames_, i_ + budget);
    const size_t from = i_;
    for (; i_ < end; ++i_) {
      const size_t i = i_;
      size_t at = startFrame_ + i;
      if (at >= total) {
        if (!wrap) return finishNow(i - from);
        at %= total;
      }
      const double t = static_cast<double>(i) / kSampleRate;
      double f = frequency_;
      if (v.sweep) {
        double u = curveOf(v.sweepCurve, std::min(1.0, sweepTime_ > 0 ? t / sweepTime_ : 1.0));
        f = v.sweepCurve == SweepCurve::Exponential ? frequency_ * std::pow(sweepTo_ / frequency_, u)
                                                    : frequency_ + (sweepTo_ - frequency_) * u;
      }
      if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12);
      const double dt = f / kSampleRate;
      double s = 0;
      switch (v.wave) {
        case Wave::Sine: s = std::sin(2 * kPi * phase_); break;
        case Wave::Triangle: {
          double p = phase_ + 0.25;
          p -= std::floor(p);
          s = 1 - 4 * std::abs(p - 0.5);
          break;
        }
        case Wave::Saw: s = 2 * phase_ - 1 - polyBlep(phase_, dt); break;
        case Wave::Square: {
          s = phase_ < v.duty ? 1 : -1;
          s += polyBlep(phase_, dt);
          double q = phase_ + 1 - v.duty;
          s -= polyBlep(q - std::floor(q), dt);
          s -= 2 * v.duty - 1;  // zero mean whatever the duty, so mixes carry no offset
          break;
        }
        case Wave::Noise:
          noise_ = noise_ * 1664525u + 1013904223u;
          s = static_cast<double>(noise_ >> 8) / 8388608.0 - 1;
          break;
      }
      phase_ += dt;
      phase_ -= std::floor(phase_);
      if (filtered_) {
        if (cutoffSweeps_ && i % 16 == 0)
          filter_.set(v.filter, v.cutoff * std::pow(v.cutoffTo / v.cutoff, length_ > 0 ? t / length_ : 1), v.q);
        s = filter_.run(s);
      }
      double level = envelopeLevel(v.envelope, held_, t) * gain_ * v.volume;
      if (v.tremoloDepth > 0) level *= 1 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * v.tremoloRate * t));
      s *= level;
      if (channels == 2) {
        mix[at * 2] += s * left;
        mix[at * 2 + 1] += s * right;
      } else {
        mix[at] += s;
      }
    }
    return i_ - from;
  }

  bool done() const { return i_ >= frames_; }
  size_t left() const { return frames_ - i_; }

 private:
  // The voice runs past the end of a clip that does not wrap: nothing more to add.
  size_t finishNow(size_t rendered = 0) {
    i_ = frames_;
    return rendered;
  }

  const Voice* v_;
  double frequency_, sweepTo_, held_, gain_;
  size_t startFrame_;
  double length_ = 0, sweepTime_ = 0;
  size_t frames_ = 0;
  bool filtered_ = false, cutoffSweeps_ = false;
  Biquad filter_;
  uint32_t noise_ = 0;
  double phase_ = 0;
  size_t i_ = 0;  // the next sample of the voice
};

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

// The voices of a recipe in the order they are mixed (plain voices, then every layer of every
// note of every track), rendered one after the other into one mix.
struct Synthesis::State {
  Recipe recipe;
  std::vector<double> mix;
  std::vector<VoiceRender> voices;
  size_t next = 0;  // the voice being rendered
  size_t left = 0;  // voice samples still to render
};

Synthesis::Synthesis(Recipe recipe) : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.recipe = std::move(recipe);
  const Recipe& r = st.recipe;
  // A clip that plays once ends on its voices' last, silent sample; a loop ends one sample
  // before its start comes round again.
  const size_t frames = static_cast<size_t>(std::llround(recipeLength(r) * kSampleRate)) + (r.loop ? 0 : 1);
  st.mix.assign(frames * static_cast<size_t>(r.channels), 0.0);
  unsigned index = 0;
  for (const Voice& v : r.voices)
    st.voices.emplace_back(v, v.frequency, v.sweepTo, v.duration, 1.0,
                           static_cast<size_t>(std::llround(v.start * kSampleRate)), v.seed + index++);
  if (r.hasMusic) {
    for (const MusicTrack& track : r.music.tracks) {
      for (const NoteEvent& n : scheduleNotes(track, r.music.tempo)) {
        size_t start = static_cast<size_t>(std::llround(n.start * kSampleRate));
        for (const Voice& layer : track.instrument) {
          double f = semitones(n.frequency, layer.detune);
          st.voices.emplace_back(layer, f, semitones(f, layer.sweepTo), n.held, track.volume, start,
                                 layer.seed + index++);
        }
      }
    }
  }
  for (const VoiceRender& v : st.voices) st.left += v.left();
}

Synthesis::~Synthesis() = default;

bool Synthesis::run(size_t work) {
  State& st = *state_;
  const Recipe& r = st.recipe;
  while (st.next < st.voices.size()) {
    VoiceRender& voice = st.voices[st.next];
    const size_t before = voice.left();
    size_t rendered = voice.render(st.mix, r.channels, r.loop, work);
    st.left -= before - voice.left();  // a voice cut short at the clip's end drops the rest
    if (voice.done()) ++st.next;
    // Always some progress: a voice that ended without samples still costs a little.
    work -= std::min(work, std::max<size_t>(rendered, 1));
    if (work == 0) break;
  }
  return done();
}

bool Synthesis::done() const { return state_->next >= state_->voices.size(); }

size_t Synthesis::workLeft() const { return state_->left; }

Pcm Synthesis::finish() {
  while (!run(size_t(1) << 20)) {
  }
  State& st = *state_;
  Pcm pcm;
  pcm.channels = st.recipe.channels;
  pcm.samples.resize(st.mix.size());
  for (size_t i = 0; i < st.mix.size(); ++i)
    pcm.samples[i] = static_cast<int16_t>(std::lround(softClip(st.mix[i] * st.recipe.volume) * 32767.0));
  st.mix = {};
  st.voices.clear();
  return pcm;
}

Pcm synthesise(const Recipe& r) { return Synthesis(r).finish(); }

}  // namespace playrooms
