// BuffViewer: the row of buff icons and the aura above a unit, redrawn on onBuffChanged.
// One icon per view entry (attack, maximum hp, move speed) with a down arrow for a value below 1
// and an up arrow otherwise; the aura is the poison effect when any buff poisons, else the heal
// effect when any heals, else none. An aura already shown stays as it is (heal then poison keeps
// the heal aura); with no aura wanted it goes back to the pool.
#pragma once
#include <memory>
#include <vector>

#include "battle/buff/BuffManager.h"
#include "engine/render/Texture.h"

namespace eng {
class SpriteRenderer;
}
namespace GameScripts {
class SpriteHorLayout;
}
namespace GameScripts::UI {
class AlterSpriteRenderer;
}  // namespace GameScripts

namespace GameScripts::Game::Buff {

class BuffComp : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> ren;
  eng::Ref<UI::AlterSpriteRenderer> arrow;
};

class BuffViewer : public eng::Component {
 public:
  eng::Ref<BuffManager> buffManager;
  eng::Ref<SpriteHorLayout> layout;
  std::vector<std::shared_ptr<eng::Sprite>> buffIcons;  // by BuffViewType
  std::vector<std::shared_ptr<eng::Sprite>> arrows;     // 0 up, 1 down
  eng::Ref<eng::GameObject> attachRoot;
  eng::Ref<eng::GameObject> attach;
  std::string attachTemplate;  // the pool template of the current aura

  void Start() override;
  void OnDestroy() override;
  void OnBuffChanged(const std::vector<BuffViewData>& views, int attachType, int hpRecover);
  // The aura template wanted for the OR of the aura flags ("" for none).
  static std::string WantedAura(int attachType);
  static bool ArrowDown(int value) { return value < 1; }

 private:
  eng::GameObject* MakeIcon(const BuffViewData& v);
};

// Adds the BuffManager and the BuffViewer (its icon row `viewerHeight` above the unit's feet) to a
// unit object. The row clears the hit-point bar and the name over the head (see UnitTemplates.cpp).
BuffManager* BuildBuffParts(eng::GameObject* unit, float viewerHeight = 2.55f);

}  // namespace GameScripts::Game::Buff
