/*
 * Plays a login service out of the settings store: signing in writes a user id under tapSession,
 * signing out overwrites it with an empty string, and the other calls read it back. Init must run
 * before LoginWithTapTap, which otherwise throws.
 */
#include "foundation/channel/LocalLoginSdk.h"

#include "foundation/save/SaveMgr.h"

namespace GameScripts::Channel {

void LocalLoginSdk::Init(const LoginConfig&) { initialised = true; }

eng::Task<std::string> LocalLoginSdk::GetCurrentUser() {
  std::string id = SaveMgr::Load("tapSession", std::string());
  co_return id;
}

eng::Task<std::string> LocalLoginSdk::LoginWithTapTap() {
  if (!initialised) throw LoginError(80000, "未初始化");
  co_await eng::DelayReal(confirmSeconds);
  if (failCode) {
    int c = failCode;
    // Cleared before the throw, so one forced failure does not repeat on the next try.
    failCode = 0;
    throw LoginError(c, c == 80002 ? "用户取消登录" : "登录失败");
  }
  SaveMgr::Save("tapSession", std::string("local-player"));
  co_return std::string("local-player");
}

eng::Task<void> LocalLoginSdk::Logout() {
  SaveMgr::Save("tapSession", std::string());
  co_return;
}

eng::Task<LoginProfile> LocalLoginSdk::FetchProfile() {
  std::string id = SaveMgr::Load("tapSession", std::string());
  // Logout leaves an empty id, so empty means signed out.
  if (id.empty()) throw LoginError(80001, "未登录");
  LoginProfile p;
  p.name = SaveMgr::Load("tapUserName", std::string("主公"));
  p.avatar = "ui/menu/avatar.svg";
  p.openid = id;
  co_return p;
}

}  // namespace GameScripts::Channel
