// LevelScene: the role-editor test scene (see GuideGameScene.h). A button opens the role editor with
// a random look; a look announced by the character editor is shown in it.
#include <string>

#include "data/managers/GameData.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/EventBus.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "scenes/hud/DevTools.h"

namespace GameScripts::Game {

using namespace eng::ui;

// Scene for trying out character looks. Start runs OnInit, which refreshes the stored generals,
// then connects two sources to one RoleSetter: the button, and the event carrying a look as JSON.
// OnDestroy takes the event handler off again. BuildLevelScene fills the references while the
// scene object is inactive, because Start reads them.
class LevelScene : public Scene::SceneBase {
 public:
  eng::Ref<UI::GameUIComp::RoleSetter> roleSetter;
  eng::Ref<Button> characterEditorBtn;

  void OnInit() override {
    SceneBase::OnInit();
    // Without player data or storage there is nothing to refresh, and the scene opens all the
    // same.
    if (auto* root = GameData::PlayerRoot::Get())
      if (auto& s = root->storageDataManager) s->generalData().Refresh();
  }
  void Start() override {
    OnInit();
    if (auto* b = characterEditorBtn.get()) b->onClick.AddListener(this, [this] { OpenCharacterEditor(); });
    EventBus::On(EventBus::onRoleEditorCharacterChanged,
                 Handler<std::string>(this, &LevelScene::OnRoleEditorCharacterChanged));
  }
  void OnDestroy() override {
    // Off is given the same object and method as On in Start. If the two differed, the bus could
    // keep a handler to a destroyed scene.
    EventBus::Off(EventBus::onRoleEditorCharacterChanged,
                  Handler<std::string>(this, &LevelScene::OnRoleEditorCharacterChanged));
  }
  void OpenCharacterEditor() {
    if (auto* r = roleSetter.get()) r->Show("");
  }
  void OnRoleEditorCharacterChanged(std::string json) {
    if (auto* r = roleSetter.get()) r->Show(json);
  }
};

namespace {

void BuildLevelScene() {
  auto f = UI::Widgets::BuildSceneFrame("LevelScene", eng::Color::Rgb(46, 40, 34));
  // Inactive until the last line, so that Start finds the button set; with an empty reference it
  // would skip the listener without a message.
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<LevelScene>();
  scene->sceneName = "LevelScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  auto* title = CreateText("sceneName", f.content, "角色编辑测试", 56, Skin::TextLight, eng::TextAlign::MiddleCenter,
                           {1200, 90});
  Place(title, Anchor::Top, {0, -40});
  auto* open = CreateButton("characterEditorBtn", f.content, "随机形象", {300, 84});
  Place(open, Anchor::BottomLeft, {60, 40});
  scene->characterEditorBtn = eng::Ref<Button>(open);
  auto* back = CreateButton("btnBack", f.content, "返回标题", {300, 84}, ButtonStyle::Secondary);
  Place(back, Anchor::BottomRight, {-60, 40});
  back->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("role editor to the title"); });
  auto parts = UI::GameUIComp::BuildRoleSetter(f.content);
  scene->roleSetter = eng::Ref<UI::GameUIComp::RoleSetter>(parts.setter);
  // The character editor the developer panel opens: a custom character loaded there is shown here.
  if (auto* ed = eng::Templates::Instantiate("CharacterEditor", f.ui->uiRoot.get())) {
    // The editor begins hidden. If the template yields no object, `characterEditor` stays unset
    // and the rest of the scene still works.
    ed->SetActive(false);
    scene->characterEditor = ed->ref();
  }
  f.sceneObject->SetActive(true);
}

}  // namespace

// Stores the builder only; the objects are made when the scene is loaded.
void RegisterLevelScene() { eng::SceneManager::Register("LevelScene", BuildLevelScene); }

}  // namespace GameScripts::Game
