/*
 * Reports a failed property on stderr, flushed before abort ends the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

namespace playrooms::fuzz {

void broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace playrooms::fuzz
