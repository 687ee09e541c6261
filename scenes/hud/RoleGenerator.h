// RoleGenerator: the reinforcement button of one army squad (held by its camp's CampController).
//
// Setup(info) binds it to a squad: counters to 0, the squad's look (the record's look JSON, or the
// text at its path for other look kinds), its card, and the button to Drop(). Drop(pos, face) sends
// one soldier unless as many as the squad's ArmyCount went out already: a unit of the army template
// in the camp, on layer 9, named after the squad, the squad's look, placed and facing; its group
// (battleCol) is the map group at its place and its area (battleRow) one drawn in that group; set up
// with the squad's level and record, move speed +300 as an attach bonus, skills "10001" / "10002"
// unless the record names others; then "onRoleGenerated" with the camp, its death watched
// (RemainCount -1), the card told, onDroped raised. The card shows "{0}/{1}": soldiers left to send
// and the training limit.
#pragma once
#include <memory>
#include <string>

#include "battle/scene/BattleSeams.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::UI::GameUIComp {

class RoleGenerator : public Game::RoleGeneratorBase {
 public:
  eng::Ref<eng::GameObject> cardTemplate;  // the squad card (the camp's army card when available)
  int camp = 0;
  eng::Rect bornArea{0, 0, 0, 0};  // world box of the button's drops
  eng::Ref<eng::ui::Button> button;
  eng::Ref<eng::ui::Text> textTips;
  eng::Ref<eng::ui::Text> textName, textCount;  // the plain card's labels
  eng::Ref<eng::GameObject> cardRoot;           // where the card goes
  std::shared_ptr<ArmyCharacterInfo> record;    // the squad record when the caller shares it
  std::string lookJson;
  std::string unitTemplate;                     // empty: the game configuration's army template

  void OnEnable() override;
  void Setup(ArmyCharacterInfo* info) override;
  bool Drop(eng::Vec3 pos, int face) override;
  bool Drop(eng::Rect area, int face);
  void Drop();
  void OnDead(Game::GameUnit::Role* role);
  // "{0}/{1}" of the card: soldiers left to send, the training limit.
  std::string CountText() const;
  void RefreshCard();
};

}  // namespace GameScripts::UI::GameUIComp
