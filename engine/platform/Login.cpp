/*
 * Keeps one sign-in state for the process, backed by a JSON record on disk. Configure must succeed
 * before the sign-in tasks will run. The first task that needs the user reads the record, and
 * later ones answer from memory. Login asks for confirmation and makes a new profile only when
 * nobody is signed in.
 */
#include "engine/platform/Login.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Redact.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// loaded tells "record not read yet" from "read, and nobody is signed in"; user is empty in both
// cases.
struct State {
  PlatformLogin::ConfigProvider provider;
  PlatformLogin::Confirmer confirmer;
  bool initialised = false;
  std::optional<LoginProfile> user;
  bool loaded = false;
};
State& S() {
  static State s;
  return s;
}

// The loop variable is unsigned char because the ctype calls are undefined for negative values. An
// empty string passes, so Configure checks the length as well.
bool AllOf(const std::string& s, bool lowerOnly) {
  for (unsigned char c : s)
    if (!(std::isdigit(c) || (lowerOnly ? std::islower(c) : std::isalpha(c)))) return false;
  return true;
}

// n counts characters, not bytes: RandomHex(32) gives 32 hex digits, enough to spell 16 bytes.
std::string RandomHex(int n) {
  std::random_device rd;
  std::ostringstream o;
  for (int i = 0; i < n; ++i) o << "0123456789abcdef"[rd() % 16];
  return o.str();
}

void Require() {
  if (!S().initialised) throw LoginError(kLoginNotInitialised, "登录服务未初始化");
}

// name and openid must be present, since at() throws without them; the other three fall back to
// empty. An absent record and a damaged one both come back as nobody signed in, but only the
// damaged one is logged.
std::optional<LoginProfile> ReadRecord() {
  std::ifstream in(PlatformLogin::RecordPath(), std::ios::binary);
  if (!in) return std::nullopt;
  try {
    json j = json::parse(in);
    LoginProfile p;
    p.name = j.at("name").get<std::string>();
    p.avatar = j.value("avatar", "");
    p.email = j.value("email", "");
    p.openid = j.at("openid").get<std::string>();
    p.unionid = j.value("unionid", "");
    if (p.openid.empty()) throw std::runtime_error("empty openid");
    return p;
  } catch (const std::exception& e) {
    // The kind and place of the fault only: the record's text holds the player's id.
    Log::Warn("login: the sign-in record cannot be read (" + FaultKind(e) + "); signing in again is needed");
    return std::nullopt;
  }
}

// The record is built under a temporary name and then renamed over the real one, so a reader does
// not meet a half-written record. An error from create_directories is not checked here: the stream
// then fails to open and the check after the write throws.
void WriteRecord(const LoginProfile& p) {
  fs::path path = PlatformLogin::RecordPath();
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  json j = {{"name", p.name}, {"avatar", p.avatar}, {"email", p.email}, {"openid", p.openid}, {"unionid", p.unionid}};
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump(2);
    if (!out) throw LoginError(kLoginNotSignedIn, "登录记录无法写入");
  }
  fs::rename(tmp, path, ec);
  if (ec) throw LoginError(kLoginNotSignedIn, "登录记录无法写入: " + ec.message());
}

// loaded is set before the read, so an absent or damaged record is not read again on each call.
void EnsureLoaded() {
  if (S().loaded) return;
  S().loaded = true;
  S().user = ReadRecord();
}

}  // namespace

std::string LoginProfile::ToJson() const {
  return json({{"name", name}, {"avatar", avatar}, {"email", email}, {"openid", openid}, {"unionid", unionid}}).dump();
}

void PlatformLogin::SetConfigProvider(ConfigProvider p) { S().provider = std::move(p); }
void PlatformLogin::SetConfirmer(Confirmer c) { S().confirmer = std::move(c); }
std::string PlatformLogin::RecordPath() { return (fs::path(Assets::UserDir()) / "login" / "session.json").string(); }

// A provider replaces the settings store completely: a field it leaves empty is not filled from
// the store, and Configure then rejects it.
LoginConfig PlatformLogin::ReadConfig() {
  if (S().provider) return S().provider();
  LoginConfig c;
  c.clientId = Settings::GetString("login.clientId");
  c.clientToken = Settings::GetString("login.clientToken");
  c.serverUrl = Settings::GetString("login.server");
  c.region = Settings::GetString("login.region");
  return c;
}

// initialised drops first, so a failed call leaves the login unusable instead of running on the
// earlier settings. An empty field throws, while one of an unexpected form only warns.
void PlatformLogin::Configure(const LoginConfig& c) {
  S().initialised = false;
  const std::pair<const char*, const std::string*> fields[] = {
      {"client identifier", &c.clientId}, {"client token", &c.clientToken}, {"server address", &c.serverUrl},
      {"region", &c.region}};
  for (auto& [what, v] : fields)
    if (v->empty()) {
      Log::Error(std::string("login: the ") + what + " setting is missing");
      throw LoginError(kLoginBadConfig, std::string("登录设置缺少") + what);
    }
  // The platform's forms; a mismatch is worth a warning (the value itself is never logged).
  if (c.clientId.size() != 18 || !AllOf(c.clientId, true))
    Log::Warn("login: the client identifier is not 18 lowercase letters and digits");
  if (c.clientToken.size() != 40 || !AllOf(c.clientToken, false))
    Log::Warn("login: the client token is not 40 letters and digits");
  S().initialised = true;
  Log::Info("login: configured (region " + c.region + ")");
}

void PlatformLogin::Init() { Configure(ReadConfig()); }
bool PlatformLogin::initialised() { return S().initialised; }

// The provider and the confirmer go too, so a caller must set them again. The next task that needs
// the user reads the record afresh.
void PlatformLogin::Reset() {
  S() = State{};
}

Task<std::optional<LoginProfile>> PlatformLogin::GetCurrentUser() {
  Require();
  EnsureLoaded();
  co_return S().user;
}

namespace {
Task<bool> ConfirmAtOnce(const std::string&) { co_return true; }
}  // namespace

Task<LoginProfile> PlatformLogin::Login() {
  Require();
  EnsureLoaded();
  if (S().user) co_return *S().user;  // already signed in
  bool ok = S().confirmer ? co_await S().confirmer("使用本机账号登录？") : co_await ConfirmAtOnce("");
  if (!ok) throw LoginError(kLoginCancelled, "用户取消登录");
  // Checked again because another Login may have finished while this one waited for the player.
  // Its profile is then returned, not replaced by one with new ids.
  if (!S().user) {
    LoginProfile p;
    p.name = Settings::GetString("login.playerName", "主公");
    p.avatar = Settings::GetString("login.avatar", "");
    p.openid = RandomHex(32);
    p.unionid = RandomHex(32);
    // Written before the state changes: if the write throws, nobody is signed in.
    WriteRecord(p);
    S().user = p;
  }
  co_return *S().user;
}

Task<void> PlatformLogin::Logout() {
  Require();
  std::error_code ec;
  fs::remove(RecordPath(), ec);
  S().user.reset();
  // Logout does not load the record first, so this marks the state as known and later calls do not
  // go back to the disk.
  S().loaded = true;
  co_return;
}

Task<LoginProfile> PlatformLogin::FetchProfile() {
  Require();
  EnsureLoaded();
  if (!S().user) throw LoginError(kLoginNotSignedIn, "未登录");
  co_return *S().user;
}

}  // namespace eng
