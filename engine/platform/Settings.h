// The key/value settings store: ints, floats and strings by key, kept in the user folder as
// settings.json. Every change is written at once, atomically (temp file, fsync, rename), so a crash
// never leaves a half-written file. A file that cannot be read is set aside as settings.json.bad
// (with a warning) and the store starts empty. The store follows Assets::UserDir(): when the user
// folder changes, the next access reads the new folder's file.
#pragma once
#include <string>

namespace eng {

class Settings {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the file again (changes are already written; kept for callers that save explicitly).
  static bool Save();
  static std::string FilePath();
  // Forgets the loaded values so the next access reads the file again (tests).
  static void Reload();
};

}  // namespace eng
