// PlatformLoginSdk: the TapTap channel's login service over the engine's platform login stand-in
// (eng::PlatformLogin): a local sign-in the player confirms, kept in the user folder and restored
// at the next start. The user id is the profile's openid.
#pragma once
#include "foundation/channel/LoginSdk.h"

namespace GameScripts::Channel {

class PlatformLoginSdk : public LoginSdk {
 public:
  void Init(const LoginConfig& config) override;
  eng::Task<std::string> GetCurrentUser() override;
  eng::Task<std::string> LoginWithTapTap() override;
  eng::Task<void> Logout() override;
  eng::Task<LoginProfile> FetchProfile() override;
};

}  // namespace GameScripts::Channel
