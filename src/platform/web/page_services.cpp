/*
 * Passes the game's requests to Module.page through small JavaScript bridges, each of which checks
 * that the page offers the function first. usePageServices must run before Device's links and
 * vibration reach the page; pageSafeInsets needs no setup and asks afresh at each call.
 */
#include "platform/web/page_services.h"

#include <emscripten.h>

#include "platform/device/device.h"

EM_JS(void, playrooms_page_open_link, (const char* url), {
  if (Module.page && Module.page.openLink) Module.page.openLink(UTF8ToString(url));
});

EM_JS(void, playrooms_page_vibrate, (int milliseconds), {
  if (Module.page && Module.page.vibrate) Module.page.vibrate(milliseconds);
});

// Left, right, top, bottom into out[0..3], in device pixels.
EM_JS(void, playrooms_page_safe_insets, (float* out), {
  var insets = Module.page && Module.page.safeInsets ? Module.page.safeInsets() : [0, 0, 0, 0];
  var ratio = window.devicePixelRatio || 1;
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = (insets[i] || 0) * ratio;
});

namespace playrooms {

void usePageServices() {
  Device::Hooks hooks;
  hooks.openURL = [](const std::string& url) { playrooms_page_open_link(url.c_str()); };
  hooks.vibrate = [](int milliseconds) { playrooms_page_vibrate(milliseconds); };
  Device::setHooks(std::move(hooks));
}

SafeInsets pageSafeInsets() {
  float in[4] = {0, 0, 0, 0};
  // The bridge writes four floats, already multiplied by the device pixel ratio: 44 at ratio 3
  // arrives as 132.
  playrooms_page_safe_insets(in);
  return {in[0], in[1], in[2], in[3]};
}

}  // namespace playrooms
