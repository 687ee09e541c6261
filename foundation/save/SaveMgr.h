// The save store and the settings store.
//
// Saves: every saved game is a folder under SavePath() (the user folder's "StreamingFile"),
// named "0" (the save in use before any game is started or loaded) or by the whole seconds since
// 1970 when it was made. A record is the file "<save>/<key>.data" holding one line of UTF-8 JSON
// (see Json.h); a key's "/" parts are sub-folders. Writes are crash-safe (the old file stays whole
// until the new one is complete), synchronous or handed to a writer thread (SaveInBackground);
// loads are tasks, and they, like the folder operations here, first wait for queued writes.
//
// Only folder names the game makes are accepted (digits, no leading zero): any other name, or a key
// with "." / ".." parts is refused with a log line. Links: the save root itself (the user folder or
// its "StreamingFile") may be a symbolic link (a player may move the saves to another disk), and is
// followed; a save folder or a record's sub-folder inside it that is a link is refused for reads and
// writes, so no record is ever read from or written to outside the save tree by a planted link.
//
// Settings: a few values ("keyPrivacyRead", "musicVolume", "audioVolume") in the key/value
// settings store (eng::Settings); booleans are stored as integers, 0 for true and 1 for false.
//
// Overloads: Save(key, value) and Load(key, default) with a text, int, float or bool value are
// the settings store; a record of such a type names its type: Save<int>("a/b", 5).
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "foundation/save/Json.h"

namespace GameScripts {

class SaveMgr {
 public:
  static constexpr const char* musicVolume = "musicVolume";
  static constexpr const char* audioVolume = "audioVolume";
  static constexpr const char* keyPrivacyRead = "keyPrivacyRead";

  // ---- saves
  static std::string SavePath();
  static const std::string& CurrentSaveName();
  // Makes `pathName` the current save. A name the game does not make is refused (false, logged).
  static bool ChangeCurrentSave(const std::string& pathName);
  // SavePath()/saveName, or "" (logged) for a refused name.
  static std::string GetSavePath(const std::string& saveName);
  // A new save name from the clock, made current; no folder is created. Names are unique: a second
  // new game within the same second takes the next free number.
  static std::string NewGame();
  // A new game's save, made only when it can be written: the new folder is created and a probe
  // written and removed, then the name becomes current. When the save folder cannot be written the
  // current save stays as it was, nothing is left behind and `why` tells the player (false).
  static bool TryNewGame(std::string* why = nullptr);
  // Copies the current save to a new folder named from the clock; the current save stays current.
  // Returns the current save's name.
  static std::string NewGameAndSave();
  // The same, telling whether the copy was made (a missing current folder or an I/O error: false,
  // logged, nothing left behind); `newName` receives the new folder's name.
  static bool TryNewGameAndSave(std::string* newName = nullptr);
  // Replaces save `toName` by a copy of save `fromName`. The copy is made beside the target and
  // swapped in only when complete, so a failure leaves the old target as it was. Refuses a missing
  // source and a copy onto itself. Returns whether the target now holds the copy.
  static bool CopySavesToPath(const std::string& fromName, const std::string& toName);

  // Whether the game could have made this folder name ("0" or a decimal number without sign or
  // leading zero).
  static bool IsValidSaveName(std::string_view name);
  // The save folders under SavePath() in listing order: real folders only (links are skipped),
  // names the game makes only (others are skipped with a log line).
  struct SaveFolder {
    std::string name;
    std::chrono::system_clock::time_point lastWrite;
  };
  static std::vector<SaveFolder> ListSaves();
  // Sets a save folder's last-write time to now (a loaded archive becomes the newest).
  static bool TouchSave(const std::string& saveName);

  // The file of record `key` in save `saveName`, or "" (logged) when the name or key is refused.
  static std::string RecordPath(const std::string& saveName, const std::string& key);

  // ---- records
  template <class T>
  static bool Save(const std::string& key, const T& val) {
    return Save<T>(CurrentSaveName(), key, val);
  }
  // Writes `val` as record `key` of save `saveName`; false (logged) on failure, when the old file
  // is still whole.
  template <class T>
  static bool Save(const std::string& saveName, const std::string& key, const T& val) {
    std::string path = RecordPath(saveName, key);
    if (path.empty()) return false;
    return WriteRecord(path, Json::ToJson(val));
  }
  // The same without waiting for the disk: the record is turned into text now and written by the
  // writer thread (see AtomicFile::WriteInBackground). False (logged) only for a refused key.
  template <class T>
  static bool SaveInBackground(const std::string& key, const T& val) {
    std::string path = RecordPath(CurrentSaveName(), key);
    if (path.empty()) return false;
    WriteRecordInBackground(path, Json::ToJson(val));
    return true;
  }
  // Waits for every record written in the background (see AtomicFile::WaitForWrites).
  static void WaitForWrites();
  // Record `key` of the current save; when there is no file, `defaultValue()` or the empty T.
  // A file that does not read as a T fails the task.
  template <class T>
  static eng::Task<T> Load(const std::string& key, std::function<T()> defaultValue = {}) {
    return Load<T>(CurrentSaveName(), key, std::move(defaultValue));
  }
  template <class T>
  static eng::Task<T> Load(std::string saveName, std::string key, std::function<T()> defaultValue = {}) {
    std::string path = RecordPath(saveName, key);
    std::optional<std::string> text;
    if (!path.empty()) text = ReadRecord(path);
    if (!text) co_return defaultValue ? defaultValue() : T{};
    T v{};
    try {
      Json::FromJsonInto(*text, v);
    } catch (const Json::JsonError& e) {
      eng::Log::Error("存档读取失败: " + path + " (" + e.what() + ")");
      throw Json::JsonError(path + ": " + e.what());
    }
    co_return v;
  }
  template <class T>
  static eng::Task<T> LoadFromDir(const std::string& dir, const std::string& key,
                                  std::function<T()> defaultValue = {}) {
    return Load<T>(dir, key, std::move(defaultValue));
  }

  // ---- settings store
  static std::string Load(const std::string& key, const std::string& defaultValue);
  static std::string Load(const std::string& key, const char* defaultValue);
  static int Load(const std::string& key, int defaultValue);
  static float Load(const std::string& key, float defaultValue);
  static float Load(const std::string& key, double defaultValue);
  // True exactly when the stored integer is 0; an absent key gives the default.
  static bool Load(const std::string& key, bool defaultValue);
  static void Save(const std::string& key, const std::string& value);
  static void Save(const std::string& key, const char* value);
  static void Save(const std::string& key, int value);
  static void Save(const std::string& key, float value);
  static void Save(const std::string& key, double value);
  // Stores 0 for true and 1 for false.
  static void Save(const std::string& key, bool value);
  // Deletes every settings key, then the folder SavePath() when it is empty.
  static void DeleteAll();

  // Tests: the clock behind new save names (seconds since 1970), null for the system clock; and a
  // return to the process-start state (current save "0", no names handed out).
  static void SetClock(std::function<long long()> nowSeconds);
  static void ResetState();

 private:
  static bool WriteRecord(const std::string& path, const std::string& text);
  static void WriteRecordInBackground(const std::string& path, std::string text);
  static std::optional<std::string> ReadRecord(const std::string& path);
};

}  // namespace GameScripts
