// UnitIndex: where the units' hit boxes stand, for the AI's sight searches. A sight box (18 x 9 of
// field) would otherwise ask the physics world every frame for every hit box inside it and walk
// each hit collider up to its unit; with 200 units that was most of a battle step.
//
// Every unit registers itself while it exists. At the first search of a simulation step the index
// takes each unit whose hit box is enabled on an active object and lies on the "HitBox" layer
// (a stunned unit's box is on "SlaveBox" and is not seen), with the box's world bounds, in one
// table a camp sorted by x (a search skips the asker's own camp: in a crowd most boxes in sight
// are friends). A search answers the units of other camps than the asker's whose hit box overlaps the
// rectangle (boxes closer than the physics world's contact skin count, as they do there), in the
// hit boxes' creation order: the order the physics world answers in.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider2D;
}

namespace GameScripts::Game::GameUnit {

class Camp;
class Role;
class RoleController;

namespace UnitIndex {
void Add(Role* role);
void Remove(Role* role);
// Fills `out` (cleared first) with the units of other camps than `camp` seen in `rect`.
void EnemiesIn(eng::Rect rect, int camp, std::vector<Role*>& out);
// Whether any unit's enabled hit box lies on that physics layer this step (the stunned units'
// "SlaveBox": without one, no capture box can touch anything).
bool AnyHitBoxOn(int layer);
// Fills `out` (cleared first) with the hit boxes of the stunned units (their "SlaveBox" layer) that
// touch `rect`, in creation order: what the capture detector's box would meet in the physics world.
void StunnedIn(eng::Rect rect, std::vector<eng::Collider2D*>& out);
// The same search for the capture detector, with what it asks of each box: the Camp below the box's
// object and the controller above it (looked up once a table, not once a detector and frame).
struct Stunned {
  eng::Collider2D* box;
  Camp* camp;
  RoleController* controller;
};
void StunnedIn(eng::Rect rect, std::vector<Stunned>& out);
// Forgets this step's table (tests that move units by hand within one step).
void Invalidate();
// A unit's camp may have changed: searches until the next table look at every unit's side as it is.
void CampsChanged();
}  // namespace UnitIndex

}  // namespace GameScripts::Game::GameUnit
