/*
 * Keeps one fixed local player in the base class's user record, which Init fills and Logout
 * empties.
 */
#include "foundation/channel/Editor.h"

#include "foundation/save/SaveMgr.h"

namespace GameScripts::Channel {

eng::Task<bool> Editor::Init() {
  UserInfo u;
  u.name = "游戏玩家";
  u.avatar = SaveMgr::Load("editorAvatar", std::string("ui/menu/avatar.svg"));
  _userInfo = u;
  co_return true;
}

eng::Task<UserInfo> Editor::GetUserInfo() {
  // After Logout the record is empty; asking for the user fills it again.
  if (!_userInfo) co_await Init();
  co_return *_userInfo;
}

eng::Task<bool> Editor::Login() { co_return true; }

eng::Task<bool> Editor::Logout() {
  _userInfo.reset();
  co_return true;
}

}  // namespace GameScripts::Channel
