/*
 * Keeps game saves as numbered folders and small settings in eng::Settings. One process-wide State
 * holds the current save name and the newest number handed out; FreshName draws new names from it
 * for NewGame, TryNewGame and TryNewGameAndSave. Names and keys are checked before they become
 * paths, and a refused one yields an empty string. A copy is built in a ".copying" folder and then
 * swapped in; what a broken-off swap leaves as ".old" is settled by the next copy to that name or
 * the next ListSaves.
 */
#include "foundation/save/SaveMgr.h"

#include <stdio.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/save/AtomicFile.h"
#include "engine/platform/Settings.h"
#include "foundation/tools/TimeTools.h"

namespace fs = std::filesystem;

namespace GameScripts {

namespace {
struct State {
  std::string current = "0";
  long long lastIssued = 0;  // the newest name handed out by this process
  // Empty means the time comes from TimeTools.
  std::function<long long()> clock;
};
State& S() {
  static State s;
  return s;
}

long long NowSeconds() {
  if (S().clock) return S().clock();
  return (long long)Tools::TimeTools::GetNow();
}

// symlink_status looks at the entry itself and does not follow it. A missing path counts as no
// link, so a record not yet written passes.
bool IsLink(const fs::path& p) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(p, ec));
}

// Names of the swap folders beside a target save; never valid save names, so never listed.
fs::path CopyingPath(const std::string& to) { return fs::path(SaveMgr::SavePath()) / (to + ".copying"); }
fs::path OldPath(const std::string& to) { return fs::path(SaveMgr::SavePath()) / (to + ".old"); }

bool EndsWith(std::string_view s, std::string_view suf) {
  return s.size() >= suf.size() && s.substr(s.size() - suf.size()) == suf;
}

// Copies the tree below src into dst (which must not exist), regular files and folders only.
bool CopyTree(const fs::path& src, const fs::path& dst) {
  std::error_code ec;
  fs::create_directory(dst, ec);
  if (ec) {
    eng::Log::Error("存档复制失败: 无法创建 " + dst.string() + " (" + ec.message() + ")");
    return false;
  }
  fs::directory_iterator it(src, ec), end;
  if (ec) {
    eng::Log::Error("存档复制失败: 无法读取 " + src.string() + " (" + ec.message() + ")");
    return false;
  }
  // A failed increment sets ec and turns the iterator into the end iterator, so the loop just
  // stops; the check after the loop is what tells a read error from a finished folder.
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    std::string name = p.filename().string();
    if (fs::is_symlink(st)) {
      eng::Log::Warn("存档复制: 跳过链接 " + p.string());
      continue;
    }
    if (fs::is_directory(st)) {
      if (!CopyTree(p, dst / name)) return false;
    } else if (fs::is_regular_file(st)) {
      if (EndsWith(name, AtomicFile::kTempSuffix)) continue;  // an interrupted write, not a record
      fs::copy_file(p, dst / name, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        eng::Log::Error("存档复制失败: " + p.string() + " (" + ec.message() + ")");
        return false;
      }
    }
  }
  if (ec) {
    eng::Log::Error("存档复制失败: 无法读取 " + src.string() + " (" + ec.message() + ")");
    return false;
  }
  return true;
}

// A swap interrupted between its two renames leaves "<to>.old" without "<to>": put it back.
void RecoverInterruptedSwap(const std::string& to) {
  fs::path target = fs::path(SaveMgr::SavePath()) / to;
  fs::path old = OldPath(to);
  std::error_code ec;
  // With only ".old" present the old save is renamed back. With both present the new copy had
  // already reached its place, so ".old" is a leftover and is deleted.
  if (!fs::exists(fs::symlink_status(old, ec))) return;
  if (!fs::exists(fs::symlink_status(target, ec))) {
    fs::rename(old, target, ec);
    if (!ec) eng::Log::Warn("存档 " + to + " 从中断的复制中恢复");
  } else {
    fs::remove_all(old, ec);
  }
}

// Splits the key at '/' and refuses empty, "." and ".." parts, so a key cannot climb out of its
// save folder. "a/b" gives the parts "a" and "b", then start becomes 4, past the size 3, and the
// loop ends; "a//b" fails on its empty middle part.
bool ValidKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.back() == '/') return false;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    std::string_view part = key.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0') return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

std::string SaveMgr::SavePath() { return (fs::path(eng::Assets::UserDir()) / "StreamingFile").string(); }

const std::string& SaveMgr::CurrentSaveName() { return S().current; }

bool SaveMgr::IsValidSaveName(std::string_view n) {
  if (n.empty() || n.size() > 19) return false;
  // Gives each number one spelling: "0" and "10" pass, "010" does not.
  if (n.size() > 1 && n[0] == '0') return false;
  for (char c : n)
    if (c < '0' || c > '9') return false;
  return true;
}

// Only switches the name; neither looks for the folder nor loads anything. On a refusal the
// current save stays as it was.
bool SaveMgr::ChangeCurrentSave(const std::string& pathName) {
  if (!IsValidSaveName(pathName)) {
    eng::Log::Error("拒绝切换到无效的存档名: \"" + pathName + "\"");
    return false;
  }
  S().current = pathName;
  return true;
}

// Returns "" for an invalid name, so callers must test for that before using the path: joined
// further, it would no longer point into a save.
std::string SaveMgr::GetSavePath(const std::string& saveName) {
  if (!IsValidSaveName(saveName)) {
    eng::Log::Error("拒绝无效的存档名: \"" + saveName + "\"");
    return "";
  }
  return (fs::path(SavePath()) / saveName).string();
}

std::string SaveMgr::RecordPath(const std::string& saveName, const std::string& key) {
  std::string dir = GetSavePath(saveName);
  if (dir.empty()) return "";
  if (!ValidKey(key)) {
    eng::Log::Error("拒绝无效的存档键: \"" + key + "\"");
    return "";
  }
  // Links inside the save tree are refused (the root itself may be one; see the header).
  fs::path walk = dir;
  if (IsLink(walk)) {
    eng::Log::Error("拒绝链接的存档文件夹: " + dir);
    return "";
  }
  fs::path keyPath(key);
  for (auto it = keyPath.begin(); it != keyPath.end(); ++it) {
    walk /= *it;
    // The last part is tested with its ".data" ending, as that is the real file name. For the key
    // "a/b" the tests are on "a" and then "a/b.data" below the save folder.
    if (IsLink(std::next(it) == keyPath.end() ? fs::path(walk.string() + ".data") : walk)) {
      eng::Log::Error("拒绝存档中的链接: " + walk.string());
      return "";
    }
  }
  return dir + "/" + key + ".data";
}

namespace {
// Takes the clock's seconds, but at least one more than the last name issued, then steps past
// names already on disk. With the clock at 1000 and lastIssued at 1000 it tries 1001; if that
// entry exists, the result is 1002. lastIssued keeps names apart even while their folders have not
// been created.
std::string FreshName() {
  State& s = S();
  long long n = std::max(NowSeconds(), s.lastIssued + 1);
  std::error_code ec;
  while (fs::exists(fs::symlink_status(fs::path(SaveMgr::SavePath()) / std::to_string(n), ec))) ++n;
  s.lastIssued = n;
  return std::to_string(n);
}
}  // namespace

// Creates no folder; it just picks the name and makes it current.
std::string SaveMgr::NewGame() {
  S().current = FreshName();
  return S().current;
}

// Proves that the new folder can be written before the current save changes, so a failure leaves
// the player on the old one. why is filled only on failure and may be null.
bool SaveMgr::TryNewGame(std::string* why) {
  AtomicFile::WaitForWrites();
  std::string name = FreshName();
  fs::path dir = fs::path(SavePath()) / name;
  std::error_code ec;
  bool ok = fs::create_directories(dir, ec) && !ec;
  if (ok) {
    fs::path probe = dir / ".probe";
    FILE* f = std::fopen(probe.c_str(), "wb");
    ok = f && std::fputs("ok", f) >= 0;
    // Closing flushes the buffered bytes, so a full disk may show up only here. fclose stands
    // first in the expression so that the file is closed even when the write has failed.
    if (f) ok = (std::fclose(f) == 0) && ok;
    fs::remove(probe, ec);
  }
  if (!ok) {
    eng::Log::Error("new game: the save folder cannot be written: " + dir.string());
    fs::remove_all(dir, ec);  // no half-made folder stays behind
    if (why) *why = "存档文件夹无法写入，新的游戏没有开始。请检查磁盘空间与文件夹权限。";
    return false;
  }
  S().current = name;
  return true;
}

std::string SaveMgr::NewGameAndSave() {
  TryNewGameAndSave();
  return S().current;
}

// Copies the current save under a fresh name; the current save stays the same. newName is set
// before the copy, so it holds a name even when false is returned.
bool SaveMgr::TryNewGameAndSave(std::string* newName) {
  std::string name = FreshName();
  if (newName) *newName = name;
  return CopySavesToPath(S().current, name);
}

// Replaces toName with a full copy of fromName. Until the copy is complete the target is not
// touched, so a failed read or a full disk costs only the ".copying" folder.
bool SaveMgr::CopySavesToPath(const std::string& fromName, const std::string& toName) {
  AtomicFile::WaitForWrites();
  std::string from = GetSavePath(fromName), to = GetSavePath(toName);
  if (from.empty() || to.empty()) return false;
  if (fromName == toName) {
    eng::Log::Warn("拒绝把存档 " + fromName + " 复制到它自己");
    return false;
  }
  std::error_code ec;
  fs::file_status st = fs::symlink_status(from, ec);
  if (!fs::is_directory(st)) {
    eng::Log::Error("存档复制失败: 源存档不存在或不是文件夹: " + from);
    return false;
  }
  // Must come before the target is looked at: after a broken-off swap the save exists only as
  // ".old", and would otherwise be taken for absent.
  RecoverInterruptedSwap(toName);
  fs::path copying = CopyingPath(toName), old = OldPath(toName);
  fs::remove_all(copying, ec);  // a copy left by a crash
  if (!CopyTree(from, copying)) {
    fs::remove_all(copying, ec);
    return false;
  }
  bool targetExists = fs::exists(fs::symlink_status(to, ec));
  if (!targetExists) {
    if (::rename(copying.c_str(), to.c_str()) != 0) {
      eng::Log::Error("存档复制失败: 无法放置 " + to + " (" + std::strerror(errno) + ")");
      fs::remove_all(copying, ec);
      return false;
    }
    return true;
  }
  // Swap the whole copy in at once where the file system can; else in two renames.
  if (::renameat2(AT_FDCWD, copying.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    fs::remove_all(copying, ec);  // now the old target
    return true;
  }
  // A folder cannot be renamed onto one that is not empty, so any leftover ".old" has to go first.
  fs::remove_all(old, ec);
  if (::rename(to.c_str(), old.c_str()) != 0) {
    eng::Log::Error("存档复制失败: 无法替换 " + to + " (" + std::strerror(errno) + ")");
    fs::remove_all(copying, ec);
    return false;
  }
  // Between the two renames the target name is missing. If this one fails the old save is renamed
  // back; if the process dies here, RecoverInterruptedSwap does it later.
  if (::rename(copying.c_str(), to.c_str()) != 0) {
    eng::Log::Error("存档复制失败: 无法放置 " + to + " (" + std::strerror(errno) + ")");
    ::rename(old.c_str(), to.c_str());
    fs::remove_all(copying, ec);
    return false;
  }
  fs::remove_all(old, ec);
  return true;
}

std::vector<SaveMgr::SaveFolder> SaveMgr::ListSaves() {
  AtomicFile::WaitForWrites();
  std::vector<SaveFolder> out;
  std::error_code ec;
  fs::path root(SavePath());
  if (!fs::is_directory(fs::symlink_status(root, ec))) return out;
  std::vector<fs::path> entries;
  // Entries are gathered first because the recovery below renames and deletes in this same folder,
  // which a running directory iterator need not cope with. The second pass then also sees the
  // restored saves.
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  for (auto& p : entries) {
    std::string name = p.filename().string();
    if (EndsWith(name, ".old")) {
      // Cuts the four characters of ".old": "12.old" gives "12".
      std::string base = name.substr(0, name.size() - 4);
      if (IsValidSaveName(base)) RecoverInterruptedSwap(base);
    }
  }
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(st)) {
      eng::Log::Warn("存档列表: 跳过链接 " + name);
      continue;
    }
    if (!fs::is_directory(st)) continue;
    if (!IsValidSaveName(name)) {
      if (!EndsWith(name, ".copying")) eng::Log::Warn("存档列表: 跳过无效的存档文件夹 " + name);
      continue;
    }
    auto t = fs::last_write_time(it->path(), ec);
    if (ec) continue;
    // Entries come in directory order, unsorted. The time is the folder's own write time,
    // converted to the system clock.
    out.push_back({name, std::chrono::file_clock::to_sys(t)});
  }
  return out;
}

// Sets the folder's write time to now, the time ListSaves reports. Returns false for an invalid
// name, a link or a missing folder.
bool SaveMgr::TouchSave(const std::string& saveName) {
  AtomicFile::WaitForWrites();
  std::string p = GetSavePath(saveName);
  if (p.empty()) return false;
  std::error_code ec;
  if (IsLink(p) || !fs::is_directory(p, ec)) return false;
  fs::last_write_time(p, fs::file_time_type::clock::now(), ec);
  return !ec;
}

bool SaveMgr::WriteRecord(const std::string& path, const std::string& text) { return AtomicFile::Write(path, text); }
void SaveMgr::WriteRecordInBackground(const std::string& path, std::string text) {
  AtomicFile::WriteInBackground(path, std::move(text));
}
void SaveMgr::WaitForWrites() { AtomicFile::WaitForWrites(); }

std::optional<std::string> SaveMgr::ReadRecord(const std::string& path) { return AtomicFile::Read(path); }

// ---- settings
std::string SaveMgr::Load(const std::string& key, const std::string& def) { return eng::Settings::GetString(key, def); }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion and ranks above building a std::string. A null default becomes "".
std::string SaveMgr::Load(const std::string& key, const char* def) { return Load(key, std::string(def ? def : "")); }
int SaveMgr::Load(const std::string& key, int def) { return eng::Settings::GetInt(key, def); }
float SaveMgr::Load(const std::string& key, float def) { return eng::Settings::GetFloat(key, def); }
// Lets plain literals such as 0.5 be passed, which would otherwise be ambiguous between int, float
// and bool. The value is kept with float precision.
float SaveMgr::Load(const std::string& key, double def) { return Load(key, (float)def); }
bool SaveMgr::Load(const std::string& key, bool def) {
  if (!eng::Settings::HasKey(key)) return def;
  // Flags are stored inverted, 0 for true and 1 for false, matching the bool Save. Any other
  // stored number reads as false. Both sides must change together, or existing settings flip.
  return eng::Settings::GetInt(key, def ? 0 : 1) == 0;
}
void SaveMgr::Save(const std::string& key, const std::string& v) { eng::Settings::SetString(key, v); }
void SaveMgr::Save(const std::string& key, const char* v) { eng::Settings::SetString(key, v ? v : ""); }
void SaveMgr::Save(const std::string& key, int v) { eng::Settings::SetInt(key, v); }
void SaveMgr::Save(const std::string& key, float v) { eng::Settings::SetFloat(key, v); }
void SaveMgr::Save(const std::string& key, double v) { eng::Settings::SetFloat(key, (float)v); }
void SaveMgr::Save(const std::string& key, bool v) { eng::Settings::SetInt(key, v ? 0 : 1); }

// Clears the settings but leaves existing saves: fs::remove is not recursive and fails on a filled
// folder, with the error left in ec.
void SaveMgr::DeleteAll() {
  AtomicFile::WaitForWrites();
  eng::Settings::DeleteAll();
  std::error_code ec;
  fs::remove(SavePath(), ec);  // only an empty folder goes
}

// Passing an empty function returns to the TimeTools clock.
void SaveMgr::SetClock(std::function<long long()> nowSeconds) { S().clock = std::move(nowSeconds); }
// Leaves a clock set through SetClock in place. Names stay unique after the reset, as FreshName
// still checks the disk.
void SaveMgr::ResetState() {
  AtomicFile::WaitForWrites();
  S().current = "0";
  S().lastIssued = 0;
}

}  // namespace GameScripts
