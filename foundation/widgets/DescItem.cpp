/*
 * Stores a description and shows it in a tip box tracked by one static reference, so DestroyBox
 * closes the tracked box whichever item opened it.
 */
#include "foundation/widgets/DescItem.h"

#include "engine/ui/RectTransform.h"
#include "foundation/widgets/TipBox.h"

namespace GameScripts::UI {

eng::Ref<TipBox> DescItem::tipBox;

void DescItem::Setup(const std::string& content, eng::GameObject* parent) {
  _content = content;
  _parent = parent ? parent->ref() : eng::Ref<eng::GameObject>();
}

bool DescItem::IsShowing() {
  auto* b = tipBox.get();
  // A box already marked for destruction no longer counts, even while its reference still
  // resolves.
  return b && !b->gameObject()->IsPendingDestroy();
}

void DescItem::Show() {
  auto* parent = _parent.get();
  if (!parent) parent = gameObject();
  if (auto* box = TipBox::ShowTipBox(_content, eng::ui::RT(gameObject()), parent)) tipBox = eng::Ref<TipBox>(box);
}

void DescItem::DestroyBox() {
  if (auto* b = tipBox.get()) eng::GameObject::Destroy(b->gameObject());
  tipBox.reset();
}

}  // namespace GameScripts::UI
