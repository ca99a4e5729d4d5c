#include "platform/core/log.h"

#include <cstdio>

namespace playrooms {

namespace {
struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  double clock = 0;
};
LogState& state() {
  static LogState s;
  return s;
}
// A long soak must not grow without bound; the dump only needs the recent past.
constexpr size_t kMaxKeptLines = 20000;
}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
  if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
  s.lines.push_back({s.clock, level, std::string(text)});
}

const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echo) { state().echo = echo; }
bool Log::echo() { return state().echo; }
void Log::setClock(double time) { state().clock = time; }

}  // namespace playrooms
