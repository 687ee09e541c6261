/*
 * Finds or instantiates the battle map, then answers movement and placement questions about it.
 * Both Setup forms pass the map to Adopt, which copies its rectangles, so one of them must succeed
 * before the movement tests mean anything. Those tests read the copied `area`, while the group
 * queries read the map itself and answer -1 without one.
 */
#include "battle/map/MapController.h"

#include <algorithm>

#include "battle/map/AutoOrder.h"
#include "battle/map/GameMap.h"
#include "battle/unit/AttackJudgment.h"
#include "battle/unit/Role.h"
#include "engine/render/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "foundation/GameConfig.h"
#include "foundation/tools/RandomTools.h"


namespace GameScripts::Game {

void MapController::Adopt(GameMap* map) {
  Map = eng::Ref<GameMap>(map);
  if (!map) return;
  area = {0, 0, map->width, map->height};
  // The parallax follows the battle camera unless the scene named another object.
  if (auto* scroll = map->scrollLayer.get())
    if (!scroll->relateTrans)
      if (auto* cam = eng::Camera::main()) scroll->relateTrans = cam->gameObject()->ref();
  cameraArea = {0, 0, map->cameraWidth, map->cameraHeight};
}

bool MapController::Setup(const std::string& mapStyle) {
  // The old map goes before the new one is created, and Map is cleared so that a failed Setup does
  // not leave it pointing there.
  if (auto* old = Map.get()) eng::GameObject::DestroyImmediate(old->gameObject());
  Map = nullptr;
  for (const auto& name : Config::GameConfig::Instance().gameMapTemplates) {
    if (name != mapStyle) continue;
    eng::GameObject* parent = mapRoot ? mapRoot.get() : gameObject();
    eng::GameObject* go = eng::Templates::Instantiate(name, parent);
    if (!go) break;
    if (auto* m = go->GetComponent<GameMap>()) {
      Adopt(m);
      return true;
    }
    // A copy without a GameMap on its root is removed again, so a failed Setup leaves no stray
    // object under the parent.
    eng::GameObject::DestroyImmediate(go);
    break;
  }
  eng::Log::Error("MapController.Setup: no map template named '" + mapStyle + "'");
  return false;
}

bool MapController::Setup() {
  auto* m = gameObject()->GetComponentInChildren<GameMap>(true);
  Adopt(m);
  return m != nullptr;
}

bool MapController::Valid(eng::Vec2 p) const {
  return p.x >= area.x && p.x < area.xMax() && p.y >= area.y && p.y < area.yMax();
}

bool MapController::CanMoveRect(eng::Rect r, eng::Vec2 d) const {
  r.x += d.x;
  r.y += d.y;
  // Unlike Valid, this accepts the far edges: in an area 40 wide, a box ending at 38 may move by 2
  // but not by 2.5.
  return r.x >= area.x && r.xMax() <= area.xMax() && r.y >= area.y && r.yMax() <= area.yMax();
}

bool MapController::CanMove(GameUnit::Role* role, eng::Vec2 delta) const {
  eng::Collider2D* box = (role && role->attackJudgment) ? role->attackJudgment->hitBox : nullptr;
  // Without a hit box the unit's position is tested as a point; without a role, delta itself is
  // the point.
  if (!box) return Valid(role ? role->transform().position().xy() + delta : delta);
  return CanMoveRect(box->bounds(), delta);
}

int MapController::GetRowByPos(eng::Vec2 pos) const {
  auto* m = Map.get();
  if (!m) return -1;
  for (size_t g = 0; g < m->battleAreaGroups.size(); ++g)
    for (const auto& a : m->battleAreaGroups[g].areas)
      if (a.area.Contains(pos)) return (int)g;
  return -1;
}

int MapController::AssignArea(int row) const {
  auto* m = Map.get();
  if (!m || row < 0 || row >= (int)m->battleAreaGroups.size()) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      eng::Log::Warn("MapController.AssignArea: group " + std::to_string(row) + " is outside the grid");
    }
    return -1;
  }
  return Tools::RandomTools::RandomByIndexWeight(m->battleAreaGroups[(size_t)row].areas);
}

eng::Vec2 MapController::GetAcrossCorner(eng::Vec2 pos) const {
  float w = area.w, h = area.h;
  if (auto* m = Map.get()) {
    w = m->width;
    h = m->height;
  }
  // On a 40 x 20 map, (10, 15) gives (36, 4). A position exactly on a centre line counts as the
  // far half and gets 4 on that axis.
  return {pos.x < w / 2 ? w - 4 : 4.f, pos.y < h / 2 ? h - 4 : 4.f};
}

}  // namespace GameScripts::Game
