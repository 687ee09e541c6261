/*
 * Runs the player's sign-in through a replaceable login service and keeps the fetched profile in
 * _userInfo, from which later profile requests are answered. Init comes first, because it hands
 * the service its settings; it then loads the profile of a user who is still signed in. Login
 * takes the same short path for such a user and otherwise starts the service's sign-in.
 */
#include "foundation/channel/TapTap.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/channel/PlatformLoginSdk.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::Channel {

std::function<std::unique_ptr<LoginSdk>()> TapTap::sdkFactory = [] {
  return std::unique_ptr<LoginSdk>(std::make_unique<PlatformLoginSdk>());
};

namespace {
// The channel's four settings: the settings store's value, else the one the data folder ships.
LoginConfig ReadConfig() {
  nlohmann::json shipped = nlohmann::json::object();
  if (auto text = eng::Assets::ReadText(TapTap::kShippedConfig)) {
    try {
      shipped = nlohmann::json::parse(*text);
      // Valid JSON that is not an object, such as an array, joins the parse errors in the handler
      // below, so the lookups can rely on an object.
      if (!shipped.is_object()) throw std::runtime_error("not an object");
    } catch (const std::exception&) {
      eng::Log::Warn(std::string("login: ") + TapTap::kShippedConfig + " cannot be read; using the settings only");
      shipped = nlohmann::json::object();
    }
  }
  auto get = [&](const char* key) {
    std::string v = SaveMgr::Load(std::string("login.") + key, std::string());
    // An empty stored value counts as missing and falls back to the shipped one; a shipped value
    // that is not a string is ignored.
    if (v.empty() && shipped.contains(key) && shipped[key].is_string()) v = shipped[key].get<std::string>();
    return v;
  };
  LoginConfig c;
  c.clientId = get("clientId");
  c.clientToken = get("clientToken");
  c.serverUrl = get("server");
  c.region = get("region");
  return c;
}
}  // namespace

TapTap::TapTap() : _sdk(sdkFactory ? sdkFactory() : nullptr) {}
TapTap::TapTap(std::unique_ptr<LoginSdk> sdk) : _sdk(std::move(sdk)) {}
TapTap::~TapTap() = default;

eng::Task<bool> TapTap::Init() {
  // An emptied sdkFactory, or a null service given to the constructor, ends up here as an
  // exception.
  if (!_sdk) throw std::runtime_error("no login service");
  _sdk->Init(ReadConfig());
  auto current = co_await _sdk->GetCurrentUser();
  if (!current.empty()) co_await GetUserInfo();
  co_return true;
}

eng::Task<UserInfo> TapTap::GetUserInfo() {
  if (_userInfo) co_return *_userInfo;
  LoginProfile p = co_await _sdk->FetchProfile();
  UserInfo u{p.name, p.avatar, p.email, p.openid, p.unionid};
  _userInfo = u;
  eng::Log::Info("profile: " + u.name);
  co_return u;
}

eng::Task<bool> TapTap::Login() {
  auto current = co_await _sdk->GetCurrentUser();
  if (!current.empty()) {
    eng::Log::Info("已登录");
    co_await GetUserInfo();
    co_return true;
  }
  eng::Log::Info("当前未登录");
  bool ok = false;
  try {
    co_await _sdk->LoginWithTapTap();
    // The cached profile has to go first, or GetUserInfo would return it instead of fetching the
    // new user's.
    _userInfo.reset();
    UserInfo u = co_await GetUserInfo();
    eng::Log::Info(eng::Format("login success:{0}", {u.name}));
    ok = true;
  } catch (const LoginError& e) {
    eng::Log::Info(eng::Format("encounter exception:{0} message:{1}", {std::to_string(e.code), e.what()}));
    if (e.code == 80002) eng::Log::Info("登录取消");
  } catch (const eng::TaskCanceled&) {
    // Cancellation goes on to the awaiting caller instead of becoming a false result.
    throw;
  } catch (const std::exception& e) {
    eng::Log::Info(std::string("login failed: ") + e.what());
  }
  co_return ok;
}

eng::Task<bool> TapTap::Logout() {
  co_await _sdk->Logout();
  _userInfo.reset();
  co_return true;
}

}  // namespace GameScripts::Channel
