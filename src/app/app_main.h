// The command line of `playrooms`: no flags opens the window; --headless, --validate, --help.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace playrooms {

int appMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace playrooms
