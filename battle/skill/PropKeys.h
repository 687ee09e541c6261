// PropKeys: a stand-in for the heads-up skill-item view in test scenes and the battle sandbox:
// keys U, I, O, P cast items 0 to 3 of the player's item controller (found on the scene's player
// unit when not set), and a row of item icons follows the list (last item first, as the heads-up
// view draws it). The real item view belongs to the battle's heads-up screen.
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace GameScripts::Game::RoleSkills {

class PropController;

class PropKeys : public eng::Component {
 public:
  eng::Ref<PropController> props;
  eng::Vec3 iconOffset{0, 3.1f, 0};  // above the unit, clear of its buff row and floating text

  void Update() override;
  void OnDestroy() override;

 private:
  void Rebuild();
  PropController* Bound();
  eng::Ref<eng::GameObject> row_;
  PropController* subscribed_ = nullptr;
};

}  // namespace GameScripts::Game::RoleSkills
