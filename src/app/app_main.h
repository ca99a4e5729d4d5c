// The command line of `playrooms`: no flags opens the window; --headless, --validate, --help.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace playrooms {

int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The window as `playrooms [options]` opens it (types registered and the content root chosen
// first, as appMain does), with `presented` called after every present; for tools that watch
// the real window (the first-picture benchmark).
int openGameWindow(const std::vector<std::string>& args, std::ostream& err, std::function<void()> presented);

}  // namespace playrooms
