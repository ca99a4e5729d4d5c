#include "platform/headless/headless_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/ads/ads_simulation.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset_files.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/input_feeder.h"
#include "platform/headless/press_refusals.h"
#include "platform/headless/state_dump.h"
#include "platform/headless/scene_start.h"
#include "platform/motion/motion_pending.h"
#include "platform/prefs/prefs.h"
#include "platform/render/screenshot.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {

bool writeText(const std::string& path, const std::string& text, std::ostream& out) {
  if (path == "-") {
    out << text;
    return static_cast<bool>(out);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  return static_cast<bool>(file);
}

// Frames on, each fed like any other, until the world's motion is idle or `cap` seconds of
// frames have passed. A run that hits the cap says what was still pending.
template <class RunFrame, class Quit>
void runUntilIdle(World& world, double cap, RunFrame& runFrame, Quit& quit) {
  const double start = world.time().realtime;
  // Against float clock sums: a cap of 1 s at 1/60 is 60 frames, not 61.
  while (!pendingMotion(world).idle() && !quit() && world.time().realtime - start < cap - 1e-6) runFrame();
  MotionPending left = pendingMotion(world);
  if (left.idle() || Device::quitRequested()) return;
  char capText[32];
  std::snprintf(capText, sizeof capText, "%g", cap);
  Log::warning(std::string("Not idle after --until-idle ") + capText + " s: " + std::to_string(left.tweens) +
               " tweens, " + std::to_string(left.sequences) + " sequences and " + std::to_string(left.delayedActions) +
               " delayed actions still pending");
}

// The stand-ins' behaviour from the options; timed network changes join the input events.
void chooseServices(const HeadlessOptions& o, std::vector<InputEvent>& events) {
  if (o.ads == "offline") Device::setReachable(false);
  else if (auto mode = AdsSimulation::parseMode(o.ads)) AdsSimulation::current().mode = *mode;
  auto insert = [&](double at, int reachability) {
    if (at < 0) return;
    InputEvent e;
    e.time = at;
    e.kind = InputEvent::Kind::Network;
    e.choice = reachability;
    auto after = std::upper_bound(events.begin(), events.end(), at, [](double t, const InputEvent& x) { return t < x.time; });
    events.insert(after, e);
  };
  insert(o.offlineAt, static_cast<int>(NetworkReachability::NotReachable));
  insert(o.onlineAt, static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork));
}

}  // namespace

std::string dumpRunningWorld(World& world) {
  DumpSources sources;
  sources.audio = world.system<AudioSystem>().recordsAsJson();
  sources.prefs = &Prefs::global();
  return formatDump(dumpState(world, sources));
}

int runHeadless(const HeadlessOptions& o, std::ostream& out, std::ostream& err, const SceneBuilder& buildScene) {
  // No window and no sound device, even when the machine has them.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (o.quiet) Log::setEcho(false);
  Log::setEchoLevel(parseLogLevel(o.log).value_or(LogLevel::Info));
  // The dump shows this run's lines only, also when a test runs several sessions in one process.
  Log::clear();
  Device::reset();  // no quit request or network state carried over from an earlier session
  AdsSimulation::reset();

  std::vector<InputEvent> events;
  if (!o.input.empty()) {
    try {
      events = loadInputScript(o.input);
    } catch (const InputScriptError& e) {
      err << "playrooms: " << o.input << ": " << e.what() << "\n";
      return kExitUsage;
    }
  }
  chooseServices(o, events);

  Prefs& prefs = Prefs::global();
  if (o.prefs.empty()) prefs.close();  // a test run never touches the player's own file
  else prefs.open(o.prefs);
  if (o.seed) Random::seed(*o.seed);

  World world;
  world.screen().width = o.width;
  world.screen().height = o.height;
  Log::setClock(world.time().time);  // lines written while loading belong to time 0
  setUpWorldSystems(world);
  if (!o.notch.empty())
    if (std::optional<SafeInsets> insets = parseSafeInsets(o.notch)) world.system<UiSystem>().simulateNotch(*insets);

  InputFeeder feeder(std::move(events));
  feeder.applyServiceChanges(0);
  PressRefusals refusals;
  feeder.onPress = [&refusals](World& w, const InputEvent& e, Vec2 screen) { refusals.press(w, e, screen); };  // the stand-ins as the run begins, before the scene asks them

  std::string error;
  if (buildScene) error = buildScene(world);
  else if (!o.scene.empty()) error = loadStartSceneFile(world, commandLineFile(o.scene));
  else error = loadStartSceneIndex(world, o.start);
  if (!error.empty()) {
    err << "playrooms: the scene did not load: " << error << "\n";
    return kExitSceneNotLoaded;
  }

  const int frames = o.framesToRun();
  const float dt = static_cast<float>(o.dt);
  // The clock the world keeps: a sum of float steps, so due times compare against the same.
  double clock = world.time().realtime;
  auto runFrame = [&] {
    clock += dt;
    feeder.feed(world, clock);
    world.frame(dt);
    refusals.frame(world);
  };
  bool quitLogged = false;
  auto quit = [&] {
    if (!Device::quitRequested()) return false;
    if (!quitLogged) Log::info("Quit requested: the run ends at frame " + std::to_string(world.time().frameCount));
    quitLogged = true;
    return true;
  };
  if (frames >= 0) {
    for (int i = 0; i < frames && !quit(); ++i) runFrame();
  } else {
    while (!feeder.done() && !quit()) runFrame();
    if (!quit()) runFrame();  // the last event's effect shows in the frame after it
  }
  if (o.untilIdle > 0) runUntilIdle(world, o.untilIdle, runFrame, quit);
  if (!feeder.done())
    Log::warning(std::to_string(feeder.remaining()) + " input events were not reached by the end of the run");

  // The run ends as a quit does: a calm room is remembered.
  world.appEvent(AppEvent::Quit);

  int status = kExitOk;
  if (!o.screenshot.empty()) {
    if (!writeScreenshot(world, o.screenshot)) {
      err << "playrooms: screenshot not written: drawing or writing failed (see the log)\n";
      status = kExitFailed;
    }
  }
  if (!o.dump.empty()) {
    if (!writeText(o.dump, dumpRunningWorld(world), out)) {
      err << "playrooms: cannot write the dump to " << o.dump << "\n";
      status = kExitFailed;
    }
  }
  prefs.save();
  return status;
}

}  // namespace playrooms
