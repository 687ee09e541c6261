/*
 * Sends each message to a searchable history, a short ring of recent entries, the error stream, an
 * optional file and the registered listeners. Write does the work on the one shared LogState; the
 * other Log functions configure or query it. The minimum level and the quiet flag limit only the
 * printed output, so Contains and the listeners still get the messages they hide.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <unordered_set>

#include "engine/core/Time.h"

namespace eng {
namespace {
struct LogState {
  std::deque<LogEntry> ring;
  std::vector<std::string> all;  // whole history for expectations
  std::ofstream file;
  LogLevel minLevel = LogLevel::Debug;
  bool quiet = false;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};
LogState& S() {
  static LogState s;
  return s;
}
const char* Tag(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = S();
  std::string line(text);
  // Line breaks become spaces, so one entry stays one line in the output.
  for (auto& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  LogEntry e{level, line, Time::frameCount()};
  // Past 200000 lines the history stops growing and Contains misses newer messages; the ring
  // instead drops its oldest.
  if (s.all.size() < 200000) s.all.push_back(line);
  s.ring.push_back(e);
  if (s.ring.size() > 2000) s.ring.pop_front();
  if (level >= s.minLevel) {
    if (!s.quiet) std::fprintf(stderr, "[%s %ld] %s\n", Tag(level), e.frame, line.c_str());
    if (s.file.is_open()) s.file << "[" << Tag(level) << " " << e.frame << "] " << line << "\n" << std::flush;
  }
  // Walks a copy, so a listener may add or remove listeners while it is being called.
  auto copy = s.listeners;
  for (auto& [id, l] : copy) l(e);
}

void Log::SetFile(const std::string& path) {
  // Closed first, because opening a stream that is already open fails.
  S().file.close();
  S().file.open(path, std::ios::out | std::ios::trunc);
}
void Log::SetMinLevel(LogLevel l) { S().minLevel = l; }
void Log::SetQuiet(bool q) { S().quiet = q; }
const std::deque<LogEntry>& Log::Recent() { return S().ring; }
bool Log::Contains(std::string_view needle) {
  for (auto& l : S().all)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}
size_t Log::TotalCount() { return S().all.size(); }
int Log::AddListener(Listener l) {
  int id = S().nextId++;
  S().listeners[id] = std::move(l);
  return id;
}
void Log::RemoveListener(int id) { S().listeners.erase(id); }
void Log::ClearHistory() {
  S().all.clear();
  S().ring.clear();
}

// Replaces {N} with argument N, counted from 0: "{0} of {1}" with "3" and "5" gives "3 of 5". An
// index past the end yields nothing, "{x}" stays as written, and inserted text is not scanned
// again.
std::string Format(std::string_view fmt, std::initializer_list<std::string> args) {
  std::vector<std::string> a(args);
  std::string out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '{') {
      size_t close = fmt.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inner = fmt.substr(i + 1, close - i - 1);
        bool digits = !inner.empty() && inner.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits) {
          size_t idx = std::stoul(std::string(inner));
          if (idx < a.size()) out += a[idx];
          i = close;
          continue;
        }
      }
    }
    out += fmt[i];
  }
  return out;
}

}  // namespace eng
