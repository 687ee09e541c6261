// What every battle scene builds around its battle context: the controller with its statistics on
// the scene object, the camp roots, the body and drop roots, the map controller, and the game camera
// on the main camera (optionally with its flash sprite); it also sets the battle's sorting-layer order. The scene's own fields are filled here; the
// scene keeps whatever else it builds.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace GameScripts::Game {

class GameScene;
class GameController;
class GameCamera;
class MapController;

// Where the scene's canvas sorts in a battle: above the "Unit" layer and above the labels and buff
// icons (order 30000) that float over the units. The scene's uiManager is set before the stage is built.
inline constexpr const char* kScreensOverBattleLayer = "Front";
inline constexpr int kScreensOverBattleOrder = 31000;

struct BattleStage {
  GameController* controller = nullptr;
  MapController* map = nullptr;
  GameCamera* camera = nullptr;     // null when the scene has no main camera
  eng::Camera* mainCamera = nullptr;
};

struct BattleStageOptions {
  int camps = 2;
  std::string campRootName = "camp";  // the roots are named campRootName + index
  float cameraX = 0;                  // where the camera starts (y 5.4, size 5.4)
  bool flash = true;                  // the camera's flash sprite
};

// Camp roots go into `campRoots` (the scene's own list) and the controller's list.
BattleStage BuildBattleStage(GameScene* scene, eng::GameObject* sceneObject,
                             std::vector<eng::Ref<eng::GameObject>>& campRoots, const BattleStageOptions& options);

}  // namespace GameScripts::Game
