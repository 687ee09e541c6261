// The chapter button of "ChapterUI" and its name entry.
//
// ChapterItem: pressing it opens the name entry; a confirmed name starts a new game: a new save
// folder becomes current, the new-game records are loaded, the leading character gets the name (also
// as title) and, for the camp chapter (`targetScene` "MainScene"), the preset start: the preset look,
// SetupTarvin and history "10011" unlocked. Then the target scene starts. A second confirmation while
// the first new game is being made is ignored; a creation that fails shows "提示" and stays.
//
// SetupTarvin (the camp chapter's preset start, also used after the tutorial level): story progress 6,
// one "AK-47 [Golden]" firearm at level 0, the two preset generals, every squad in the preset look
// with no soldiers, no gold and no recruits.
//
// EnterPlayerNameComp: the name panel, pre-filled with the signed-in user's name; an empty name is
// refused with "名字不能为空" (masked). The name is taken as typed.
#pragma once
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class InputField;
}  // namespace eng::ui

namespace GameScripts::UI::Components {

class EnterPlayerNameComp : public eng::Component {
 public:
  eng::Ref<eng::ui::InputField> inputField;
  eng::Ref<eng::ui::Button> btnSure, btnClose;
  void Show(std::function<void(const std::string&)> playerNameEntered, std::function<void()> onClose);
};

class ChapterItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Button> button;
  std::string targetScene = "MainScene";
  eng::Ref<EnterPlayerNameComp> enterPlayerNameComp;

  void Start() override;
  eng::Task<void> PlayerNameEntered(std::string playerName);
  static void SetupTarvin();
  // The data-folder file of the camp chapter's preset look.
  static std::string PresetLookJson();

  bool busy() const { return _busy; }

 private:
  bool _busy = false;
};

}  // namespace GameScripts::UI::Components
