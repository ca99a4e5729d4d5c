// A scene set-up fault met at run time: an empty or destroyed reference, an index out of range.
// It ends the running handler; the runtime catches it at the boundary of the moment (frame
// update, touch handler, tween step, sequence step, event), logs where it happened and goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace playrooms {

class SetupError : public std::runtime_error {
 public:
  explicit SetupError(const std::string& what) : std::runtime_error(what) {}
};

// Checked element access: an index out of range is a set-up fault, not undefined behaviour.
template <class Container>
auto& checkedAt(Container& c, long long index, const char* what = "array") {
  if (index < 0 || static_cast<size_t>(index) >= c.size())
    throw SetupError(std::string("index ") + std::to_string(index) + " out of range of " + what + " (size " +
                     std::to_string(c.size()) + ")");
  return c[static_cast<size_t>(index)];
}

}  // namespace playrooms
