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
    {"MainScene", "主城", "主城"},
    {"LevelScene", "角色编辑测试", ""},
    {"GuideGameScene", "新手教学战斗", ""},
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
  if (std::string(e.name) == "MainScene") {
    // The camp's ways out until the camp itself is built: the strategy board and the talent book.
    auto* board = CreateButton("btnTileScene", f.content, "格子地图", {320, 88});
    Place(board, Anchor::Center, {-340, -160});
    board->onClick.AddListener([] { Managers::SceneMgr::ToTileScene().Forget("camp to the board"); });
    auto* talents = CreateButton("btnTalentUI", f.content, "天赋", {320, 88});
    Place(talents, Anchor::Center, {340, -160});
    auto* ui = f.ui;
    talents->onClick.AddListener([ui] { ui->LoadUI("TalentUI"); });
    // The camp's management windows, opened by name as the camp's hot spots will.
    struct Spot {
      const char* ui;
      const char* caption;
    };
    static const Spot kSpots[] = {{"TrainUI", "特训"},    {"GeneralUI", "武将"},  {"ShopUI", "商店"},
                                  {"TaskUI", "任务"},     {"TrendUI", "大势"},    {"HistoryUI", "史书"},
                                  {"RoundUI", "回合"},     {"SelectLevelUI", "舆图"}, {"StorageUI", "仓库"}};
    auto* strip = CreateUiObject("campScreens", f.content, {1800, 90});
    Place(strip, Anchor::Bottom, {0, 60});
    AddHorizontalLayout(strip, 16, {}, eng::TextAlign::MiddleCenter);
    for (auto& spot : kSpots) {
      auto* b = CreateButton(std::string("btn") + spot.ui, strip, spot.caption, {190, 80}, ButtonStyle::Secondary);
      std::string name = spot.ui;
      b->onClick.AddListener([ui, name] { ui->LoadUI(name); });
    }
  }
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterPlaceholderScenes() {
  for (auto& e : kScenes) eng::SceneManager::Register(e.name, [&e] { Build(e); });
}
}  // namespace GameScripts::Scene
