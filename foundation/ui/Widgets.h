// The frame of the game's scenes (title menu, loading, init, camp, battles...): a camera,
// a root canvas "Canvas" with the screen root "uiRoot" and "frontLayer" (rising tips, above the
// screens) and the scene object carrying the screen manager wired to them.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace GameScripts::Managers {
class UIManager;
}

namespace GameScripts::UI::Widgets {

struct SceneFrame {
  eng::GameObject* sceneObject = nullptr;  // add the scene component here
  Managers::UIManager* ui = nullptr;
  eng::GameObject* canvas = nullptr;
  // The scene's own content, drawn below the screens.
  eng::GameObject* content = nullptr;
};

SceneFrame BuildSceneFrame(const std::string& sceneObjectName, eng::Color background);

}  // namespace GameScripts::UI::Widgets
