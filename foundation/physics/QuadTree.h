// QuadTree: a region quadtree of body positions, rebuilt by its owner whenever bodies move (Clear,
// then add every body again). A leaf splits into four quarters when it holds more than its limit of
// bodies and is above the maximum level; at the maximum level it keeps growing. A point on a middle
// line belongs to the lower or left quarter. Nodes come from a process-wide pool so a rebuild
// allocates nothing once warm; a query fills the queried node's reused result list.
//
// Positions outside the root rectangle are filed (and queries are answered) as if clamped onto it, so
// a body that strays off the map is still found by queries that reach it.
#pragma once
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/physics/CollisionTypes.h"

namespace Bulwark::Physics {

class QuadTree {
 public:
  QuadTree(eng::Rect bounds, int maxBodiesPerNode = 6, int maxLevel = 6);
  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;
  ~QuadTree();

  void AddBody(IQuadTreeBody* body);
  // The child holding the point, or nullptr for a leaf.
  QuadTree* GetQuadrant(eng::Vec2 point);
  QuadTree* GetLowestChild(eng::Vec2 point);
  // Bodies of every leaf meeting the circle around (x, z) of a 3D point / the plane point, or
  // overlapping the rectangle. The list is this node's reused result list; it may hold bodies
  // outside the query area.
  const std::vector<IQuadTreeBody*>& GetBodies(eng::Vec3 point, float radius);
  const std::vector<IQuadTreeBody*>& GetBodies(eng::Vec2 point, float radius);
  const std::vector<IQuadTreeBody*>& GetBodies(eng::Rect rect);
  bool ContainsCircle(eng::Vec2 center, float radius) const;
  bool ContainsRect(const eng::Rect& rect) const;  // overlap, touching edges included
  void Clear();

  const eng::Rect& bounds() const { return _bounds; }
  int level() const { return _curLevel; }
  bool IsLeaf() const { return !_childA; }
  const std::vector<IQuadTreeBody*>& LeafBodies() const { return _bodies; }
  QuadTree* Child(int i) const;  // 0..3 = A (lower left), B (lower right), C (upper right), D (upper left)
  int NodeCount() const;
  // Calls f(rect) for every node (drawing).
  template <class F>
  void ForEachNode(F&& f) const {
    f(_bounds);
    if (_childA)
      for (auto* c : {_childA.get(), _childB.get(), _childC.get(), _childD.get()}) c->ForEachNode(f);
  }

  class QuadTreePool {
   public:
    static constexpr int _maxPoolCount = 1024;
    static constexpr int _defaultMaxBodiesPerNode = 6;
    static constexpr int _defaultMaxLevel = 6;
    // A node for bounds under parent, with the parent's limits and its level + 1.
    static std::unique_ptr<QuadTree> GetQuadTree(eng::Rect bounds, QuadTree* parent);
    // Clears the node and keeps it while the pool holds no more than its maximum; else drops it.
    static void PoolQuadTree(std::unique_ptr<QuadTree> tree);
    static int Count();

   private:
    static std::deque<std::unique_ptr<QuadTree>>& Pool();
    static bool& Filled();
  };

 private:
  QuadTree() = default;
  void Split();
  void Collect(const eng::Rect& rect, std::vector<IQuadTreeBody*>& out) const;
  void CollectCircle(eng::Vec2 c, float r, std::vector<IQuadTreeBody*>& out) const;
  eng::Vec2 ClampToBounds(eng::Vec2 p) const {
    return {std::clamp(p.x, _bounds.x, _bounds.xMax()), std::clamp(p.y, _bounds.y, _bounds.yMax())};
  }

  QuadTree* _parent = nullptr;
  eng::Rect _bounds;
  std::vector<IQuadTreeBody*> _bodies;
  int _maxBodiesPerNode = 6;
  int _maxLevel = 6;
  int _curLevel = 0;
  std::unique_ptr<QuadTree> _childA, _childB, _childC, _childD;
  std::vector<IQuadTreeBody*> _entCache;
};

}  // namespace Bulwark::Physics
