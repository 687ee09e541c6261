// InitScene: entered after a saved game is in memory. It waits (testing every 100 ms) until the
// root object is ready, then by the player's story counter activates one opening story machine
// (0: initPlotFsm, 1: scene2, 2: scene4, 3: scene3, 4: scene4) or, for any other value, goes on to
// the camp. The story machines are inactive objects of this scene; the story module fills them
// through InitScene::storySetup when the scene is built.
#pragma once
#include <functional>

#include "engine/async/Task.h"
#include "foundation/scene/SceneBase.h"

namespace eng::ui {
class Button;
}

namespace GameScripts::Scene {

class InitScene : public SceneBase {
 public:
  eng::Ref<eng::ui::Button> btnJump;
  eng::Ref<eng::GameObject> initPlotFsm, scene1, scene2, scene3, scene4;

  // Set by the story module: puts the opening story machines on the five objects.
  static std::function<void(InitScene&)> storySetup;

  void Awake() override;
  // The object the routine activated (null while waiting, or when it went on to the camp).
  eng::GameObject* activated() const { return _activated.get(); }

 private:
  eng::Task<void> Opening();
  eng::Ref<eng::GameObject> _activated;
};

}  // namespace GameScripts::Scene
