/*
 * Puts the chosen list entry on each switcher's target. AlterBase stores the index, checks it
 * against Count() and passes the result as `inRange`, so an Apply may read its list only when that
 * flag is true. A missing target is skipped, yet the index is still kept.
 */
#include "foundation/widgets/AlterSwitchers.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameScripts::UI {

void AlterImage::Random() { Index(eng::Random::Range(0, Count())); }

void AlterImage::Apply(bool inRange) {
  if (auto* im = image.get()) im->sprite = inRange ? sprites[_index] : nullptr;
}

void AlterText::Apply(bool inRange) {
  if (auto* t = text.get()) t->text = inRange ? contents[_index] : std::string();
}

void AlterSpriteRenderer::Apply(bool inRange) {
  if (auto* r = image.get()) r->sprite = inRange ? sprites[_index] : nullptr;
}

void AlterSpriteColor::Apply(bool inRange) {
  if (auto* r = spriteRen.get()) r->color = inRange ? colors[_index] : eng::Color::White();
}

void AlterGameObject::ChangeByName(const std::string& name) {
  for (int i = 0; i < Count(); ++i)
    if (auto* go = gameObjects[i].get(); go && go->name == name) {
      Index(i);
      return;
    }
}

void AlterGameObject::Apply(bool inRange) {
  // One pass both shows and hides, so the previously shown object needs no tracking.
  for (int i = 0; i < Count(); ++i)
    if (auto* go = gameObjects[i].get()) go->SetActive(inRange && i == _index);
}

}  // namespace GameScripts::UI
