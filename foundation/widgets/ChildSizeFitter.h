// ChildSizeFitter: keeps its own rect at the size of a content-size-fitted child plus `expandSize`
// (when created and whenever the child's size changes); with a layout group set it re-lays that
// group out vertically at once (off, arranged, own layout rebuilt, on again).
#pragma once
#include "engine/core/Object.h"

namespace eng::ui {
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
}  // namespace eng::ui

namespace GameScripts::UI {

class ChildSizeFitter : public eng::Component {
 public:
  eng::Ref<eng::ui::ContentSizeFitter> fittrer;
  eng::Vec2 expandSize;
  eng::Ref<eng::ui::LayoutGroup> layoutGroup;
  eng::Ref<eng::ui::RectTransform> _selfRectTrans, _rectTrans;

  void Start() override;
  void LateUpdate() override;
  void Refit();

 private:
  eng::Vec2 lastSize_{-1, -1};
};

}  // namespace GameScripts::UI
