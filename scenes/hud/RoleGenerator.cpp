/*
 * Sends the soldiers of one army squad onto the battlefield, from a button press or at a place the
 * caller gives. Setup binds the squad and must come first, since a drop without a record is
 * refused. The three Drop forms lead into one: the button's passes its own box, the box form draws
 * a point in it, and the point form creates and equips the unit. GeneratedCount only grows between
 * Setups and limits the sending, while RemainCount also falls as OnDead hears of deaths.
 */
#include "scenes/hud/RoleGenerator.h"

#include "battle/character/BaseCharacter.h"
#include "battle/map/MapController.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitSeams.h"
#include "data/ConstData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/EventBus.h"
#include "foundation/GameConfig.h"
#include "foundation/PropertyController.h"
#include "foundation/tools/ObjectTools.h"
#include "scenes/hud/HudSeams.h"

namespace GameScripts::UI::GameUIComp {

using Game::GameScene;
using Game::GameUnit::Role;

void RoleGenerator::OnEnable() {
  if (auto* t = textTips.get()) t->text = "点击增派援军";
}

void RoleGenerator::Setup(ArmyCharacterInfo* info) {
  CharacterInfo = info;
  GeneratedCount = 0;
  RemainCount = 0;
  // A record the caller already shares keeps its ownership. Otherwise this builds a shared_ptr
  // with an empty owner: it points at info but never deletes it, so the caller must keep the squad
  // alive as long as anything uses the record.
  if (record.get() != info) record = info ? std::shared_ptr<ArmyCharacterInfo>(std::shared_ptr<void>(), info) : nullptr;
  lookJson.clear();
  if (info) {
    if (info->type == Components::SaveCharacterType::EditorCharacterJson) {
      lookJson = info->path;
    } else if (auto text = Tools::ObjectTools::LoadText(info->path)) {
      lookJson = *text;
    } else {
      lookJson = info->path;  // a character-table id: the look resolves it
    }
  }
  // The card: the camp's army card when it is registered, else the plain one of this button.
  if (auto* old = cardTemplate.get(); old && HudSeams::makeArmyCard) eng::GameObject::Destroy(old);
  // Stays empty when no maker is registered or it answers null, which is what switches the plain
  // labels on below.
  cardTemplate = {};
  if (info && HudSeams::makeArmyCard && cardRoot)
    if (auto* card = HudSeams::makeArmyCard(cardRoot.get(), info, camp == 1 ? -1 : 1, camp))
      cardTemplate = card->ref();
  if (auto* t = textName.get()) t->text = info ? info->name : "";
  // The army card shows the squad's name and "{left}/30" itself: the plain labels would double them.
  for (auto* t : {textName.get(), textCount.get()})
    if (t) t->gameObject()->SetActive(!cardTemplate);
  RefreshCard();
  if (auto* b = button.get()) {
    // Without this a second Setup would leave two listeners, and one click would send two
    // soldiers.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] { Drop(); });
  }
}

std::string RoleGenerator::CountText() const {
  // With an ArmyCount of 12 and 5 sent this gives 7; the floor of 0 covers an ArmyCount that has
  // since dropped below the number sent.
  int left = CharacterInfo ? std::max(0, CharacterInfo->ArmyCount() - GeneratedCount) : 0;
  return std::to_string(left) + "/" + std::to_string(GameData::ConstData::Instance().maxTrainLevel);
}

void RoleGenerator::RefreshCard() {
  if (auto* t = textCount.get()) t->text = CountText();
}

bool RoleGenerator::Drop(eng::Vec3 pos, int face) {
  // 1.
  if (!CharacterInfo || GeneratedCount >= CharacterInfo->ArmyCount()) return false;
  auto* scene = GameScene::instance;
  if (!scene) return false;
  // 3.
  const std::string& templ = unitTemplate.empty() ? Config::GameConfig::Instance().armyTemplate : unitTemplate;
  Role* role = scene->CreateRole(templ, camp);
  // The counters move only after this point, so a failed creation costs the squad no soldier.
  if (!role) return false;
  // 2.
  ++GeneratedCount;
  ++RemainCount;
  auto* go = role->gameObject();
  go->layer = 9;
  go->name = CharacterInfo->name;
  go->transform().setPosition(pos);
  if (role->character) {
    role->character->FromJson(lookJson);
    role->character->Face(face < 0 ? Game::Character::FaceDirection::Left : Game::Character::FaceDirection::Right);
  }
  // 4. The group at the place in battleRow, then an area of it in battleCol, the sense the AI reads
  // (GetArea(battleCol, battleRow): area battleCol of group battleRow); a place outside every group
  // keeps area -1, which the map answers with the whole field.
  if (auto* mc = scene->mapController.get()) {
    role->battleRow = mc->GetRowByPos(pos.xy());
    role->battleCol = role->battleRow >= 0 ? mc->AssignArea(role->battleRow) : -1;
  }
  // 5.
  role->Init(CharacterInfo->Level(), record, false, 0, 0, camp);
  if (role->prop.moveSpeed) role->prop.moveSpeed->Add(PropertyChangeType::Attach, 300);
  // 6.
  for (auto& c : go->components()) c->setEnabled(true);
  Game::GameUnit::UnitSkills::Setup(go->GetComponent<Game::GameUnit::RoleController>(),
                                    CharacterInfo->skill2.empty() ? "10001" : CharacterInfo->skill2,
                                    CharacterInfo->skill3.empty() ? "10002" : CharacterInfo->skill3);
  if (auto* order = role->autoOrder) order->setEnabled(true);
  // Activated after the look, place, level and skills are set, so a template that starts inactive
  // wakes fully set up.
  go->SetActive(true);
  // 7.
  EventBus::Emit(EventBus::onRoleGenerated, camp);
  // The soldier can outlive the button, so the callback goes through a Ref and checks it before
  // use.
  auto self = eng::Ref<RoleGenerator>(this);
  role->onDead.Add(Handler<Role*>(this, "remain", [self](Role* r) {
    if (auto* g = self.get()) g->OnDead(r);
  }));
  if (auto* card = cardTemplate.get(); card && HudSeams::onSoldierSent) HudSeams::onSoldierSent(card);
  RefreshCard();
  onDroped.Invoke();
  return true;
}

bool RoleGenerator::Drop(eng::Rect area, int face) {
  float x = eng::Random::Range(area.x, area.x + area.w);
  float y = eng::Random::Range(area.y, area.y + area.h);
  return Drop(eng::Vec3{x, y, 0}, face);
}

void RoleGenerator::Drop() { Drop(bornArea, camp == 1 ? -1 : 1); }

void RoleGenerator::OnDead(Role* role) {
  --RemainCount;
  // The empty lambda is not there to run: the handler is found by its owner and the name "remain",
  // which must match the ones used in Drop.
  if (role) role->onDead.Remove(Handler<Role*>(this, "remain", [](Role*) {}));
}

}  // namespace GameScripts::UI::GameUIComp
