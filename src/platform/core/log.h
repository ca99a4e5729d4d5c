// The platform log. Lines go to stderr and are kept in memory so that headless runs can put
// them in the dump. Nothing in the game reads them back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace playrooms {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  double time = 0;  // game time when written
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& lines();
  static void clear();
  // Tests silence stderr; the in-memory record is always kept.
  static void setEcho(bool echo);
  static bool echo();
  // Game time stamped on each line; the world keeps it current.
  static void setClock(double time);
};

const char* toString(LogLevel level);

}  // namespace playrooms
