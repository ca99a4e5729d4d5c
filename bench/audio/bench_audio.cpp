// Run from the repository root so that assets/sounds resolves.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/audio_channel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace playrooms;

namespace {

// The recipe is read once, ahead of the loop, so disk access stays out of the time and each
// iteration starts again from the text. DoNotOptimize keeps the unused result from being optimised
// away.
void SynthesiseShippedSound(benchmark::State& state, const char* name) {
  std::string text = AssetFiles::read(std::string("assets/sounds/") + name + ".sound.json").value_or("");
  for (auto _ : state) benchmark::DoNotOptimize(AudioLibrary::fromRecipeText(name, text));
}
BENCHMARK_CAPTURE(SynthesiseShippedSound, pickup_pop, "pickup_pop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseShippedSound, water_loop, "water_loop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseShippedSound, music_loop, "music_loop")->Unit(benchmark::kMillisecond);

// A frame with N channels each playing a loop and a few one-shots, no device.
void FrameWithBusyChannels(benchmark::State& state) {
  Log::setEcho(false);
  World world;
  AudioClipRef clip = AudioLibrary::fromRecipeText("beep", R"({"voices": [{"duration": 0.5}]})");
  std::vector<AudioChannel*> channels;
  for (int i = 0; i < state.range(0); ++i) {
    auto& c = world.createObject("C" + std::to_string(i)).addComponent<AudioChannel>();
    // Leaves the explicit play() below as what starts the loop.
    c.playOnAwake = false;
    c.clip = clip;
    c.loop = true;
    c.play();
    channels.push_back(&c);
  }
  int frame = 0;
  for (auto _ : state) {
    // Frames 0, 10, 20 and so on start one more sound on every channel, six per simulated second.
    // With 256 channels that is 256 calls in one frame and none in the next nine, and the reported
    // time averages over both kinds.
    if (frame++ % 10 == 0)
      for (auto* c : channels) c->playOneShot(clip, 0.5f);
    world.frame(1.0f / 60);
  }
  // Comes after the loop, so its cost is not timed.
  world.system<AudioSystem>().clearRecords();
}
// The argument is the number of channels, read through state.range(0).
BENCHMARK(FrameWithBusyChannels)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
