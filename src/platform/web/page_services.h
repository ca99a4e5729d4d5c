// What the game asks of the browser page around it: a link opened in a new tab, a vibration, the
// screen's safe-area insets. The page's script (web/shell/page.js, as Module.page) answers; a
// page without it gives no insets and opens and vibrates nothing.
#pragma once

#include "platform/ui/ui_system.h"

namespace playrooms {

// Device's links and vibration go to the page from now on.
void usePageServices();

// The insets of a notched or rounded screen (the page's env(safe-area-inset-*)), in drawable
// pixels from each edge.
SafeInsets pageSafeInsets();

}  // namespace playrooms
