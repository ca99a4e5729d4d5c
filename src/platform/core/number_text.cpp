/*
 * Turns floats into text that reads back as the same float, and parses doubles in the manner of
 * from_chars; each function tests __cpp_lib_to_chars and falls back to snprintf or strtod.
 */
#include "platform/core/number_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace playrooms {

std::string shortestText(float value) {
  char buf[32];
#if defined(__cpp_lib_to_chars)
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
#else
  // The fewest significant digits that read back the same.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits bring any finite float back exactly, so the last round is right even
    // if no shorter one was; 0.1f stops at the first, "0.1".
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  // strtod also takes what from_chars does not: leading space, a '+', hexadecimal.
  const std::string text(first, last);
  if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '+' ||
      text.find_first_of("xX") != std::string::npos)
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // `end` points into the local copy, so its offset is carried to the caller's buffer: "1.5abc"
  // gives first + 3.
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc()};
#endif
}

}  // namespace playrooms
