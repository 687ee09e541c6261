/*
 * Adapts the LoginSdk interface to the engine's static PlatformLogin calls and keeps no state of
 * its own. Where the interface wants a user id, it returns the profile's openid.
 */
#include "foundation/channel/PlatformLoginSdk.h"

namespace GameScripts::Channel {
using eng::PlatformLogin;

void PlatformLoginSdk::Init(const LoginConfig& config) { PlatformLogin::Configure(config); }

eng::Task<std::string> PlatformLoginSdk::GetCurrentUser() {
  auto user = co_await PlatformLogin::GetCurrentUser();
  // No user becomes the empty id, the LoginSdk answer for no saved sign-in.
  co_return user ? user->openid : std::string();
}

eng::Task<std::string> PlatformLoginSdk::LoginWithTapTap() {
  LoginProfile p = co_await PlatformLogin::Login();
  co_return p.openid;
}

eng::Task<void> PlatformLoginSdk::Logout() { co_await PlatformLogin::Logout(); }

eng::Task<LoginProfile> PlatformLoginSdk::FetchProfile() { co_return co_await PlatformLogin::FetchProfile(); }

}  // namespace GameScripts::Channel
