#include "battle/scene/BattleStage.h"

#include <algorithm>

#include "battle/map/GameCamera.h"
#include "battle/map/MapController.h"
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"
#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::Game {

// The camp and the board order their own layers, so every battle sets this again as it is built.
void SetBattleSortingLayers() { eng::SortingLayers::Set({"Background", "Default", "Unit", "Front"}); }

BattleStage BuildBattleStage(GameScene* scene, eng::GameObject* sceneObject,
                             std::vector<eng::Ref<eng::GameObject>>& campRoots, const BattleStageOptions& options) {
  BattleStage stage;
  SetBattleSortingLayers();
  // The scene's screens (the heads-up display, the pages and windows shown over the fight) draw above
  // the units, their labels and their buff icons: a canvas on a lower layer loses to every unit.
  if (auto* ui = scene->uiManager.get())
    if (auto* canvas = ui->canvas.get()) {
      canvas->sortingLayerName = kScreensOverBattleLayer;
      canvas->sortingOrder = std::max(canvas->sortingOrder, kScreensOverBattleOrder);
    }
  auto* gc = sceneObject->AddComponent<GameController>();
  gc->gamingDataManager = eng::Ref<GamingDataManager>(sceneObject->AddComponent<GamingDataManager>());
  for (int c = 0; c < options.camps; ++c) {
    auto* root = eng::GameObject::Create(options.campRootName + std::to_string(c));
    campRoots.push_back(root->ref());
    gc->campRoots.push_back(root->ref());
  }
  scene->deadBodyRoot = eng::GameObject::Create("deadBodyRoot")->ref();
  scene->dropRoot = eng::GameObject::Create("dropRoot")->ref();
  auto* mapGo = eng::GameObject::Create("mapController");
  auto* mc = mapGo->AddComponent<MapController>();
  mc->mapRoot = mapGo->ref();
  scene->gameController = eng::Ref<GameController>(gc);
  scene->mapController = eng::Ref<MapController>(mc);
  stage.controller = gc;
  stage.map = mc;

  auto* camGo = eng::Camera::main() ? eng::Camera::main()->gameObject() : eng::GameObject::Find("Main Camera");
  auto* cam = camGo ? camGo->GetComponent<eng::Camera>() : nullptr;
  if (!cam) return stage;
  cam->orthographicSize = 5.4f;
  camGo->transform().localPosition = {options.cameraX, 5.4f, -10};
  auto* gcam = camGo->AddComponent<GameCamera>();
  gcam->cam = eng::Ref<eng::Camera>(cam);
  gcam->smooth = 4;
  if (options.flash) {
    auto* flash = eng::GameObject::Create("flashSprite", camGo);
    auto* fsr = flash->AddComponent<eng::SpriteRenderer>();
    fsr->sprite = eng::Assets::LoadSprite("ui/mask.svg", 4);
    fsr->sortingOrder = 32000;
    fsr->color = eng::Color::Clear();
    flash->SetActive(false);
    gcam->flashSpriteRen = eng::Ref<eng::SpriteRenderer>(fsr);
  }
  scene->gameCamera = eng::Ref<GameCamera>(gcam);
  stage.camera = gcam;
  stage.mainCamera = cam;
  return stage;
}

}  // namespace GameScripts::Game
