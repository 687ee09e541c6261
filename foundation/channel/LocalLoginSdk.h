// A login service that runs on this machine: the player "confirms" after a short moment, the saved
// sign-in is a user id in the settings store ("tapSession"), the profile's display name comes from
// the setting "tapUserName" (default "主公") and the avatar is a picture of the data folder.
// Used until a platform login service is configured; tests drive it through its public fields.
#pragma once
#include "foundation/channel/LoginSdk.h"

namespace GameScripts::Channel {

class LocalLoginSdk : public LoginSdk {
 public:
  float confirmSeconds = 0.2f;  // real time the player takes to confirm
  int failCode = 0;             // non-zero: the next sign-in fails with this code
  bool initialised = false;

  void Init(const LoginConfig& config) override;
  eng::Task<std::string> GetCurrentUser() override;
  eng::Task<std::string> LoginWithTapTap() override;
  eng::Task<void> Logout() override;
  eng::Task<LoginProfile> FetchProfile() override;
};

}  // namespace GameScripts::Channel
