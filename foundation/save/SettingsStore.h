// The key/value settings store: texts, integers and floats by key, kept in "settings.json" in the
// user folder and rewritten crash-safely on every change. Independent of any save.
#pragma once
#include <optional>
#include <string>
#include <variant>

namespace GameScripts {

class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  static std::optional<int> GetInt(const std::string& key);
  static std::optional<float> GetFloat(const std::string& key);
  static std::optional<std::string> GetString(const std::string& key);
  static bool Has(const std::string& key);
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // The file in use (the user folder's "settings.json").
  static std::string FilePath();
  // Forgets what was read, so the next call reads the file again (tests, a changed user folder).
  static void Reload();
};

}  // namespace GameScripts
