// The narrow interfaces through which the battle core reaches the battle scenes' own parts (the
// heads-up screen "GameUI" with its chest row, and the squads' reinforcement generators). The
// battle scenes' module implements them; the battle core never includes that module.
//
// BattleHud: the members of "GameUI" the battle reads: `mask` (hidden by EndPlot), `bgMask` (shown
// while chests are opened), `treasureRoot` (the chest row, scaled and moved for the opening) and the
// chest slots `treasures`, indexed by chest quality.
// TreasureSlot: one heads-up chest slot: RealCount (chests held), Increase(from) (a world chest
// flies in; `from` is destroyed at once), Open() (one chest out, rewards rolled and shown; true
// when seen).
// RoleGeneratorBase: one squad's reinforcement generator (keys, counts, record, drop event, Drop).
#pragma once
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvent.h"
#include "foundation/ui/UIBase.h"

namespace GameScripts::UI::Components {
class ArmyCharacterInfo;
}

namespace GameScripts::Game {

class TreasureSlot : public eng::Component {
 public:
  int RealCount = 0;
  virtual void Increase(eng::Transform* from) = 0;
  virtual eng::Task<bool> Open() = 0;
};

class BattleHud : public UI::UIBase {
 public:
  eng::Ref<eng::GameObject> mask;
  eng::Ref<eng::GameObject> bgMask;
  eng::Ref<eng::GameObject> treasureRoot;
  std::vector<eng::Ref<TreasureSlot>> treasures;
};

class RoleGeneratorBase : public eng::Component {
 public:
  using ArmyCharacterInfo = UI::Components::ArmyCharacterInfo;
  std::vector<eng::Key> keycodes;
  int GeneratedCount = 0;
  int RemainCount = 0;
  ArmyCharacterInfo* CharacterInfo = nullptr;
  eng::ui::UiEvent<> onDroped;

  // Exhausted: as many soldiers generated as the squad's army count.
  bool Exhausted() const;
  virtual void Setup(ArmyCharacterInfo* characterInfo) = 0;
  virtual bool Drop(eng::Vec3 pos, int face) = 0;
};

}  // namespace GameScripts::Game
