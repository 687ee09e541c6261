/*
 * Polls four keys each frame and passes them to the item controller as item indexes, and draws the
 * controller's items as a row of icons. The controller is found on first use and subscribed to
 * once. From then on the row is rebuilt by the change notice, not by the frame update.
 */
#include "battle/skill/PropKeys.h"

#include "battle/skill/PropController.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

namespace GameScripts::Game::RoleSkills {

PropController* PropKeys::Bound() {
  if (!props) {
    for (auto* p : eng::GameObject::FindObjectsOfType<PropController>())
      if (p->gameObject()) {
        props = eng::Ref<PropController>(p);
        break;
      }
  }
  auto* p = props.get();
  // Bound runs every frame, so this comparison keeps the handler from being added again each time.
  if (p && p != subscribed_) {
    p->SubscribeChanged(this, [this](const std::vector<RoleSkillBase*>&) { Rebuild(); });
    subscribed_ = p;
  }
  return p;
}

void PropKeys::Update() {
  auto* p = Bound();
  if (!p) return;
  const eng::Key keys[] = {eng::Key::U, eng::Key::I, eng::Key::O, eng::Key::P};
  for (int i = 0; i < 4; ++i)
    if (eng::Input::GetKeyDown(keys[i])) p->Cast(i);
}

void PropKeys::OnDestroy() {
  // The handler captures `this`, so it must be gone before this component is.
  if (auto* p = props.get()) p->UnsubscribeChanged(this);
}

void PropKeys::Rebuild() {
  auto* p = props.get();
  if (!p) return;
  // The whole row is replaced on a change, so icons never have to be matched to items.
  if (auto* r = row_.get()) eng::GameObject::Destroy(r);
  auto* row = eng::GameObject::Create("propIcons", p->gameObject());
  row->transform().localPosition = iconOffset;
  row_ = row->ref();
  auto items = p->Items();
  int n = (int)items.size();
  // `i` walks the items backwards while `k` counts places from the left. With three items the x
  // offsets are -0.6, 0 and 0.6, and item 2 stands leftmost.
  for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
    auto* icon = eng::GameObject::Create("propIcon", row);
    icon->transform().localPosition = {(k - (n - 1) * 0.5f) * 0.6f, 0, 0};
    icon->transform().localScale = {0.5f, 0.5f, 1};
    auto* sr = icon->AddComponent<eng::SpriteRenderer>();
    sr->sprite = items[(size_t)i]->Icon();
    sr->sortingOrder = 30005;
  }
}

}  // namespace GameScripts::Game::RoleSkills
