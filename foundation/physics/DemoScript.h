// DemoScript: the quadtree demonstration. On start it builds a quadtree over (0, 0, WorldSize), a
// quadtree system on it and a brute system, then MaxBodies bodies at random ground positions, added
// to both systems and the tree. Every frame it steps the system CSType names, then rebuilds the tree.
// Draws the bodies (red touching, green apart) and the tree's nodes from above.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "foundation/physics/CollisionSystemBrute.h"
#include "foundation/physics/CollisionSystemQuadTree.h"
#include "foundation/physics/DemoPhysicsBody.h"
#include "foundation/physics/QuadTree.h"

namespace Bulwark::Physics {

class DemoScript : public eng::Component, public eng::Drawable {
 public:
  enum class CollisionSystemType { Brute = 0, QuadTree = 1 };

  CollisionSystemType CSType = CollisionSystemType::Brute;
  int MaxBodies = 500;
  eng::Vec2 WorldSize{200, 200};
  int BodiesPerNode = 6;
  int MaxSplits = 6;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool WantsDraw() const override { return isActiveAndEnabled() && started(); }
  eng::SortKey GetSortKey() const override;
  void Draw(eng::RenderContext& ctx) override;

  CollisionSystem* active() const;
  const std::vector<DemoPhysicsBody*>& bodies() const { return bodies_; }
  QuadTree* tree() const { return tree_.get(); }

 private:
  void RebuildTree();
  std::unique_ptr<QuadTree> tree_;
  std::unique_ptr<CollisionSystemQuadTree> quad_;
  std::unique_ptr<CollisionSystemBrute> brute_;
  std::vector<DemoPhysicsBody*> bodies_;
  bool loggedContacts_ = false;
};

}  // namespace Bulwark::Physics
