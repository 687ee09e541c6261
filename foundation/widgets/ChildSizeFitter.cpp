/*
 * Sizes its own rect from a fitted child. Start resolves both rects and does the first fit;
 * LateUpdate then calls Refit only when the child's size differs from lastSize_.
 */
#include "foundation/widgets/ChildSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameScripts::UI {
using namespace eng::ui;

void ChildSizeFitter::Start() {
  _selfRectTrans = eng::Ref<RectTransform>(RT(gameObject()));
  if (auto* f = fittrer.get()) _rectTrans = eng::Ref<RectTransform>(RT(f->gameObject()));
  Refit();
}

void ChildSizeFitter::LateUpdate() {
  auto* rt = _rectTrans.get();
  if (rt && rt->size() != lastSize_) Refit();
}

void ChildSizeFitter::Refit() {
  auto* self = _selfRectTrans.get();
  auto* child = _rectTrans.get();
  if (!self || !child) return;
  // Fitting comes before the size is read. A child of (200, 40) with expandSize (20, 10) makes
  // this rect (220, 50).
  if (auto* f = fittrer.get()) f->Fit();
  lastSize_ = child->size();
  self->SetSize(lastSize_ + expandSize);
  if (auto* g = layoutGroup.get()) {
    g->setEnabled(false);
    g->Arrange();
    LayoutRebuilder::ForceRebuildLayoutImmediate(self);
    g->setEnabled(true);
  }
}

}  // namespace GameScripts::UI
