// TileScene: the scene of the strategy board (entered with SceneMgr::ToTileScene, which keeps the
// time scale). Its OnInit runs the base steps, then plays the music "格子地图" looped. The scene's
// objects (board, camera, fog, direction buttons, counters) are built in code by BuildTileScene;
// the piece template "gameTileObject" is registered with the scene.
#pragma once
#include "foundation/scene/SceneBase.h"

namespace GameScripts::Scene {

class TileScene : public SceneBase {
 public:
  void OnInit() override;
};

// Registers the scene "TileScene" and the piece template "gameTileObject".
void RegisterTileScene();

}  // namespace GameScripts::Scene
