/*
 * Holds the settings as one JSON object in memory and mirrors it to a file. The getters, setters
 * and Save go through Loaded, which reads the file on first use or when its path has changed. A
 * setter changes the object and then writes the entire file; if that write fails it is logged, and
 * the new value still stands in memory.
 */
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Redact.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
// The ordered JSON type keeps keys in the order they were added, so rewriting the file does not
// reshuffle it.
struct Store {
  bool loaded = false;
  std::string path;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
};
Store& S() {
  static Store s;
  return s;
}

// The flag, the path and an empty object are set before the file is touched, so a missing or
// unreadable file leaves a usable empty store and is not tried again on each access.
Store& Loaded() {
  auto& s = S();
  std::string path = Settings::FilePath();
  if (s.loaded && s.path == path) return s;
  s.loaded = true;
  s.path = path;
  s.data = nlohmann::ordered_json::object();
  std::error_code ec;
  if (!fs::exists(path, ec)) return s;
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    auto j = nlohmann::ordered_json::parse(ss.str());
    if (!j.is_object()) throw std::runtime_error("not an object");
    s.data = std::move(j);
  } catch (const std::exception& e) {
    Log::Warn("settings file unreadable, starting with defaults: " + path + " (" + FaultKind(e) + ")");
    // Moved out of the way because the next change writes to this same path and would replace it.
    fs::rename(path, path + ".bad", ec);
  }
  return s;
}

// The order matters: the text is synced before the rename, or a crash could leave the real name on
// an incomplete file. Failures up to the rename remove the temporary file and leave the old
// settings in place.
bool WriteAtomic(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t off = 0;
  // write may take only part of the text: if 4096 of 5000 bytes go out, the next turn sends the
  // other 904. A return of zero counts as failure, so the loop cannot spin.
  while (off < text.size()) {
    ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    off += (size_t)n;
  }
  bool ok = ::fsync(fd) == 0;
  // close stands left of the && so that the descriptor is released even when fsync failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dfd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void Persist() {
  auto& s = Loaded();
  if (!WriteAtomic(s.path, s.data.dump(2))) Log::Error("settings could not be written: " + s.path);
}

// Setting a value equal to the stored one writes nothing. JSON numbers compare by value across
// kinds, so 2.0 over a stored 2 also counts as unchanged.
template <class V>
void Set(const std::string& key, V v) {
  auto& s = Loaded();
  auto it = s.data.find(key);
  if (it != s.data.end() && *it == nlohmann::ordered_json(v)) return;
  s.data[key] = v;
  Persist();
}
}  // namespace

std::string Settings::FilePath() { return (fs::path(Assets::UserDir()) / "settings.json").string(); }

// A stored number the type cannot hold (1e20 for an int, 1e300 for a float) is refused with one log
// line and the default stands.
int Settings::GetInt(const std::string& key, int def) {
  auto& d = Loaded().data;
  auto it = d.find(key);
  if (it == d.end() || !it->is_number()) return def;
  double v = it->get<double>();
  if (it->is_number_integer() && !it->is_number_unsigned()) v = (double)it->get<long long>();
  // Checked before the cast, since converting a double outside int's range is undefined. Within
  // range the fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (!std::isfinite(v) || v < (double)std::numeric_limits<int>::min() || v > (double)std::numeric_limits<int>::max()) {
    Log::Warn("setting " + key + " is out of range; the default is used");
    return def;
  }
  return (int)v;
}
float Settings::GetFloat(const std::string& key, float def) {
  auto& d = Loaded().data;
  auto it = d.find(key);
  if (it == d.end() || !it->is_number()) return def;
  double v = it->get<double>();
  if (!std::isfinite(v) || std::fabs(v) > (double)std::numeric_limits<float>::max()) {
    Log::Warn("setting " + key + " is out of range; the default is used");
    return def;
  }
  return (float)v;
}
std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto& d = Loaded().data;
  auto it = d.find(key);
  if (it == d.end() || !it->is_string()) return def;
  return it->get<std::string>();
}
void Settings::SetInt(const std::string& key, int v) { Set(key, v); }
// Widening a float to double is exact, so GetFloat gets the same finite value back.
void Settings::SetFloat(const std::string& key, float v) { Set(key, (double)v); }
void Settings::SetString(const std::string& key, const std::string& v) { Set(key, v); }
bool Settings::HasKey(const std::string& key) { return Loaded().data.contains(key); }
void Settings::DeleteKey(const std::string& key) {
  auto& s = Loaded();
  // erase returns how many keys it removed, so deleting an absent key costs no write.
  if (s.data.erase(key)) Persist();
}
void Settings::DeleteAll() {
  auto& s = Loaded();
  s.data = nlohmann::ordered_json::object();
  Persist();
}
bool Settings::Save() {
  auto& s = Loaded();
  return WriteAtomic(s.path, s.data.dump(2));
}
void Settings::Reload() { S().loaded = false; }

}  // namespace eng
