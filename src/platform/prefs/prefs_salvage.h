// Reading what can still be read of a damaged preferences file (cut short, or with a bad byte
// in it): the file is a flat JSON object of integers, one "key": value a line, so it is scanned
// entry by entry, and after an entry it cannot read the scan picks up again at the next comma or
// line; a stray byte between entries is passed over. A number is taken only when something
// follows it: "100" cut to "1" must not read as 1.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace playrooms {

struct SalvagedPrefs {
  std::map<std::string, int> values;
  // What could not be read, for the log: "\"Music\" (its value is cut off)", "a key at byte 40",
  // "2 stray bytes".
  std::vector<std::string> lost;
};

SalvagedPrefs salvagePrefs(std::string_view text);

}  // namespace playrooms
