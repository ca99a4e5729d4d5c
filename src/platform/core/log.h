// The platform log. Lines go to stderr and are kept in memory so that headless runs can put
// them in the dump. Nothing in the game reads them back.
//
// Levels: debug lines say what the game did step by step (a tap, a landing, an ad event) and are
// kept off stderr unless the player asks for them (`--log debug`); info says what a player or
// designer may want to know; warnings and errors name what went wrong and where. The in-memory
// record keeps every level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playrooms {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  double time = 0;  // game time when written
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  static const std::vector<LogLine>& lines();
  static void clear();
  // Tests silence stderr; the in-memory record is always kept.
  static void setEcho(bool echo);
  static bool echo();
  // The lowest level that goes to stderr (Info unless asked).
  static void setEchoLevel(LogLevel level);
  static LogLevel echoLevel();
  // Game time stamped on each line; the world keeps it current.
  static void setClock(double time);
};

const char* toString(LogLevel level);
// "debug", "info", "warning", "error"; nothing for another word.
std::optional<LogLevel> parseLogLevel(std::string_view word);

}  // namespace playrooms
