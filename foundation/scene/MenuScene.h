// MenuScene: the title menu. Five buttons (new game, load game, chapters, sandbox, quit) and the
// login panel, which the menu enables in every frame in which the root object is ready and the
// panel is disabled. New game: a new save named by the clock, the kit's collections, LoadDatas,
// then the init scene; a failing step ends the action and the player stays on the menu.
#pragma once
#include "engine/async/Task.h"
#include "foundation/scene/SceneBase.h"

namespace eng::ui {
class Button;
}
namespace GameScripts::Channel {
class Login;
}

namespace GameScripts::Scene {

class MenuScene : public SceneBase {
 public:
  eng::Ref<eng::ui::Button> btnNewGame, btnChapter, btnSandbox, btnLoadGame, btnExit;
  eng::Ref<Channel::Login> login;

  void Awake() override;
  void OnInit() override;
  void Update() override;

  eng::Task<void> NewGame();
  bool newGameRunning() const { return _newGameRunning; }

 private:
  bool _newGameRunning = false;
};

}  // namespace GameScripts::Scene
