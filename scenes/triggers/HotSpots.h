// World hot spots and doors of the walkable scenes (the camp, the adventure maps).
//
// All spots but the level door find the player by an overlap query of their own collider against the
// "HitBox" layer (the layer's shared filter) into one static result list per class, so nothing is
// allocated per frame. The spots worked by key or tap show their tip object while occupied.
//
//   UITriggers      scene spots (sceneDatas, first) and screen spots (datas): on the trigger key's
//                   release, or a tap on the spot's Collider2dButton not over a widget, they change
//                   the scene or open the screen. Only the first occupied entry is handled in a
//                   frame; with none, the screen manager's interact button is hidden. A screen the
//                   build lacks gives the notice "此功能尚未开放，敬请期待".
//   LevelTrigger    opens "LevelUI" for its level (with its close button).
//   PlotShowTrigger opens "PlotShowUI" with [content, LoadLevel]; LoadLevel opens "LevelUI" without
//                   the close button. Nothing happens while the story page is open.
//   LevelDoor       starts the stored current target level at once, for a collider tagged "Player"
//                   only, and only once until the scene switches.
//   AdventureDoor   calls its callback once per Setup when a "Player" collider overlaps it.
#pragma once
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/ui/UiEvent.h"

namespace eng {
class Collider2D;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

namespace GameScripts {
class Collider2dButton;
class SceneTrigger;
}  // namespace GameScripts

namespace GameScripts::Game {

// The notice of a spot whose screen this build does not have.
inline constexpr const char* kNotOpenYet = "此功能尚未开放，敬请期待";

// Whether a collider overlaps anything on the hit-box layer (into `results`).
bool Occupied(const eng::Collider2D* co, std::vector<eng::Collider2D*>& results);
// Whether the key was released this frame (Key::None never is).
bool TriggerReleased(const SceneTrigger* trigger);
// Opens a screen by name on the current scene, or the notice when the build has no such screen.
void OpenScreen(const std::string& uiName);
// Whether the collider belongs to the player: its object or one of its parents is tagged "Player".
bool IsPlayerCollider(const eng::Collider2D* c);

struct SceneTriggerData {
  std::string sceneName;
  eng::Ref<eng::Collider2D> co;
  eng::Ref<eng::SpriteRenderer> targetRen;
  eng::Ref<eng::GameObject> tipsNode;
  eng::Ref<SceneTrigger> trigger;
};

struct UITriggerData {
  std::string uiName;
  eng::Ref<eng::Collider2D> co;
  eng::Ref<eng::SpriteRenderer> targetRen;
  eng::Ref<eng::GameObject> tipsNode;
  eng::Ref<SceneTrigger> trigger;
};

class UITriggers : public eng::Component {
 public:
  std::vector<SceneTriggerData> sceneDatas;
  std::vector<UITriggerData> datas;
  static std::vector<eng::Collider2D*> Results;

  // True when a widget lies under the screen position (window pixels).
  static bool IsPointerOverInterface(eng::Vec2 screenPosition);
  void Start() override;
  void Update() override;

 private:
  bool wired_ = false;
};

// The battle preparation's argument for a level spot (a LevelItemInfo in a std::any): the row's id,
// name and intro as stored, no icon, random enemies unless a tutorial level, the lineup rolled by the
// run screens, and the spot's fixed indexes. Empty when the level or the lineup roll is missing.
std::optional<std::any> LevelSpotArg(const std::string& level, const std::vector<int>& constIndexes);

class LevelTrigger : public eng::Component {
 public:
  eng::Ref<eng::Collider2D> co;
  eng::Ref<eng::GameObject> tipsNode;
  std::string level;
  std::vector<int> constIndexes;
  eng::Ref<SceneTrigger> trigger;
  static std::vector<eng::Collider2D*> Results;
  eng::ui::UiEvent<> onTrigger;

  void Update() override;
  // Opens "LevelUI" for the level (close button available).
  void Open();
};

class PlotShowTrigger : public eng::Component {
 public:
  eng::Ref<Collider2dButton> coBtn;
  eng::Ref<eng::Collider2D> co;
  eng::Ref<eng::GameObject> tipsNode;
  std::string level;
  std::vector<int> constIndexes;
  std::string content;
  eng::Ref<SceneTrigger> trigger;
  static std::vector<eng::Collider2D*> Results;
  eng::ui::UiEvent<> onTrigger;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnColliderClicked();
  void LoadLevel();

 private:
  int clickListener_ = -1;
};

// The level battle's argument (a GameSceneInitArg in a std::any) for the stored current target:
// its level row, the stored leading character, the generals on duty and the squads against the
// level's rolled lineup, no team orders, and the current story line's equipment of the level's drop
// types and qualities. Empty without a save, a target row or the lineup roll.
std::optional<std::any> CurrentTargetArg();

// Test seams of the door: what it builds and how it starts (empty: CurrentTargetArg and
// SceneMgr::ToGameScene).
struct LevelDoorSeams {
  static inline std::function<std::optional<std::any>()> currentTargetArg;
  static inline std::function<void(std::any)> start;
};

class LevelDoor : public eng::Component, public eng::PhysicsListener2D {
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool fired() const { return fired_; }

 private:
  bool fired_ = false;
};

class AdventureDoor : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> co;
  eng::Vec2 realSize{1, 1};
  static std::vector<eng::Collider2D*> Results;

  eng::Vec2 Size() const { return realSize; }
  // Puts the door at the local position, keeps the callback and enables the door.
  void Setup(eng::Vec3 pos, std::function<void()> onEnter);
  void Update() override;

 private:
  std::function<void()> _onEnter;
};

void RegisterHotSpots();

}  // namespace GameScripts::Game
