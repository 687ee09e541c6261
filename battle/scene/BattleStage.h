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

// The battle's sorting-layer order: the field below the units, the units, then what floats over
// them (effects, labels, buff icons, floating texts). Every battle scene sets it as it is built.
void SetBattleSortingLayers();

// What floats over the units sorts on the "Front" layer, in this order: skill effects and release
// objects, a world chest, the buff icons, then the units' own labels (names 22, signs 25, floating
// texts 30, hit numbers 45). On a lower layer they would hide behind every unit standing there.
inline constexpr const char* kOverUnitsLayer = "Front";
inline constexpr int kSkillEffectOrder = 10;
inline constexpr int kWorldChestOrder = 12;
inline constexpr int kBuffIconOrder = 20;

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
