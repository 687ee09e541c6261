/*
 * Narrows the pairs to test by querying the quadtree around each awake body, then hands the
 * remaining neighbours to Test, which reports the contacts.
 */
#include "foundation/physics/CollisionSystemQuadTree.h"

#include <algorithm>

namespace Bulwark::Physics {

void CollisionSystemQuadTree::DetectBodyVsBody() {
  if (!_quadTree) return;
  float reach = 0;
  for (ICollisionBody* b : bodyList) {
    if (!b || b->Sleeping()) continue;
    eng::Vec3 e = b->CollisionShape().Extents();
    reach = std::max({reach, e.x, e.z});
  }
  for (size_t i = 0; i < bodyList.size(); ++i) {
    ICollisionBody* a = bodyList[i];
    if (!a || a->Sleeping()) continue;
    ICollisionShape& s = a->CollisionShape();
    eng::Vec3 mn = s.Min(), mx = s.Max();
    // With reach 3, a box from x 10 to 12 queries 7 to 15, so a neighbour centred at 14.5 with
    // extent 3 is still covered.
    eng::Rect query{mn.x - reach, mn.z - reach, (mx.x - mn.x) + 2 * reach, (mx.z - mn.z) + 2 * reach};
    const auto& found = _quadTree->GetBodies(query);
    _near.assign(found.begin(), found.end());
    int idA = a->RefId();
    for (IQuadTreeBody* q : _near) {
      ICollisionBody* b = q->AsCollisionBody();
      // The copied result may still hold a body that a handler has just removed, hence Registered.
      if (!b || b == a || b->RefId() < idA || !Registered(b) || b->Sleeping()) continue;
      Test(a, b, true);
      if (!bodyList[i]) break;  // a was removed by a handler
    }
  }
}

}  // namespace Bulwark::Physics
