// Timing a process from outside: the benchmarks that start themselves (or the game) as the
// measured process and read what it prints.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace playrooms::bench {

// steady_clock is CLOCK_MONOTONIC on Linux: one clock for a parent and its children.
inline int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct ChildRun {
  double wallMs = 0;   // start to exit, from outside
  std::string output;  // what it wrote on its standard output
};

// Runs `argv` (argv[0] the program) to its end, with the clock's reading at its start added as
// its last argument when `passStart` (so that it can time itself from its launch). A failed start
// or a failing exit ends the benchmark: a figure for work that did not happen is worse than none.
inline ChildRun runChild(std::vector<std::string> argv, const char* who, bool passStart = false) {
  int out[2];
  if (::pipe(out) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int64_t start = nowNs();
  if (passStart) argv.push_back(std::to_string(start));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "%s: cannot start %s\n", who, args[0]);
    std::exit(1);
  }
  ::close(out[1]);
  ChildRun run;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.wallMs = static_cast<double>(nowNs() - start) / 1e6;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: the measured process failed\n", who);
    std::exit(1);
  }
  return run;
}

}  // namespace playrooms::bench
