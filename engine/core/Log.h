// Engine log: levels, one line per entry, to stderr and optionally a file.
// Recent lines are kept in a ring so the log viewer and automation can read them.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
  long frame;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view t) { Write(LogLevel::Debug, t); }
  static void Info(std::string_view t) { Write(LogLevel::Info, t); }
  static void Warn(std::string_view t) { Write(LogLevel::Warning, t); }
  static void Error(std::string_view t) { Write(LogLevel::Error, t); }

  static void SetFile(const std::string& path);
  static void SetMinLevel(LogLevel l);
  static void SetQuiet(bool quiet);  // no stderr (tests)
  // Recent entries, oldest first (at most 2000).
  static const std::deque<LogEntry>& Recent();
  // Every entry ever written contains `needle` (searches the whole history count, not only the ring).
  static bool Contains(std::string_view needle);
  static size_t TotalCount();
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener l);
  static void RemoveListener(int id);
  static void ClearHistory();
};

// "{0} and {1}" style formatting used by the game's log lines.
std::string Format(std::string_view fmt, std::initializer_list<std::string> args);

}  // namespace eng
