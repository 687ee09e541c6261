/*
 * Keeps the enabled cameras in the order they were enabled, and converts between world units and
 * screen pixels with one scale for both axes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {
namespace {
std::vector<Camera*>& Cams() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

void Camera::OnEnable() { Cams().push_back(this); }
void Camera::OnDisable() {
  auto& v = Cams();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
Camera* Camera::main() {
  for (Camera* c : Cams())
    if (c->gameObject()->tag == "MainCamera") return c;
  return Cams().empty() ? nullptr : Cams().front();
}
// The fixed ratio covers a screen of zero height, where the division has no useful result.
float Camera::aspect() const {
  Vec2 s = Renderer::ScreenSize();
  return s.y > 0 ? s.x / s.y : 16.f / 9.f;
}
// With a screen 1000 high and orthographicSize 5, a unit is 100 pixels. A point one unit above the
// camera lands at y 400, above the middle at 500, because screen y grows downwards.
Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec2 s = Renderer::ScreenSize();
  Vec3 p = gameObject()->transform().position();
  float ppu = s.y / (2 * orthographicSize);
  return {s.x * 0.5f + (w.x - p.x) * ppu, s.y * 0.5f - (w.y - p.y) * ppu};
}
// Undoes WorldToScreenPoint for x and y; z is 0 whatever the camera's own z.
Vec3 Camera::ScreenToWorldPoint(Vec2 sc) const {
  Vec2 s = Renderer::ScreenSize();
  Vec3 p = gameObject()->transform().position();
  float ppu = s.y / (2 * orthographicSize);
  return {p.x + (sc.x - s.x * 0.5f) / ppu, p.y - (sc.y - s.y * 0.5f) / ppu, 0};
}
Rect Camera::WorldViewRect() const {
  Vec3 p = gameObject()->transform().position();
  float h = orthographicSize * 2, w = h * aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace eng
