// The two entry points every fuzz target defines. libFuzzer calls them when the targets are built
// with clang's fuzzer engine (PLAYROOMS_FUZZ=ON); otherwise replay_main.cpp does, once for every
// file of the corpus and regression folders it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace playrooms::fuzz {

// A property of the code under test that does not hold for this input: prints what and aborts,
// so that both the fuzzer and the replay report the input as a finding.
[[noreturn]] void broken(const std::string& what);

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace playrooms::fuzz
