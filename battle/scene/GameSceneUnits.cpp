// The battle context's work on units: the battle second, death counters, general creation, chest
// drops and pausing.
#include <cmath>

#include "battle/ai/Offense.h"
#include "battle/character/BaseCharacter.h"
#include "battle/map/MapController.h"
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/GameUnitBase.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitSeams.h"
#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/rules/PlayerRoot.h"
#include "data/tables/CharacterTable.h"
#include "data/tables/FeatureTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/PropertyController.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/tools/RandomTools.h"

namespace GameScripts::Game {

using GameUnit::RoleController;
using UI::Components::ArmyCharacterInfo;
using UI::Components::GeneralCharacterInfo;

namespace {
const GameData::ConstData& K() { return GameData::ConstData::Instance(); }

void PlayMusicOnce(const std::string& name) {
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayMusic(name, false);
}

GamingDataManager* Stats(GameScene* s) {
  auto* gc = s->gameController.get();
  return gc ? gc->gamingDataManager.get() : nullptr;
}

void Bump(Observerable<int>& c, int by = 1) { c = c.Value() + by; }
}  // namespace

void GameScene::OnGameSchedule(Observerable<int>* timer) {
  if (timer) Bump(*timer);
  if (auto* root = deadBodyRoot.get()) {
    auto bodies = root->children();  // the destructions take effect after the walk
    for (auto& b : bodies) {
      auto* role = b->GetComponent<Role>();
      if (!role || !role->canDead) continue;
      // Only the player's own leading unit ends the battle, not any general sharing its template.
      if (IsPlayersOwnUnit(role)) {
        PlayMusicOnce(K().audio_defeat);
        Unsubscribe();
        GameOver(false, false);
        return;
      }
      eng::GameObject::Destroy(b.get());
    }
  }
  if (CheckVictory()) {
    PlayMusicOnce(K().audio_victory);
    Unsubscribe();
    GameOver(true, true);
  }
}

bool GameScene::IsPlayersOwnUnit(Role* role) const {
  if (!role || !role->isPlayer || role->Camp() != 0) return false;
  if (role->IsMainRole()) return true;
  auto* own = player.get();
  return own && own->gameObject() == role->gameObject();
}

void GameScene::CountDeath(GamingDataManager& s, int camp, UI::Components::CharacterInfo* info, int medicine) {
  if (camp != 0) {
    Bump(s.beatEnemyCount);
    return;
  }
  if (!info) return;
  if (auto* army = dynamic_cast<ArmyCharacterInfo*>(info)) {
    Bump(s.deadArmyCount);
    if (Tools::RandomTools::RandomThousandBool(medicine + K().defaultMedicineProb)) {
      Bump(s.savedArmyCount);
      army->ArmySavedCount(army->ArmySavedCount() + 1);
    }
  } else if (dynamic_cast<GeneralCharacterInfo*>(info)) {
    Bump(s.deadGeneralCount);
  }
}

void GameScene::OnRoleDead(Role* role) {
  auto* s = Stats(this);
  if (!role || !s) return;
  int medicine = 0;
  if (auto* root = GameData::PlayerRoot::Get())
    if (root->storageDataManager)
      if (auto* m = root->storageDataManager->Medicine()) medicine = m->value();
  CountDeath(*s, role->Camp(), role->CharacterInfo().get(), medicine);
}

std::vector<GameUnit::GameUnitBase*> GameScene::_agents() const {
  std::vector<GameUnit::GameUnitBase*> out;
  for (auto* root : campRoots()) {
    if (!root) continue;
    for (auto& ch : root->children()) {
      if (!ch->activeInHierarchy()) continue;
      auto v = ch->GetComponentsInChildren<GameUnit::GameUnitBase>();
      out.insert(out.end(), v.begin(), v.end());
    }
  }
  return out;
}

void GameScene::PauseAi() {
  OnPause();
  for (auto* a : _agents()) a->Pause();
}

void GameScene::ResumeAi() {
  OnResume();
  for (auto* a : _agents()) a->Resume();
}

GameScene::Role* GameScene::CreateRole(const std::string& templateName, int camp) {
  auto roots = campRoots();
  if (camp < 0 || camp >= (int)roots.size() || !roots[(size_t)camp]) {
    eng::Log::Error("GameScene.CreateRole: no camp root " + std::to_string(camp));
    return nullptr;
  }
  auto* go = eng::Templates::Instantiate(templateName, roots[(size_t)camp]);
  if (!go) {
    eng::Log::Error("GameScene.CreateRole: unknown unit template '" + templateName + "'");
    return nullptr;
  }
  go->transform().localScale = {1, 1, 1};
  auto* role = go->GetComponent<Role>();
  if (!role) {
    eng::Log::Error("GameScene.CreateRole: template '" + templateName + "' has no unit");
    eng::GameObject::DestroyImmediate(go);
  }
  return role;
}

void GameScene::CreateGenerals(const std::vector<std::shared_ptr<GeneralCharacterInfo>>& infos,
                               const TeamSequence& order, const std::vector<eng::Vec2>& positions, int camp,
                               eng::BoxCollider2D* area) {
  for (size_t i = 0; i < order.generaIndexes.size(); ++i) {
    int v = order.generaIndexes[i];
    if (v == 2) continue;
    if (v < 0 || v >= (int)infos.size() || i >= positions.size() || !infos[(size_t)v]) continue;
    CreateGeneral(infos[(size_t)v], camp, area, positions[i]);
  }
}

GameScene::Role* GameScene::CreateGeneral(const std::shared_ptr<UI::Components::LeaderCharactereInfo>& info, int camp,
                                          eng::BoxCollider2D* area, eng::Vec2 pos) {
  if (!info) return nullptr;
  const auto& cfg = Config::GameConfig::Instance();
  bool skeletal = info->type == UI::Components::SaveCharacterType::SkeletalCharacter;
  // 1.
  Role* role = CreateRole(skeletal ? cfg.generalTemplate : cfg.playerTemplate, camp);
  if (!role) return nullptr;
  eng::GameObject* go = role->gameObject();
  // 2. An id never stored reads empty: it takes the default.
  auto* ctl = go->GetComponent<RoleController>();
  GameUnit::UnitSkills::Setup(ctl, info->skill2.empty() ? "10001" : info->skill2,
                              info->skill3.empty() ? "10002" : info->skill3);
  // 3.
  go->name = info->path;
  // 4.
  if (area)
    if (auto* off = go->GetComponentInChildren<GameUnit::RoleBehaviour::Offense>(true))
      off->enemyArea = eng::Ref<eng::BoxCollider2D>(area);
  // 5.
  if (role->character) {
    if (skeletal) {
      auto* row = AutoGenerated::CharacterTable::getline(info->path);
      role->character->FromJson(row ? row->path : info->path);
    } else {
      role->character->FromJson(info->path);
      go->transform().localScale = {1.5f, 1.5f, 1.5f};
    }
  }
  // 6.
  int side = camp == 0 ? 0 : 1;
  if (role->character)
    role->character->Face(side == 0 ? Character::FaceDirection::Right : Character::FaceDirection::Left);
  // 7.
  role->Init(info->Level(), info, false, 0, 0, side);
  // 8.
  if (info->featureDatas) {
    for (const auto& f : *info->featureDatas) {
      auto* row = AutoGenerated::FeatureTable::getline(f.id);
      if (!row || f.level < 0) continue;
      auto lv = (size_t)f.level;
      auto* bc = role->battleComp;
      if (lv < row->attack.size() && bc && bc->attackProp.attack)
        bc->attackProp.attack->Add(PropertyChangeType::FeatureIncrease, row->attack[lv]);
      if (lv < row->hp.size() && bc && bc->attackProp.maxHp)
        bc->attackProp.maxHp->Add(PropertyChangeType::FeatureIncrease, row->hp[lv]);
      if (lv < row->moveSpeed.size() && role->prop.moveSpeed)
        role->prop.moveSpeed->Add(PropertyChangeType::FeatureIncrease, row->moveSpeed[lv]);
      if (lv < row->attackSpeed.size() && role->prop.attackSpeed)
        role->prop.attackSpeed->Add(PropertyChangeType::FeatureIncrease, row->attackSpeed[lv]);
    }
  }
  // 9.
  go->SetActive(true);
  for (auto& c : go->components()) c->setEnabled(true);
  go->transform().setPosition({pos.x, pos.y, 0});
  // 10. The group of the battle context's own place, as the rule reads; AssignArea answers -1 for a
  // place outside every area and GetArea then answers the whole field.
  if (auto* mc = mapController.get()) {
    role->battleCol = mc->GetRowByPos(transform().position().xy());
    role->battleRow = mc->AssignArea(role->battleCol);
  }
  return role;
}

bool GameScene::DropTreasure(eng::Vec2 pos, int quality) {
  auto rows = dropEquips();
  std::vector<AutoGenerated::EquipTable::Line*> cands;
  for (auto* r : rows)
    if (r && (quality == -1 || r->quality == quality)) cands.push_back(r);
  // A chest without a row could never be collected and would hold the end of the battle for
  // ever: nothing drops then, and nothing is counted.
  if (cands.empty()) return false;
  auto* chest = eng::Templates::Instantiate(treasureTemplate, nullptr);
  if (!chest) return false;
  chest->transform().setPosition({pos.x, pos.y, 0});
  auto* row = cands[(size_t)eng::Random::Range(0, (int)cands.size())];
  chest->SendMessage("Setup", std::any(row));
  return true;
}

}  // namespace GameScripts::Game
