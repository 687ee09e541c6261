// Stand-ins for the scenes whose own modules are not built yet. Each shows its name and the
// argument it was given, and has a button back to the title menu. To build the real scene, delete
// its entry here and register the scene under the same name in its own module.
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

namespace GameScripts::Scene {
namespace {
using namespace eng::ui;

class PlaceholderScene : public SceneBase {
 public:
  std::string music;  // played in a loop by OnInit, as the real scene does
  eng::Ref<Text> argText;
  void OnInit() override {
    SceneBase::OnInit();
    if (!music.empty())
      if (auto* g = GlobalScript::Instance())
        if (auto* sm = g->soundManager.get()) sm->PlayMusic(music, true);
  }
  void OnInited(const std::any& arg) override {
    std::string shown = "已收到";
    if (auto* s = std::any_cast<std::string>(&arg)) shown = *s;
    if (auto* t = argText.get()) t->text = "参数：" + shown;
  }
};

struct Entry {
  const char* name;
  const char* caption;
  const char* music;
};

const Entry kScenes[] = {
    {"LevelScene", "角色编辑测试", ""},
};

void Build(const Entry& e) {
  auto f = UI::Widgets::BuildSceneFrame(e.name, eng::Color::Rgb(46, 40, 34));
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<PlaceholderScene>();
  scene->sceneName = e.name;
  scene->music = e.music;
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  auto* title = CreateText("sceneName", f.content, e.name, 64, Skin::TextLight, eng::TextAlign::MiddleCenter,
                           {1200, 100});
  Place(title, Anchor::Center, {0, 140});
  auto* caption = CreateText("caption", f.content, std::string(e.caption) + "（建设中）", 40, Skin::Gold,
                             eng::TextAlign::MiddleCenter, {1200, 70});
  Place(caption, Anchor::Center, {0, 50});
  auto* arg = CreateText("argument", f.content, "", 32, Skin::TextLight, eng::TextAlign::MiddleCenter, {1200, 60});
  Place(arg, Anchor::Center, {0, -20});
  scene->argText = eng::Ref<Text>(arg);
  auto* back = CreateButton("btnBack", f.content, "返回标题", {320, 88});
  Place(back, Anchor::Center, {0, -160});
  back->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("back to the title menu"); });
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterPlaceholderScenes() {
  for (auto& e : kScenes) eng::SceneManager::Register(e.name, [&e] { Build(e); });
}
}  // namespace GameScripts::Scene
