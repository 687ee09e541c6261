// CollisionSystemQuadTree: asks a quadtree for the neighbours of each awake body.
//
// The tree is the owner's: rebuild it (Clear, AddBody of every body) after the bodies move and before
// Step. Each body asks for the leaves overlapping its box widened by the largest extent of any awake
// body, which reaches every body whose box can touch it; a pair is tested once, from the body with
// the lower id.
#pragma once
#include <vector>

#include "foundation/physics/CollisionSystem.h"
#include "foundation/physics/QuadTree.h"

namespace Bulwark::Physics {

class CollisionSystemQuadTree : public CollisionSystem {
 public:
  explicit CollisionSystemQuadTree(QuadTree* tree) : _quadTree(tree) {}
  void DetectBodyVsBody() override;
  bool LineOfSight(eng::Vec3 start, eng::Vec3 end) override { return LineOfSightAll(start, end); }
  QuadTree* tree() const { return _quadTree; }

 private:
  QuadTree* _quadTree;
  std::vector<IQuadTreeBody*> _near;  // copy of a query's result (handlers may query the tree)
};

}  // namespace Bulwark::Physics
