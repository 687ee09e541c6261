// MapController: places the battle map and answers questions about its rectangles and areas.
//
// Setup(mapStyle) replaces the current map by a copy of the first map template of that name (the
// game configuration's gameMapTemplates, engine templates registered by the map module) under
// mapRoot; Setup() takes the GameMap already among the controller's children (the tutorial battle).
// Both set `area` (the playing rectangle) and `cameraArea` (the camera rectangle). A style without a
// template leaves no map and logs an error.
//
// Valid(pos) is half-open: x in [xMin, xMax), y in [yMin, yMax). CanMove(role, delta) tells whether
// the unit's hit box moved by delta stays inside the playing rectangle. Units never leave it:
// LimitMove cuts a step, per axis, at the rectangle's edge (a step back inwards is always allowed),
// and BackInside is the shift that puts a box standing outside back on the nearest edge. GetRowByPos answers the
// first group holding an area that contains pos, -1 when none does. AssignArea(group) draws an area
// index of that group by weight; for a group outside the grid (-1 included) it draws nothing and
// answers -1 (logged once). GetAcrossCorner(pos) is the point 4 units inside the far corner.
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/Object.h"

namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::Game {

class GameMap;

class MapController : public eng::Component {
 public:
  eng::Rect area;
  eng::Rect cameraArea;
  eng::Ref<eng::GameObject> mapRoot;
  eng::Ref<GameMap> Map;

  bool Setup(const std::string& mapStyle);
  bool Setup();
  bool Valid(eng::Vec2 pos) const;
  bool CanMove(GameUnit::Role* role, eng::Vec2 delta) const;
  // The same test on a hit-box rectangle (world units).
  bool CanMoveRect(eng::Rect hitBox, eng::Vec2 delta) const;
  // The part of delta the hit box may move without leaving the playing rectangle.
  eng::Vec2 LimitMove(eng::Rect hitBox, eng::Vec2 delta) const {
    return {LimitAxis(hitBox.x, hitBox.xMax(), delta.x, area.x, area.xMax()),
            LimitAxis(hitBox.y, hitBox.yMax(), delta.y, area.y, area.yMax())};
  }
  // The shift that puts the hit box inside the playing rectangle (0, 0 when it is inside; a box
  // wider or higher than the rectangle is centred on that axis).
  eng::Vec2 BackInside(eng::Rect hitBox) const {
    return {InsideAxis(hitBox.x, hitBox.xMax(), area.x, area.xMax()), InsideAxis(hitBox.y, hitBox.yMax(), area.y, area.yMax())};
  }
  int GetRowByPos(eng::Vec2 pos) const;
  int AssignArea(int row) const;
  eng::Vec2 GetAcrossCorner(eng::Vec2 pos) const;

 private:
  // The part of d along one axis that keeps [lo, hi] inside [min, max].
  static float LimitAxis(float lo, float hi, float d, float min, float max) {
    if (d > 0) return std::min(d, std::max(0.f, max - hi));
    if (d < 0) return std::max(d, std::min(0.f, min - lo));
    return 0;
  }
  static float InsideAxis(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max) / 2 - (lo + hi) / 2;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0;
  }
  void Adopt(GameMap* map);
};

}  // namespace GameScripts::Game
