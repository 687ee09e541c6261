// The battle heads-up screen "GameUI" and its parts.
//
// GameUI: the screen of every battle scene. `mask` covers the field while a story runs, `bgMask`
// backs the chest opening at the end, `treasureRoot` holds one chest counter per quality
// (`treasures`, indexed by quality). It also carries the player's reinforcement window (three squad
// cards on F1-F3 with the army flag), the leading character's controls (`playerOperater`) and the
// skill-item bar (`propView`). Developer tools, only while Left Shift is held: E opens the role
// editor with a random look, R puts the editor's last look on the leading character.
//
// PlayerOperater: joystick to the unit's steering every frame, the skill buttons' Clicked state to
// the controller's pressed-button flags (keys J attack, K jump, L and ; the two skills). Developer
// stat keys on release with Left Shift held: B max hp +100 and hp +100, H -100 and -100, X -99999999
// (the leader falls), V +99999999, N attack +100, J attack -100, M move speed +100, K move speed
// -100 only while it is above 100.
//
// PropView / PropItem: the skill items of the leading character, last item first; keys U, I, O, P
// cast items 0 to 3, the first pressed key of a frame only; an item's mask is filled 1 - CdPercent.
//
// Treasure: one chest counter. Increase(from) flies a copy of the chest widget from the world
// object's place on screen to the counter in 1 s (shrinking to 0.4); the count text follows when the
// flight lands, and `from` is destroyed (deferred, so the chest that called it finishes its frame).
// Decrease(n) lowers the count at once. Open() opens one chest: a copy rolls its rewards and plays
// its opening.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/BattleSeams.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvent.h"

namespace eng {
struct Sprite;
}
namespace eng::ui {
class Button;
class Image;
class Text;
class InputField;
}  // namespace eng::ui
namespace GameScripts::UI {
class Joystick;
class OperateButton;
class ProgressBar;
}  // namespace GameScripts::UI
namespace GameScripts::Game::GameUnit {
class RoleController;
class Role;
}  // namespace GameScripts::Game::GameUnit
namespace GameScripts::Game::RoleSkills {
class RoleSkillBase;
class PropController;
}  // namespace GameScripts::Game::RoleSkills

namespace GameScripts::UI::GameUIComp {

class ChestWidget;
class RoleGenerator;

class PlayerOperater : public eng::Component {
 public:
  eng::Ref<Joystick> joystick;
  std::vector<eng::Ref<OperateButton>> btnSkills;
  std::vector<eng::Key> skillKeys;  // one per button, the keyboard's way to hold it
  eng::Ref<Game::GameUnit::RoleController> roleController;

  // Binds the buttons to the unit's controller (relateRole) and shows them.
  void Bind(Game::GameUnit::RoleController* controller);
  void Start() override;
  void Update() override;
  // One developer stat key on a unit (the key's letter); false for a letter without a change.
  static bool ApplyDeveloperKey(Game::GameUnit::Role* role, eng::Key key);
};

class PropItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> icon;
  eng::Ref<eng::ui::Text> itemCount;
  eng::Ref<eng::ui::Button> button;
  eng::Ref<eng::ui::Image> mask;
  eng::Ref<Game::RoleSkills::RoleSkillBase> _skill;

  void Setup(Game::RoleSkills::RoleSkillBase* skill, std::function<void()> onClick);
  void Update() override;
};

class PropView : public eng::Component {
 public:
  eng::Ref<Game::RoleSkills::PropController> roleController;
  eng::Ref<eng::GameObject> rootNode;
  std::string itemTemplate = "propItemTemplate";
  std::vector<eng::Key> _keyCodes{eng::Key::U, eng::Key::I, eng::Key::O, eng::Key::P};

  void Bind(Game::RoleSkills::PropController* props);
  void OnSkillChanged(const std::vector<Game::RoleSkills::RoleSkillBase*>& skills);
  // The index cast by this frame's keys (the first pressed in key order), -1 for none.
  int PressedIndex() const;
  void Update() override;
  void OnDestroy() override;

 private:
  Game::RoleSkills::PropController* _bound = nullptr;
};

class Treasure : public Game::TreasureSlot {
 public:
  eng::Ref<ChestWidget> treasureItem;
  eng::Ref<eng::ui::Text> textCount;
  std::shared_ptr<eng::Sprite> openedSprite;
  int _displayCount = 0;
  eng::Ref<ChestWidget> _copyTreasure;
  eng::Ref<eng::GameObject> _flyTreasureItem;
  eng::Ref<eng::GameObject> assetRoot, aniRoot;  // handed to every copy
  int flightsRunning = 0;

  void Increase(eng::Transform* from) override;
  void Decrease(int n);
  eng::Task<bool> Open() override;
  void UpdateDisplayCount();

 private:
  ChestWidget* Copy(eng::GameObject* parent);
};

class RoleSetter;
class RoleDropper;

}  // namespace GameScripts::UI::GameUIComp

namespace GameScripts::UI {

class GameUI : public Game::BattleHud {
 public:
  eng::Ref<GameUIComp::PlayerOperater> playerOperater;
  eng::Ref<eng::ui::Button> btnRoleGenerate;
  eng::Ref<GameUIComp::RoleSetter> roleSetter;
  eng::Ref<GameUIComp::RoleDropper> roleDropper;
  eng::ui::UiEvent<> onArmyFlagFinished;
  // The player's reinforcement window: the squad cards and the army flag.
  eng::Ref<eng::GameObject> roleGeneratorRoot;
  std::vector<eng::Ref<GameUIComp::RoleGenerator>> roleGenerators;
  eng::Ref<ProgressBar> progressArmyFlag;
  eng::Ref<eng::ui::Text> textRemainGenerateaCount;
  eng::Ref<GameUIComp::PropView> propView;

  void OnCampChanged(int c);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Binds the leading character's controls and items to its controller.
  void BindPlayer(Game::GameUnit::RoleController* controller);
  void OnRoleEditorCharacterChanged(std::string json);

 private:
  int _generateListener = 0;
  bool _subscribed = false;
};

void RegisterGameUI();

}  // namespace GameScripts::UI
