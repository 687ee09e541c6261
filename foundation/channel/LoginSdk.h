// What the TapTap channel needs of the platform's login service: configuration, the current user,
// sign-in, sign-out and the signed-in user's profile. Failures throw LoginError (code 80002: the
// player cancelled). TapTap::sdkFactory makes the service; the default one is PlatformLoginSdk, over
// the engine's platform login stand-in, whose configuration, profile and error types these are.
#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/platform/Login.h"

namespace GameScripts::Channel {

using LoginConfig = eng::LoginConfig;
using LoginProfile = eng::LoginProfile;
using LoginError = eng::LoginError;

class LoginSdk {
 public:
  virtual ~LoginSdk() = default;
  // Checks the settings and gets ready; throws LoginError when one is missing.
  virtual void Init(const LoginConfig& config) = 0;
  // The saved sign-in's user id, or "" when there is none.
  virtual eng::Task<std::string> GetCurrentUser() = 0;
  // Signs in; the user id.
  virtual eng::Task<std::string> LoginWithTapTap() = 0;
  virtual eng::Task<void> Logout() = 0;
  virtual eng::Task<LoginProfile> FetchProfile() = 0;
};

}  // namespace GameScripts::Channel
