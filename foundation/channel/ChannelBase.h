// The login channel: the rest of the game asks only whether somebody is signed in, who it is,
// and to sign in or out. TapTap is the channel the game creates; Editor is an offline channel.
#pragma once
#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace GameScripts::Channel {

struct UserInfo {
  std::string name;
  std::string avatar;  // address of the avatar image
  std::string email;
  std::string openid;
  std::string unionid;
};

class ChannelBase {
 public:
  virtual ~ChannelBase() = default;
  const std::optional<UserInfo>& userInfo() const { return _userInfo; }

  virtual bool Logged() const { return _userInfo.has_value(); }
  virtual eng::Task<bool> Init() = 0;
  virtual eng::Task<UserInfo> GetUserInfo() = 0;
  virtual eng::Task<bool> Login() = 0;
  // Signs out and forgets the user, so Logged() is false afterwards.
  virtual eng::Task<bool> Logout() = 0;

 protected:
  std::optional<UserInfo> _userInfo;
};

}  // namespace GameScripts::Channel
