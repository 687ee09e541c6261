/*
 * Keeps the settings in one in-memory map and mirrors it to a JSON file. Getters and setters reach
 * the map through Loaded(), which reads the file on first use and again when the user folder has
 * changed or Reload() was called. A change then goes through Flush(), which writes out the whole
 * map, not just the changed key. Nothing here takes a lock, so calls must not overlap across
 * threads.
 */
#include "foundation/save/SettingsStore.h"

#include <filesystem>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/Json.h"

namespace GameScripts {

namespace {
struct Store {
  bool loaded = false;
  std::string path;
  std::map<std::string, SettingsStore::Value> values;
};
Store& S() {
  static Store s;
  return s;
}

Store& Loaded() {
  Store& s = S();
  std::string path = SettingsStore::FilePath();
  if (s.loaded && s.path == path) return s;
  // Set before the read, so a missing or broken file counts as loaded and is not tried again on
  // each call.
  s.loaded = true;
  s.path = path;
  s.values.clear();
  auto text = AtomicFile::Read(path);
  if (!text) return s;
  try {
    Json::Document doc = Json::Document::Parse(*text);
    Json::Node root = doc.root();
    if (!root.IsObject()) root.Fail("an object");
    root.ForEachMember([&](std::string_view k, const Json::Node& v) {
      switch (v.type()) {
        case Json::Node::Type::Int: s.values[std::string(k)] = (int)v.AsInt(); break;
        case Json::Node::Type::Float: s.values[std::string(k)] = (float)v.AsDouble(); break;
        case Json::Node::Type::String: s.values[std::string(k)] = v.AsString(); break;
        // Members of other kinds are not kept, so they vanish from the file at the next Flush().
        default: break;
      }
    });
  } catch (const Json::JsonError& e) {
    eng::Log::Warn("设置文件无法读取, 使用默认设置: " + path + " (" + e.what() + ")");
    // Members read before the error are dropped too, so a damaged file gives no settings rather
    // than some of them.
    s.values.clear();
  }
  return s;
}

void Flush(Store& s) {
  Json::Writer w;
  w.BeginObject();
  for (auto& [k, v] : s.values) {
    w.Key(k);
    if (auto* i = std::get_if<int>(&v)) w.Int(*i);
    else if (auto* f = std::get_if<float>(&v)) w.Float(*f);
    else w.String(std::get<std::string>(v));
  }
  w.EndObject();
  AtomicFile::Write(s.path, w.str());
}
}  // namespace

std::string SettingsStore::FilePath() {
  return (std::filesystem::path(eng::Assets::UserDir()) / "settings.json").string();
}
void SettingsStore::Reload() { S().loaded = false; }

std::optional<int> SettingsStore::GetInt(const std::string& key) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return std::nullopt;
}
std::optional<float> SettingsStore::GetFloat(const std::string& key) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  // The stored type must match: after SetInt("a", 1), GetFloat("a") gives nothing although
  // Has("a") is true.
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}
std::optional<std::string> SettingsStore::GetString(const std::string& key) {
  auto& v = Loaded().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}
bool SettingsStore::Has(const std::string& key) { return Loaded().values.count(key) > 0; }
void SettingsStore::SetInt(const std::string& key, int v) {
  auto& s = Loaded();
  s.values[key] = v;
  Flush(s);
}
void SettingsStore::SetFloat(const std::string& key, float v) {
  auto& s = Loaded();
  s.values[key] = v;
  Flush(s);
}
void SettingsStore::SetString(const std::string& key, const std::string& v) {
  auto& s = Loaded();
  s.values[key] = v;
  Flush(s);
}
void SettingsStore::DeleteKey(const std::string& key) {
  auto& s = Loaded();
  // An absent key changes nothing, so the file is not rewritten.
  if (s.values.erase(key)) Flush(s);
}
// Leaves the file in place, holding an empty object.
void SettingsStore::DeleteAll() {
  auto& s = Loaded();
  s.values.clear();
  Flush(s);
}

}  // namespace GameScripts
