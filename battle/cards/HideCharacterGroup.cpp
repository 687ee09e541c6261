/*
 * Covers an enemy lane with two images and takes them away either at once or by a fade that the
 * caller can await. Show deactivates the covers, the two coroutines only bring their alpha to 0,
 * and Resume undoes both by reactivating the objects and restoring alpha. Create builds the images
 * and stores the references that the other methods work on.
 */
#include "battle/cards/HideCharacterGroup.h"

#include "engine/core/Assets.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "foundation/tools/TweenTools.h"

namespace GameScripts::UI::Cards {
using namespace eng::ui;

namespace {
void SetAlpha(Image* img, float a) {
  if (!img) return;
  img->color.a = a;
}
// An index outside the list gives null: with four sprites, -1 and 4 both do.
std::shared_ptr<eng::Sprite> Silhouette(const std::vector<std::shared_ptr<eng::Sprite>>& sps, int type) {
  return type >= 0 && type < (int)sps.size() ? sps[(size_t)type] : nullptr;
}
}  // namespace

void HideCharacterGroup::Show(int attributeType) {
  if (auto* a = army.get()) a->gameObject()->SetActive(false);
  if (auto* g = general.get()) {
    g->gameObject()->SetActive(false);
    g->sprite = Silhouette(attributeSps, attributeType);
  }
}

eng::Task<bool> HideCharacterGroup::ShowArmy(float duration) {
  auto* a = army.get();
  // A missing cover counts as a finished fade, so the awaiting caller carries on.
  if (!a) co_return true;
  co_return co_await Tools::TweenTools::DoAction(eng::DoFade(a, 0.f, duration));
}

eng::Task<bool> HideCharacterGroup::ShowGeneral(int attributeType, float duration) {
  auto* g = general.get();
  if (!g) co_return true;
  // The image may be destroyed while the coroutine is suspended, so it is looked up again through
  // this reference after the fade.
  auto ref = eng::Ref<Image>(g);
  co_await Tools::TweenTools::DoAction(eng::DoFade(g, 0.f, duration));
  if (auto* img = ref.get()) img->sprite = Silhouette(attributeSps, attributeType);
  co_return true;
}

void HideCharacterGroup::Resume() {
  for (auto* img : {general.get(), army.get()}) {
    if (!img) continue;
    img->gameObject()->SetActive(true);
    // Activation alone would not bring back a faded cover, whose alpha is still 0.
    SetAlpha(img, 1.f);
  }
}

std::vector<std::shared_ptr<eng::Sprite>> HideCharacterGroup::Silhouettes() {
  std::vector<std::shared_ptr<eng::Sprite>> sps;
  for (int i = 0; i < 4; ++i) sps.push_back(eng::Assets::LoadSprite("ui/cards/silhouette_" + std::to_string(i) + ".svg", 100));
  return sps;
}

HideCharacterGroup* HideCharacterGroup::Create(eng::GameObject* parent, eng::Vec2 size) {
  auto* go = CreateUiObject("hideCharacterGroup", parent, size);
  auto* group = go->AddComponent<HideCharacterGroup>();
  group->attributeSps = Silhouettes();
  // The widths leave a 2% gap between the covers: a 500 wide group gets 200 on the left and 290 on
  // the right.
  auto* gen = CreateImage("general", go, eng::Assets::LoadSprite("ui/cards/cover_general.svg", 100), {size.x * 0.4f, size.y});
  Place(gen, Anchor::Left, {0, 0});
  auto* mask = CreateImage("generalMask", gen->gameObject(), nullptr, {size.x * 0.4f, size.y}, eng::Color::Clear());
  mask->raycastTarget = false;
  auto* arm = CreateImage("army", go, eng::Assets::LoadSprite("ui/cards/cover_army.svg", 100), {size.x * 0.58f, size.y});
  Place(arm, Anchor::Right, {0, 0});
  group->general = eng::Ref<Image>(gen);
  group->generalMask = eng::Ref<Graphic>(mask);
  group->army = eng::Ref<Image>(arm);
  return group;
}

}  // namespace GameScripts::UI::Cards
