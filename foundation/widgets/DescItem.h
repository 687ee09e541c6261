// DescItem: an item that owns a description and opens the one shared tip box of the game.
// Show opens a box beside the item (it does not close an open box first: callers test IsShowing);
// Hide destroys the shared box whoever opened it; destroying any DescItem closes the open box.
// Pointer events reach it without any action: presses are handled by LongPressDesc or the card.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace GameScripts::UI {

class TipBox;

class DescItem : public eng::Component,
                 public eng::ui::IPointerEnterHandler,
                 public eng::ui::IPointerExitHandler,
                 public eng::ui::IPointerDownHandler,
                 public eng::ui::IPointerUpHandler {
 public:
  std::string _content;
  eng::Ref<eng::GameObject> _parent;
  // The one tip box open in the whole game, or none.
  static eng::Ref<TipBox> tipBox;

  void Setup(const std::string& content, eng::GameObject* parent);
  static bool IsShowing();
  void Show();
  void Hide() { DestroyBox(); }
  static void DestroyBox();

  void OnPointerEnter(eng::ui::PointerEventData&) override {}
  void OnPointerExit(eng::ui::PointerEventData&) override {}
  void OnPointerDown(eng::ui::PointerEventData&) override {}
  void OnPointerUp(eng::ui::PointerEventData&) override {}
  void OnDestroy() override { Hide(); }
};

}  // namespace GameScripts::UI
