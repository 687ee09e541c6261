// The platform login stand-in, shaped like the platform's login SDK: configure and initialise,
// the current user, sign-in, sign-out and the signed-in user's profile; failures are LoginError
// with an integer code. No network is used: signing in is a local step the player confirms (or
// cancels: 80002), and the signed-in user is kept in a local sign-in record in the user folder
// (login/session.json: the profile only, no secret), from which the current user is restored.
//
// The four settings (client identifier, client token, server address, region) come from the
// config provider the game sets at start-up, else from the settings store keys "login.clientId",
// "login.clientToken", "login.server" and "login.region". They are never written in code or logs.
#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"

namespace eng {

enum LoginErrorCode {
  kLoginNotInitialised = 80000,
  kLoginNotSignedIn = 80001,
  kLoginCancelled = 80002,
  kLoginBadConfig = 80003,
};

struct LoginError : std::runtime_error {
  int code;
  LoginError(int c, const std::string& msg) : std::runtime_error(msg), code(c) {}
};

struct LoginConfig {
  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  std::string region;
};

struct LoginProfile {
  std::string name, avatar, email, openid, unionid;
  std::string ToJson() const;  // the profile's JSON form (no secret in it)
  bool operator==(const LoginProfile&) const = default;
};

class PlatformLogin {
 public:
  using ConfigProvider = std::function<LoginConfig()>;
  static void SetConfigProvider(ConfigProvider p);
  static LoginConfig ReadConfig();
  // Checks the settings (faults with kLoginBadConfig naming the missing one) and gets ready.
  static void Configure(const LoginConfig& c);
  static void Init();  // Configure(ReadConfig())
  static bool initialised();

  // The user of the local sign-in record, or none.
  static Task<std::optional<LoginProfile>> GetCurrentUser();
  // The local sign-in step: asks the confirmer (unless somebody is signed in already); a refusal
  // faults with kLoginCancelled.
  static Task<LoginProfile> Login();
  // Clears the user and the record.
  static Task<void> Logout();
  // The signed-in user's profile; faults with kLoginNotSignedIn when nobody is signed in.
  static Task<LoginProfile> FetchProfile();

  // The player's confirmation of a sign-in (a message page of the game); by default it confirms.
  using Confirmer = std::function<Task<bool>(const std::string& prompt)>;
  static void SetConfirmer(Confirmer c);
  // Forgets the configuration and the loaded user (tests); the record stays.
  static void Reset();
  static std::string RecordPath();
};

}  // namespace eng
