#include "foundation/channel/TapTap.h"

#include "engine/core/Log.h"
#include "foundation/channel/LocalLoginSdk.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::Channel {

std::function<std::unique_ptr<LoginSdk>()> TapTap::sdkFactory = [] {
  return std::unique_ptr<LoginSdk>(std::make_unique<LocalLoginSdk>());
};

TapTap::TapTap() : _sdk(sdkFactory ? sdkFactory() : nullptr) {}
TapTap::TapTap(std::unique_ptr<LoginSdk> sdk) : _sdk(std::move(sdk)) {}
TapTap::~TapTap() = default;

eng::Task<bool> TapTap::Init() {
  if (!_sdk) throw std::runtime_error("no login service");
  LoginConfig c;
  c.clientId = SaveMgr::Load("tapClientId", std::string());
  c.clientToken = SaveMgr::Load("tapClientToken", std::string());
  c.serverUrl = SaveMgr::Load("tapServerUrl", std::string());
  c.region = SaveMgr::Load("tapRegion", std::string("CN"));
  _sdk->Init(c);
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
    _userInfo.reset();
    UserInfo u = co_await GetUserInfo();
    eng::Log::Info(eng::Format("login success:{0}", {u.name}));
    ok = true;
  } catch (const LoginError& e) {
    eng::Log::Info(eng::Format("encounter exception:{0} message:{1}", {std::to_string(e.code), e.what()}));
    if (e.code == 80002) eng::Log::Info("登录取消");
  } catch (const eng::TaskCanceled&) {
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
