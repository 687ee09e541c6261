/*
 * Turns mouse releases and ended touches over an object's collider into a click event, and
 * publishes the object's screen rectangle for automation scripts. Both need a camera to convert
 * between screen and world, so a frame without one does neither. An open front layer also stops
 * both.
 */
#include "foundation/components/Collider2dButton.h"

#include "engine/automation/Automation.h"
#include "engine/render/Font.h"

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
// The complement of the ignore mask, so touches test every layer but that one.
constexpr uint32_t kDefaultRaycastLayers = ~(uint32_t)Layers::IGNORE_RAYCAST_MASK;

bool FrontLayerOpen() {
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  // A scene without a screen manager counts as having no front layer, so its buttons keep working.
  return ui && ui->HasFrontLayer();
}
}  // namespace

bool Collider2dButton::HitsMe(eng::Vec2 world, uint32_t mask) const {
  std::vector<eng::Collider2D*> hits;
  eng::Physics2D::OverlapPoint(world, eng::ContactFilter2D::ForMask(mask), hits);
  // Only the first collider in the list counts; another object listed before this one at the same
  // point keeps the click from it.
  return !hits.empty() && hits.front()->gameObject() == gameObject();
}

void Collider2dButton::Update() {
  if (FrontLayerOpen()) return;
  eng::Camera* c = cam.get();
  if (!c) {
    // The camera found by name is not stored in cam, so the search repeats each frame while cam is
    // empty.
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
  ReportToAutomation(*c);
  // Raised last, since a handler may destroy this object or change the scene; no member is used
  // afterwards.
  if (hit) onClick.Invoke();
}

void Collider2dButton::ReportToAutomation(eng::Camera& c) {
  // Scripts click world buttons like screen ones: by the caption of a text under it, or by name.
  auto* col = gameObject()->GetComponent<eng::Collider2D>();
  if (!col || !col->isActiveAndEnabled()) return;
  eng::Rect b = col->bounds();
  eng::Vec2 p0 = c.WorldToScreenPoint({b.x, b.yMax(), 0}), p1 = c.WorldToScreenPoint({b.xMax(), b.y, 0});
  eng::ClickTarget t;
  auto* label = gameObject()->GetComponentInChildren<eng::TextMesh>();
  t.label = label ? label->text : "";
  t.object = gameObject();
  // Minimum and absolute difference give a proper rectangle whichever way the screen's y axis
  // runs.
  t.screenRect = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
  eng::Automation::ReportClickTarget(t);
}

}  // namespace GameScripts
