/*
 * Files body pointers by position into the leaves of a four-way tree and answers area queries with
 * the contents of whole leaves. Adding descends to one leaf and may split it; splitting draws four
 * nodes from the pool and re-adds the bodies through them, and clearing hands the nodes back.
 * Filing and querying clamp positions alike and agree on ties at the middle lines, so queries look
 * where bodies were filed. The pool is shared without a lock, and queries write into the node.
 */
#include "foundation/physics/QuadTree.h"

#include <algorithm>
#include <cmath>

namespace Bulwark::Physics {

QuadTree::QuadTree(eng::Rect bounds, int maxBodiesPerNode, int maxLevel)
    : _bounds(bounds), _maxBodiesPerNode(maxBodiesPerNode), _maxLevel(maxLevel) {
  // AddBody stores a body before it tests the limit, so a leaf briefly holds one too many. The max
  // keeps a negative limit from becoming a huge size_t.
  _bodies.reserve((size_t)std::max(0, maxBodiesPerNode) + 1);
}

QuadTree::~QuadTree() = default;

QuadTree* QuadTree::Child(int i) const {
  switch (i) {
    case 0: return _childA.get();
    case 1: return _childB.get();
    case 2: return _childC.get();
    case 3: return _childD.get();
  }
  return nullptr;
}

int QuadTree::NodeCount() const {
  int n = 1;
  // Split makes all four children and Clear moves all four out, so testing _childA answers for the
  // rest.
  if (_childA)
    for (int i = 0; i < 4; ++i) n += Child(i)->NodeCount();
  return n;
}

QuadTree* QuadTree::GetQuadrant(eng::Vec2 p) {
  if (!_childA) return nullptr;
  float mx = _bounds.x + _bounds.w * 0.5f, my = _bounds.y + _bounds.h * 0.5f;
  // Strict comparisons send ties down and left: in a 200 by 200 node at the origin, (100, 100)
  // goes to A and (101, 100) to B.
  bool right = p.x > mx, up = p.y > my;
  if (up) return right ? _childC.get() : _childD.get();
  return right ? _childB.get() : _childA.get();
}

QuadTree* QuadTree::GetLowestChild(eng::Vec2 p) {
  QuadTree* node = this;
  while (QuadTree* q = node->GetQuadrant(p)) node = q;
  return node;
}

void QuadTree::AddBody(IQuadTreeBody* body) {
  QuadTree* leaf = GetLowestChild(ClampToBounds(body->Position()));
  leaf->_bodies.push_back(body);
  // With a limit of 6 the seventh body triggers the split. The level test ends the recursion when
  // bodies share one spot, which no split could part.
  if ((int)leaf->_bodies.size() > leaf->_maxBodiesPerNode && leaf->_curLevel < leaf->_maxLevel) leaf->Split();
}

void QuadTree::Split() {
  float hw = _bounds.w * 0.5f, hh = _bounds.h * 0.5f;
  _childA = QuadTreePool::GetQuadTree({_bounds.x, _bounds.y, hw, hh}, this);
  _childB = QuadTreePool::GetQuadTree({_bounds.x + hw, _bounds.y, hw, hh}, this);
  _childC = QuadTreePool::GetQuadTree({_bounds.x + hw, _bounds.y + hh, hw, hh}, this);
  _childD = QuadTreePool::GetQuadTree({_bounds.x, _bounds.y + hh, hw, hh}, this);
  // The children must exist by now, as GetQuadrant returns null on a leaf. Positions are read
  // afresh, and a child that receives too many bodies splits in turn inside AddBody.
  for (size_t i = _bodies.size(); i-- > 0;) {
    IQuadTreeBody* b = _bodies[i];
    GetQuadrant(ClampToBounds(b->Position()))->AddBody(b);
  }
  _bodies.clear();
}

bool QuadTree::ContainsCircle(eng::Vec2 c, float r) const {
  float hw = _bounds.w * 0.5f, hh = _bounds.h * 0.5f;
  float dx = std::fabs(c.x - (_bounds.x + hw)), dy = std::fabs(c.y - (_bounds.y + hh));
  if (dx > hw + r || dy > hh + r) return false;
  if (dx <= hw || dy <= hh) return true;
  // Only the corner case is left. With half sizes 50 and radius 5, a centre offset by (53, 54)
  // gives 9 + 16 = 25 and touches; (54, 54) gives 32 and misses.
  float ex = dx - hw, ey = dy - hh;
  return ex * ex + ey * ey <= r * r;
}

bool QuadTree::ContainsRect(const eng::Rect& r) const {
  return r.x <= _bounds.xMax() && _bounds.x <= r.xMax() && r.y <= _bounds.yMax() && _bounds.y <= r.yMax();
}

void QuadTree::Collect(const eng::Rect& rect, std::vector<IQuadTreeBody*>& out) const {
  // The rect overlaps this node; a child overlaps it exactly when the rect reaches across the
  // middle lines toward that child (edges included).
  if (!_childA) {
    out.insert(out.end(), _bodies.begin(), _bodies.end());
    return;
  }
  float mx = _bounds.x + _bounds.w * 0.5f, my = _bounds.y + _bounds.h * 0.5f;
  // A rect starting exactly on a middle line must still visit the lower or left child, because
  // bodies on that line are filed there.
  bool left = rect.x <= mx, right = rect.xMax() >= mx, low = rect.y <= my, high = rect.yMax() >= my;
  if (left && low) _childA->Collect(rect, out);
  if (right && low) _childB->Collect(rect, out);
  if (right && high) _childC->Collect(rect, out);
  if (left && high) _childD->Collect(rect, out);
}

// The starting node itself is not tested, so an unsplit root returns all its bodies whatever the
// radius.
void QuadTree::CollectCircle(eng::Vec2 center, float r, std::vector<IQuadTreeBody*>& out) const {
  if (!_childA) {
    out.insert(out.end(), _bodies.begin(), _bodies.end());
    return;
  }
  for (const QuadTree* c : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
    if (c->ContainsCircle(center, r)) c->CollectCircle(center, r, out);
}

const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(eng::Vec3 point, float radius) {
  return GetBodies(eng::Vec2{point.x, point.z}, radius);
}

// The next query on this node overwrites the returned list, so a caller that queries again while
// looping over it must copy it first.
const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(eng::Vec2 point, float radius) {
  if (_entCache.capacity() == 0) _entCache.reserve(64);
  _entCache.clear();
  CollectCircle(ClampToBounds(point), radius, _entCache);
  return _entCache;
}

const std::vector<IQuadTreeBody*>& QuadTree::GetBodies(eng::Rect rect) {
  if (_entCache.capacity() == 0) _entCache.reserve(64);
  _entCache.clear();
  // Clamp the query like the positions, so bodies off the map are reached.
  eng::Vec2 lo = ClampToBounds({rect.x, rect.y}), hi = ClampToBounds({rect.xMax(), rect.yMax()});
  // A rect wholly off the map shrinks to an edge: x from 250 to 260 on a map 0 to 200 wide becomes
  // 200 with zero width, which still reaches the outermost leaves.
  eng::Rect q{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  if (ContainsRect(q)) Collect(q, _entCache);
  return _entCache;
}

// Pooling a child clears it first, so the whole subtree is returned node by node. The moved-from
// pointers are null, which makes this node a leaf again with its bounds and limits kept.
void QuadTree::Clear() {
  if (_childA) {
    QuadTreePool::PoolQuadTree(std::move(_childA));
    QuadTreePool::PoolQuadTree(std::move(_childB));
    QuadTreePool::PoolQuadTree(std::move(_childC));
    QuadTreePool::PoolQuadTree(std::move(_childD));
  }
  _bodies.clear();
}

// ---- pool

std::deque<std::unique_ptr<QuadTree>>& QuadTree::QuadTreePool::Pool() {
  static std::deque<std::unique_ptr<QuadTree>> pool;
  return pool;
}
bool& QuadTree::QuadTreePool::Filled() {
  static bool filled = false;
  return filled;
}
int QuadTree::QuadTreePool::Count() { return (int)Pool().size(); }

std::unique_ptr<QuadTree> QuadTree::QuadTreePool::GetQuadTree(eng::Rect bounds, QuadTree* parent) {
  auto& pool = Pool();
  // A separate flag, since an empty pool may also mean that its nodes are all in use; that case
  // allocates singly below.
  if (!Filled()) {
    Filled() = true;
    for (int i = 0; i < _maxPoolCount; ++i) {
      std::unique_ptr<QuadTree> n(new QuadTree());
      n->_maxBodiesPerNode = _defaultMaxBodiesPerNode;
      n->_maxLevel = _defaultMaxLevel;
      pool.push_back(std::move(n));
    }
  }
  std::unique_ptr<QuadTree> node;
  if (!pool.empty()) {
    node = std::move(pool.front());
    pool.pop_front();
  } else {
    node.reset(new QuadTree());
  }
  node->_bounds = bounds;
  node->_parent = parent;
  // A reused node still carries the limits and level of its former place; the parent's values
  // replace them.
  if (parent) {
    node->_maxBodiesPerNode = parent->_maxBodiesPerNode;
    node->_maxLevel = parent->_maxLevel;
    node->_curLevel = parent->_curLevel + 1;
  }
  if (node->_bodies.capacity() < (size_t)node->_maxBodiesPerNode + 1)
    node->_bodies.reserve((size_t)node->_maxBodiesPerNode + 1);
  return node;
}

void QuadTree::QuadTreePool::PoolQuadTree(std::unique_ptr<QuadTree> tree) {
  if (!tree) return;
  tree->Clear();
  tree->_parent = nullptr;
  // The size is tested before the push: with 1024 nodes waiting one more is kept, with 1025 the
  // node is freed on return.
  if ((int)Pool().size() <= _maxPoolCount) Pool().push_back(std::move(tree));
}

}  // namespace Bulwark::Physics
