// The command line: the headless runner's options and the window's. The input is one argument a
// line. Either parser may refuse (the headless one with a UsageError naming the option, the
// window one with a log line); what they accept keeps the stated limits.
#include <cmath>

#include "fuzz_target.h"
#include "platform/core/log.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/run_limits.h"
#include "platform/sdl/window.h"

using namespace playrooms;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string all = fuzz::text(data, size);
  for (size_t from = 0; from <= all.size();) {
    size_t end = all.find('\n', from);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(from, end - from));
    from = end + 1;
  }

  try {
    HeadlessOptions o = parseHeadlessArgs(args);
    if (o.width < 1 || o.width > kMaxScreenSide || o.height < 1 || o.height > kMaxScreenSide)
      fuzz::broken("screen size beyond the limits accepted");
    if (!(o.dt >= kMinFrameTime && o.dt <= 1)) fuzz::broken("frame time beyond the limits accepted");
    int frames = o.framesToRun();
    if (frames < -1 || frames > kMaxFrames) fuzz::broken("frame count beyond the limits: " + std::to_string(frames));
    if (o.seconds > kMaxRunSeconds) fuzz::broken("run length beyond the limit accepted");
    if (o.scene.empty() == (o.start < 0)) fuzz::broken("neither or both of --scene and --start accepted");
  } catch (const UsageError& e) {
    if (std::string(e.what()).empty()) fuzz::broken("a usage error that says nothing");
  }

  std::vector<const char*> argv{"playrooms"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  Log::clear();
  WindowOptions w = WindowOptions::fromArgs(static_cast<int>(argv.size()), argv.data());
  if (w.width < 1 || w.width > kMaxWindowSide || w.height < 1 || w.height > kMaxWindowSide)
    fuzz::broken("window size beyond the limits accepted");
  return 0;
}
