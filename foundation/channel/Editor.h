// Editor: an offline channel with a fixed player "游戏玩家". The game never creates it; tests and
// offline tools may.
#pragma once
#include "foundation/channel/ChannelBase.h"

namespace GameScripts::Channel {

class Editor : public ChannelBase {
 public:
  // The default avatar address is a setting ("editorAvatar"), a picture of the data folder by default.
  eng::Task<bool> Init() override;
  eng::Task<UserInfo> GetUserInfo() override;
  eng::Task<bool> Login() override;
  eng::Task<bool> Logout() override;
};

}  // namespace GameScripts::Channel
