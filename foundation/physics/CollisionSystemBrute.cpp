/*
 * Offers pairs of awake bodies to Test, starting the inner loop after the outer index so that no
 * pair comes up twice, and skips slots emptied mid-step.
 */
#include "foundation/physics/CollisionSystemBrute.h"

namespace Bulwark::Physics {

void CollisionSystemBrute::DetectBodyVsBody() {
  for (size_t i = 0; i < bodyList.size(); ++i) {
    ICollisionBody* a = bodyList[i];
    if (!a || a->Sleeping()) continue;
    for (size_t j = i + 1; j < bodyList.size(); ++j) {
      ICollisionBody* b = bodyList[j];
      if (!b || b->Sleeping()) continue;
      Test(a, b, true);
      if (!bodyList[i]) break;  // a was removed by a handler
    }
  }
}

}  // namespace Bulwark::Physics
