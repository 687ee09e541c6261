#include "foundation/components/Collider2dButton.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "foundation/Layers.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts {

namespace {
constexpr uint32_t kDefaultRaycastLayers = ~(uint32_t)Layers::IGNORE_RAYCAST_MASK;

bool FrontLayerOpen() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  return ui && ui->HasFrontLayer();
}
}  // namespace

bool Collider2dButton::HitsMe(eng::Vec2 world, uint32_t mask) const {
  std::vector<eng::Collider2D*> hits;
  eng::Physics2D::OverlapPoint(world, eng::ContactFilter2D::ForMask(mask), hits);
  return !hits.empty() && hits.front()->gameObject() == gameObject();
}

void Collider2dButton::Update() {
  if (FrontLayerOpen()) return;
  eng::Camera* c = cam.get();
  if (!c) {
    auto* go = eng::GameObject::Find("Main Camera");
    c = go ? go->GetComponent<eng::Camera>() : nullptr;
  }
  if (!c) return;
  bool hit = false;
  if (eng::Input::GetMouseButtonUp(0))
    hit = HitsMe(c->ScreenToWorldPoint(eng::Input::mousePosition()).xy(), Layers::COLLIDER_BUTTON_MASK);
  for (int i = 0; !hit && i < eng::Input::touchCount(); ++i) {
    auto t = eng::Input::GetTouch(i);
    if (t.phase == eng::Touch::Ended) hit = HitsMe(c->ScreenToWorldPoint(t.position).xy(), kDefaultRaycastLayers);
  }
  if (hit) onClick.Invoke();
}

}  // namespace GameScripts
