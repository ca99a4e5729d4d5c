// The input-script parser: any text is either a clear error naming a line, or events that keep
// the stated limits (finite, in time order, times and coordinates within bounds).
#include <cmath>

#include "fuzz_target.h"
#include "platform/headless/input_script.h"
#include "platform/headless/run_limits.h"

using namespace playrooms;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<InputEvent> events;
  try {
    events = parseInputScript(fuzz::text(data, size));
  } catch (const InputScriptError& e) {
    if (e.line() <= 0) fuzz::broken(std::string("an error without a line: ") + e.what());
    return 0;
  }
  double last = 0;
  for (const InputEvent& e : events) {
    if (!(e.time >= last && e.time <= kMaxRunSeconds)) fuzz::broken("event time out of order or beyond the limit");
    last = e.time;
    for (float c : {e.point.x, e.point.y})
      if (!(std::fabs(c) <= kMaxInputCoordinate)) fuzz::broken("coordinate not finite or beyond the limit");
    if (e.line <= 0) fuzz::broken("event without a line number");
  }
  return 0;
}
