// Developer tools of the battle screen: the role editor panel (Left Shift + E, or the editor's
// "onRoleEditorCharacterChanged"), the unit dropper and the buff adder.
//
// RoleSetter.Show(json): opens the panel with a fresh copy of the leading character's look (a random
// outfit for an empty json, else that look); 生成 keeps the look (roleJson) for Left Shift + R and
// arms the dropper. RoleDropper: with Left Shift held, releasing the left mouse button drops a copy
// of the kept look at the mouse. BuffAdder: adds the typed buff id to its unit.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class InputField;
class Text;
}  // namespace eng::ui
namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::UI::GameUIComp {

class RoleDropper;

class RoleSetter : public eng::Component {
 public:
  eng::Ref<eng::ui::Button> btnGenerate;
  eng::Ref<Game::GameUnit::Role> player;  // whose look Left Shift + R replaces
  eng::Ref<eng::GameObject> target;       // the panel's stage
  eng::Ref<RoleDropper> roleDropper;
  eng::Ref<eng::GameObject> operateRole;  // the look being edited
  static inline std::string roleJson;

  void Show(const std::string& json);
  void OnClickGenerate();
  void Awake() override;
};

class RoleDropper : public eng::Component {
 public:
  std::string roleJson;
  int _camp = 0;
  void Setup(int camp) { _camp = camp; }
  void Drop();
  void Update() override;
};

class BuffAdder : public eng::Component {
 public:
  eng::Ref<Game::GameUnit::Role> role;
  eng::Ref<eng::ui::InputField> inputBuffId;
  eng::Ref<eng::ui::Button> btnSure;
  void Awake() override;
};

struct RoleSetterParts {
  RoleSetter* setter = nullptr;
  RoleDropper* dropper = nullptr;
};
RoleSetterParts BuildRoleSetter(eng::GameObject* parent);

}  // namespace GameScripts::UI::GameUIComp
