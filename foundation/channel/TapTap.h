// TapTap: the login channel the game creates. Init configures the login service with four settings
// (client identifier "login.clientId", client token "login.clientToken", server address
// "login.server", region "login.region" of the settings store; a setting that is not there is taken
// from the data folder's "login.json"; none of them is written in code or logs) and restores a saved
// sign-in. Only the player's display name is ever logged. Logout forgets the user, so Logged() is
// false afterwards.
#pragma once
#include <functional>
#include <memory>

#include "foundation/channel/ChannelBase.h"
#include "foundation/channel/LoginSdk.h"

namespace GameScripts::Channel {

class TapTap : public ChannelBase {
 public:
  static std::function<std::unique_ptr<LoginSdk>()> sdkFactory;
  static constexpr const char* kShippedConfig = "login.json";

  TapTap();
  explicit TapTap(std::unique_ptr<LoginSdk> sdk);
  ~TapTap() override;

  eng::Task<bool> Init() override;
  eng::Task<UserInfo> GetUserInfo() override;
  eng::Task<bool> Login() override;
  eng::Task<bool> Logout() override;

  LoginSdk* sdk() { return _sdk.get(); }

 private:
  std::unique_ptr<LoginSdk> _sdk;
};

}  // namespace GameScripts::Channel
