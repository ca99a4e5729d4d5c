// A play room opens behind its cover, which takes every touch for the room's first 1.5 s. Input
// scripts for a room count their times from the moment the cover has gone: afterCover() moves
// every event of a script by kCoverSeconds.
#pragma once

#include <sstream>
#include <string>

namespace playrooms::testing_support {

inline constexpr double kCoverSeconds = 1.6;

inline std::string afterCover(const std::string& script) {
  std::ostringstream out;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    double time = 0;
    if (!(words >> time)) continue;  // blank lines and comments
    std::string rest;
    std::getline(words, rest);
    out << time + kCoverSeconds << rest << "\n";
  }
  return out.str();
}

}  // namespace playrooms::testing_support
