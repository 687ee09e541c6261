// PropController: the player's skill items (at most ConstData.limitPropCount, 4), each a skill
// component with a number of uses, kept as child objects of the controller in collection order.
//
// AddUpgradeSkill (a skill-item pickup): with no item the pickup becomes an item of `defaultId`
// ("10006") with one use; otherwise the first item whose skill row names a next skill becomes that
// skill (10006 -> 10007 -> 10008), its uses unchanged; with none upgradable the pickup is spent.
// Cast(index) (keys U, I, O, P and the item icons): nothing for an index without item, within
// 2 s of game time of the last item cast, or while the item cools down; else one use is spent and
// the item cast; an item out of uses leaves the list and its own object is destroyed (the list and
// the children can differ, since items are appended only after their set-up); onSkillChanged
// follows every change.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/skill/SkillBase.h"
#include "engine/async/Task.h"

namespace GameScripts::Game::RoleSkills {

class PropController : public eng::Component {
 public:
  using ChangedFn = std::function<void(const std::vector<RoleSkillBase*>&)>;
  eng::Ref<GameUnit::RoleController> roleController;
  std::vector<eng::Ref<RoleSkillBase>> _skillList;
  std::vector<std::pair<const void*, ChangedFn>> onSkillChanged;  // (owner, handler)
  float _lastCastTime = 0;
  static constexpr float kCastGap = 2.f;

  RoleSkillBase* upGradeSkill() const { return _skillList.empty() ? nullptr : _skillList.front().get(); }
  std::vector<RoleSkillBase*> Items() const;

  eng::Task<void> AddUpgradeSkill(RoleSkillBase* templ, std::string deafultId);
  eng::Task<void> TryAddSkill(RoleSkillBase* templ, std::string skillId);
  eng::Task<void> Add(RoleSkillBase* templ, std::string skillId);
  void TryRemoveSkill(const std::string& skillId);
  // True when an item was cast.
  bool Cast(int index);

  void SubscribeChanged(const void* owner, ChangedFn fn) { onSkillChanged.emplace_back(owner, std::move(fn)); }
  void UnsubscribeChanged(const void* owner);
  void RaiseChanged();
  void Awake() override;
};

}  // namespace GameScripts::Game::RoleSkills
