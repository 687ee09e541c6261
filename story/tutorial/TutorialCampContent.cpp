// The tutorial camp's content: where the advisers stand and how they look, and the step rows of the
// two storage lessons. Every predicate is reachable with the rewards given:
//   equipment and training: the leader's weapon was taken off before the lesson and nobody wears a
//   cape, so a weapon and two capes can all be put on without anything coming back to storage
//   (CheckEquipEmpty); the 20 recruits of the next step are then trained into the squads on the
//   cards until none is left (CheckArmyCount).
//   selling and merging: the mode button to sell mode, every stored piece sold (CheckEquipEmpty,
//   one spare chopper at least), then two helmets double-tapped into one of the next quality, sure
//   during the lesson (CheckHasHighEquipLevel).
#include "battle/unit/Role.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "story/PlotActors.h"
#include "story/TalkBox.h"
#include "story/tutorial/TutorialCamp.h"

namespace GameScripts::Game::Plot {

using UI::StorageAbilityFlag;

namespace {

struct Step {
  const char* title;
  const char* content;
  const char* aniName;
  int coin, human;
  std::vector<Guide::RewardEquip> equips;
  const char* funcName;
  StorageAbilityFlag flag;
};

void AddSteps(eng::GameObject* sequence, const std::vector<Step>& steps) {
  for (auto& s : steps) {
    auto* g = sequence->AddComponent<Guide>();
    g->title = s.title;
    g->content = s.content;
    g->aniName = s.aniName;
    g->rewardCoin = s.coin;
    g->rewardHuman = s.human;
    g->rewardEquipInfos = s.equips;
    g->funcName = s.funcName;
    g->storageAbilityFlag = s.flag;
  }
}

const std::vector<Step>& EquipTrainSteps() {
  static const std::vector<Step> steps = {
      {"军需官", "主公，小的带来了几件家伙什：一把环首刀、两件粗布披风，先收进仓库！", "", 0, 0,
       {{"环首刀", "Melee1H", 0, 1}, {"粗布披风", "Cape", 0, 2}}, "CheckTrueFunc", StorageAbilityFlag::None},
      {"穿戴装备",
       "按住装备拖到卡片上就能穿戴：披风给弟兄们披上，环首刀给您自己配上。把仓库里的装备全部发下去吧！",
       "DragToArmy", 100, 20, {}, "CheckEquipEmpty", StorageAbilityFlag::Drag},
      {"训练军团", "我带来的20名部下已在营外候命！点击军团卡片上的【训练】，把新兵全部编进军团。", "TrainArmy",
       200, 0, {}, "CheckArmyCount", StorageAbilityFlag::Drag},
      {"军需官", "兵也练了，甲也穿了，像支队伍了！赏您200两银子买酒，再去跟其他人聊聊吧。", "", 0, 0, {},
       "CheckTrueFunc", StorageAbilityFlag::None},
  };
  return steps;
}

const std::vector<Step>& StorageSteps() {
  static const std::vector<Step> steps = {
      {"行商", "用不上的装备可以换钱。这把柴刀钝得切不动豆腐，小的先放进您的仓库。", "", 0, 0,
       {{"柴刀", "Melee1H", 0, 1}}, "CheckTrueFunc", StorageAbilityFlag::None},
      {"出售模式", "点击右上角的按钮，切换到【出售模式】。", "TapStatus", 0, 0, {}, "CheckStorageUIStatusIsSell",
       StorageAbilityFlag::StorageSellStatus},
      {"出售装备", "出售模式下点一下装备就卖掉一件。把仓库里的装备统统卖光！", "TapSell", 0, 0,
       {{"铁盔", "Helmet", 0, 2}}, "CheckEquipEmpty", StorageAbilityFlag::Sell},
      {"合成装备", "两件相同的装备可以合成更高品质的一件。快速双击仓库里的【铁盔】试试！", "DoubleTap", 0, 0, {},
       "CheckHasHighEquipLevel", StorageAbilityFlag::Compound},
      {"行商", "合成成功！品质越高属性越强。平时合成有失败的风险，这次小的替您打点好了，下不为例。", "", 0, 0, {},
       "CheckTrueFunc", StorageAbilityFlag::None},
  };
  return steps;
}

struct Adviser {
  const char* field;
  const char* look;
  float x;
};
const Adviser kAdvisers[4] = {{"brask", "looks/tutorial_brask.json", 9.5f},
                              {"corwen", "looks/tutorial_corwen.json", 14.5f},
                              {"dolmar", "looks/tutorial_dolmar.json", 19.5f},
                              {"evrin", "looks/tutorial_evrin.json", 24.5f}};

eng::GameObject* BuildAdviser(eng::GameObject* campsite, int i) {
  const auto& a = kAdvisers[i];
  ActorLook look;
  look.kind = ActorLook::Kind::Layered;
  if (auto text = eng::Assets::ReadText(a.look)) look.look = *text;
  else eng::Log::Warn(std::string("tutorial: the look ") + a.look + " is missing");
  look.name = a.field;
  look.index = i;
  auto* actor = CreateActor(look);
  if (!actor) return nullptr;
  actor->name = a.field;
  actor->SetParent(campsite, false);
  // On the camp's road, a little above the leader's line, so that walking along it meets them.
  eng::Vec3 at{a.x, 1.7f, 0};
  if (auto* post = campsite->transform().Find("advisers/adviserPost" + std::to_string(i)))
    at.x = post->localPosition.x;
  actor->transform().localPosition = at;
  actor->transform().localScale = {0.8f, 0.8f, 1};
  if (auto* box = ActorTalkBox(actor)) {
    box->FaceTo(FaceDirection::Left);
    box->gameObject()->SetActive(false);
  }
  return actor;
}

}  // namespace

GuideMap* BuildTutorialCamp(eng::GameObject* campsite, GameUnit::Role* player) {
  if (!campsite) return nullptr;
  if (auto* old = campsite->transform().Find("tutorial")) eng::GameObject::DestroyImmediate(old->gameObject());
  auto* root = eng::GameObject::Create("tutorial", campsite);
  auto* controller = root->AddComponent<GuideController>();
  auto* train = eng::GameObject::Create("equipTrainGuide", root);
  AddSteps(train, EquipTrainSteps());
  auto* store = eng::GameObject::Create("storgeGuide", root);
  AddSteps(store, StorageSteps());
  controller->equipTrainGuide = train->ref();
  controller->storgeGuide = store->ref();
  auto* map = root->AddComponent<GuideMap>();
  map->player = eng::Ref<GameUnit::Role>(player);
  map->guideController = eng::Ref<GuideController>(controller);
  map->playerInitPos = {2.0f, 1.4f, 0};
  map->moveEnterPosX = 6.0f;
  eng::Ref<eng::GameObject>* fields[4] = {&map->brask, &map->corwen, &map->dolmar, &map->evrin};
  for (int i = 0; i < 4; ++i)
    if (auto* a = BuildAdviser(campsite, i)) *fields[i] = a->ref();
  // The campsite's own hint says to go to the tent; the lessons come first.
  if (auto* hint = campsite->transform().Find("hint")) map->hides.push_back(hint->gameObject()->ref());
  return map;
}

}  // namespace GameScripts::Game::Plot
