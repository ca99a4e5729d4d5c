// Floating-point numbers to and from text by std::to_chars and std::from_chars, or where the C++
// library has only their integer forms (the browser build's), by the C library to the same
// effect for the numbers the game writes and reads.
#pragma once

#include <charconv>
#include <string>

namespace playrooms {

// The shortest digits that read back as the same float.
std::string shortestText(float value);

// std::from_chars for a double: reads from `first`, returns where it stopped and the error.
std::from_chars_result readDouble(const char* first, const char* last, double& value);

}  // namespace playrooms
