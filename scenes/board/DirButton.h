// DirButton: one of the on-board direction buttons under the board camera ("DirBtns"). A click on
// its world collider button raises onClick with its direction.
#pragma once
#include "engine/ui/UiEvent.h"
#include "foundation/components/Collider2dButton.h"
#include "scenes/board/GameTilemap.h"

namespace GameScripts::Game::Map {

class DirButton : public eng::Component {
 public:
  GameTilemap::Direction direction = GameTilemap::Direction::Up;
  eng::Ref<Collider2dButton> button;
  eng::ui::UiEvent<GameTilemap::Direction> onClick;

  void Awake() override {
    if (auto* b = button.get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
  }
  void OnDestroy() override {
    if (auto* b = button.get()) b->onClick.RemoveListener(listener_);
  }
  void OnClick() { onClick.Invoke(direction); }

 private:
  int listener_ = -1;
};

}  // namespace GameScripts::Game::Map
