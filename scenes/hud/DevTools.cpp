/*
 * Lets a developer edit a unit's look in a panel, keep it as json and drop units wearing it onto
 * the battlefield; a separate part gives a unit a buff by id. BuildRoleSetter wires the panel and
 * the dropper. Show puts a new look on the stage with the dropper off; OnClickGenerate then stores
 * that look, arms the dropper and hides the panel. The kept json lives twice, as a static in
 * RoleSetter and as a copy in the dropper, and Drop uses the copy.
 */
#include "scenes/hud/DevTools.h"

#include "battle/buff/BuffManager.h"
#include "battle/character/BaseCharacter.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/Role.h"
#include "battle/unit/UnitSeams.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"

namespace GameScripts::UI::GameUIComp {

using namespace eng::ui;

void RoleSetter::Awake() {
  if (auto* b = btnGenerate.get()) b->onClick.AddListener(this, [this] { OnClickGenerate(); });
}

void RoleSetter::Show(const std::string& json) {
  gameObject()->SetActive(true);
  auto* stage = target.get();
  if (stage) stage->SetActive(true);
  if (auto* old = operateRole.get()) eng::GameObject::Destroy(old);
  // Cleared before Create, because a failed Create returns early and OnClickGenerate must not
  // reach for the look that was just destroyed.
  operateRole = {};
  auto* look = Game::GameUnit::UnitLooks::Create(stage ? stage : gameObject(), false);
  if (!look) return;
  auto* go = look->gameObject();
  go->transform().localPosition = {0, -80, 0};
  go->transform().localScale = {120, 120, 1};
  if (json.empty()) look->RandomEquips();
  else look->FromJson(json);
  if (auto* d = roleDropper.get()) d->setEnabled(false);
  operateRole = go->ref();
}

void RoleSetter::OnClickGenerate() {
  if (auto* stage = target.get()) stage->SetActive(false);
  if (auto* d = roleDropper.get()) d->setEnabled(true);
  // With no look on the stage, roleJson keeps its last value and the dropper receives that one.
  if (auto* r = operateRole.get())
    if (auto* look = r->GetComponent<Game::Character::BaseCharacter>()) roleJson = look->ToJson();
  if (auto* d = roleDropper.get()) d->roleJson = roleJson;
  gameObject()->SetActive(false);
}

void RoleDropper::Drop() {
  auto* scene = Game::GameScene::instance;
  auto* cam = eng::Camera::main();
  if (!scene || !cam || roleJson.empty()) return;
  eng::Vec3 at = cam->ScreenToWorldPoint(eng::Input::mousePosition());
  auto* role = scene->CreateRole(Config::GameConfig::Instance().armyTemplate, _camp);
  if (!role) return;
  // Only x and y of the mouse point count; z is forced to 0. The look is applied before the
  // components and the object are switched on.
  role->gameObject()->transform().setPosition({at.x, at.y, 0});
  if (role->character) role->character->FromJson(roleJson);
  for (auto& c : role->gameObject()->components()) c->setEnabled(true);
  role->gameObject()->SetActive(true);
}

void RoleDropper::Update() {
  if (eng::Input::GetKey(eng::Key::LeftShift) && eng::Input::GetMouseButtonUp(0)) Drop();
}

void BuffAdder::Awake() {
  if (auto* b = btnSure.get())
    b->onClick.AddListener(this, [this] {
      auto* in = inputBuffId.get();
      auto* r = role.get();
      if (in && r && r->buffManager && !in->text().empty()) r->buffManager->AddBuff(in->text());
    });
}

RoleSetterParts BuildRoleSetter(eng::GameObject* parent) {
  auto win = CreateWindow("roleSetter", parent, "角色编辑", {620, 640});
  Place(win.root, Anchor::Center);
  auto* stage = CreateUiObject("target", win.body, {560, 420});
  Place(stage, Anchor::Top, {0, -10});
  auto* gen = CreateButton("btnGenerate", win.body, "生成", {220, 72});
  Place(gen, Anchor::Bottom, {0, 20});
  auto* setter = win.root->AddComponent<RoleSetter>();
  setter->btnGenerate = eng::Ref<Button>(gen);
  setter->target = stage->ref();
  // The dropper sits on the parent, not on the window, because OnClickGenerate hides the window at
  // the very moment it arms the dropper.
  auto* dropper = parent->AddComponent<RoleDropper>();
  dropper->setEnabled(false);
  setter->roleDropper = eng::Ref<RoleDropper>(dropper);
  win.root->SetActive(false);
  return {setter, dropper};
}

}  // namespace GameScripts::UI::GameUIComp
