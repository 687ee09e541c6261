// SceneBase: the one scene component of every scene. It holds the scene's screen manager and its
// main references, and the two virtual steps the scene manager drives: OnInit (first call only:
// initialises the screen manager) and OnDeinit (stops the music, releases unreferenced assets).
// Scenes that take an argument (level battle, adventure run, story scene) override OnInited.
#pragma once
#include <any>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class Camera;
}

namespace GameScripts::Managers {
class UIManager;
}

namespace GameScripts::Scene {

class SceneBase : public eng::Component {
 public:
  // Editor-set references; scenes without such a thing leave them empty.
  eng::Ref<Managers::UIManager> uiManager;
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::Component> player;          // the player's unit controller (battle scenes)
  eng::Ref<eng::GameObject> characterEditor;
  eng::Ref<eng::Component> joystick;        // windows and full screens switch it off while open

  virtual void OnDeinit();
  virtual void OnInit();
  // The argument of the scenes that take one; the others ignore it.
  virtual void OnInited(const std::any& arg) {}

  // The scene name this component is loaded by ("MenuScene", "LoadingScene"...).
  std::string sceneName;
  bool inited() const { return _inited; }

 private:
  bool _inited = false;
};

}  // namespace GameScripts::Scene
