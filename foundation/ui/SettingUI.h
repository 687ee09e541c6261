// SettingUI: the system menu, the window Escape opens when it has nothing else to close.
//
// The sound settings (the part `btnSetting` heads; the button itself does nothing): music and
// effect volume, each a slider with its percentage beside it; a change goes to the sound manager,
// which stores it ("musicVolume", "audioVolume").
// The menu buttons: `btnNewGame` back to the title menu (the run stays as last saved), `btnLoad`
// and `btnSave` open the archive window "ArchiveUI" to load or to save, `btnExit` quits.
//
// Time freeze: entered in a battle scene, the menu registers time scale 0 under the SettingUI
// priority, so game time stands while it is open (also while the archive window it opened is up).
// The entry goes whenever the menu goes: its exit removes it (in any scene, as the stack expects),
// and so does its OnDeinit when a scene switch started from it (title menu, a loaded archive)
// destroys it without an exit. No entry of the menu outlives it.
#pragma once
#include <functional>

#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {

class SettingUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Slider> musicSlider, audioSlider;
  eng::Ref<eng::ui::Text> musicValue, audioValue;  // "100 %"
  eng::Ref<eng::ui::Button> btnNewGame, btnSave, btnLoad, btnSetting, btnExit;

  // Whether the current scene is a battle scene (where the menu freezes time). The default knows
  // the battle scenes by name; the battle module may install a sharper test.
  static std::function<bool()> isBattleScene;

  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  void OnDeinit(const UIArgs& args) override;
};

}  // namespace GameScripts::UI
