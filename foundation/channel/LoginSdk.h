// What the TapTap channel needs of the platform's login service: configuration, the current user,
// sign-in, sign-out and the signed-in user's profile. Failures throw LoginError (code 80002: the
// player cancelled). TapTap::sdkFactory makes the service; the default one is the engine's platform
// login stand-in.
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"

namespace GameScripts::Channel {

struct LoginConfig {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  std::string region = "CN";
};

struct LoginProfile {
  std::string name, avatar, email, openid, unionid;
};

struct LoginError : std::runtime_error {
  int code;
  LoginError(int c, const std::string& msg) : std::runtime_error(msg), code(c) {}
};

class LoginSdk {
 public:
  virtual ~LoginSdk() = default;
  virtual void Init(const LoginConfig& config) = 0;
  // The saved sign-in's user id, or "" when there is none.
  virtual eng::Task<std::string> GetCurrentUser() = 0;
  // Signs in; the user id.
  virtual eng::Task<std::string> LoginWithTapTap() = 0;
  virtual eng::Task<void> Logout() = 0;
  virtual eng::Task<LoginProfile> FetchProfile() = 0;
};

}  // namespace GameScripts::Channel
