// Measuring rendered sounds, so that their levels can be set by number rather than by ear.
//
// integratedLoudness: the loudness of a clip over its whole length in LUFS, after ITU-R BS.1770:
// K-weighting (a high shelf and a high pass), mean square over 400 ms blocks stepped by 100 ms,
// blocks below -70 LUFS dropped, then those more than 10 LU under the rest. A clip shorter than
// one block is measured as one block over its length. Silence measures -inf.
// samplePeak: the largest sample, in dBFS.
// pitchTrack: the fundamental frequency of a voice, by autocorrelation over 40 ms frames stepped
// by 10 ms; only frames within 30 dB of the clip's loudest frame count, and each frame's
// period is the shortest lag whose correlation comes within 10 % of the best in [minHz, maxHz].
#pragma once

#include <vector>

#include "platform/audio/synth.h"

namespace playrooms {

double integratedLoudness(const Pcm& pcm);
double samplePeak(const Pcm& pcm);

struct PitchTrack {
  std::vector<double> hz;  // one value per voiced frame, in time order
  double percentile(double p) const;  // p in [0, 1] over the voiced frames; 0 when there are none
};
PitchTrack pitchTrack(const Pcm& pcm, double minHz = 60, double maxHz = 1500);

}  // namespace playrooms
