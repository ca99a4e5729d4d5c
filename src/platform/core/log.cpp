/*
 * Writes log lines to stderr and keeps them in memory, all through the single LogState that
 * state() builds on first use. The echo switch and level affect stderr alone, so a line too low to
 * be printed is still kept. A line is stamped with the clock value last passed to setClock.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace playrooms {

namespace {
struct LogState {
  std::vector<LogLine> lines;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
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
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

std::optional<LogLevel> parseLogLevel(std::string_view word) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
    if (word == toString(l)) return l;
  return std::nullopt;
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
  // Dropping half at once means the remaining lines shift once per 10000 writes, not on each: at
  // 20000 lines the oldest 10000 go, and this write makes 10001.
  if (s.lines.size() >= kMaxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKeptLines / 2);
  s.lines.push_back({s.clock, level, std::string(text)});
}

const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echo) { state().echo = echo; }
bool Log::echo() { return state().echo; }
void Log::setEchoLevel(LogLevel level) { state().echoLevel = level; }
LogLevel Log::echoLevel() { return state().echoLevel; }
void Log::setClock(double time) { state().clock = time; }

}  // namespace playrooms
