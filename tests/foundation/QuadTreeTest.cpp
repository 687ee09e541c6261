/*
 * Checks box overlap, the quadtree's splitting, filing and queries, and the segment test against
 * geometry small enough to work out by hand. Bodies go in through AddBody as plain pointers and
 * come back as the same pointers from GetBodies or a leaf's list, so the points must outlive the
 * tree's use of them. Node shape is checked through IsLeaf, Child and level.
 */
#include "foundation/physics/QuadTree.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/physics/BoxShape.h"
#include "foundation/physics/CollisionTest.h"

using namespace Bulwark::Physics;

namespace {
// A body with a position and no collision shape, so the tree has only Position to file it by.
struct Point : IQuadTreeBody {
  eng::Vec2 p;
  explicit Point(eng::Vec2 v) : p(v) {}
  eng::Vec2 Position() const override { return p; }
  ICollisionBody* AsCollisionBody() override { return nullptr; }
};
}  // namespace

TEST(QuadTreeTest, BoxTestTable) {
  struct Case {
    const char* name;
    // Centre and half extents of each box. With extents of 1, centres 2 apart on x just touch,
    // which counts as a collision of penetration 0.
    eng::Vec3 c0, e0, c1, e1;
    bool twoD;
    bool collides;
    float penetration;
    eng::Vec3 normal;
  };
  // With TwoD the y gap of 5 is ignored and the overlap on x is 1 + 1 - 0 = 2. The last row
  // overlaps by 1.8 on x, 2 on y and 0.5 on z; the smallest overlap gives both penetration and
  // normal.
  std::vector<Case> cases = {
      {"sharing one face", {0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {1, 1, 1}, false, true, 0, {1, 0, 0}},
      {"apart on x", {0, 0, 0}, {1, 1, 1}, {2.01f, 0, 0}, {1, 1, 1}, false, false, 0, {}},
      {"apart on y only, 3D", {0, 0, 0}, {1, 1, 1}, {0, 5, 0}, {1, 1, 1}, false, false, 0, {}},
      {"apart on y only, TwoD", {0, 0, 0}, {1, 1, 1}, {0, 5, 0}, {1, 1, 1}, true, true, 2, {-1, 0, 0}},
      {"deepest on z picks the z normal", {0, 0, 0}, {1, 1, 1}, {0.2f, 0, 1.5f}, {1, 1, 1}, false, true, 0.5f,
       {0, 0, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoxShape a(Bounds{c.c0, c.e0}, c.twoD), b(Bounds{c.c1, c.e1}, c.twoD);
    auto r = a.TestCollision(b);
    EXPECT_EQ(r.Collides, c.collides);
    if (c.collides) {
      EXPECT_NEAR(r.Penetration, c.penetration, 1e-5);
      EXPECT_EQ(r.Normal, c.normal);
    }
  }
}

TEST(QuadTreeTest, SplitsOnTheSeventhBodyUnlessAtMaxLevel) {
  // The limits are six bodies per leaf and a maximum level of 6.
  QuadTree tree({0, 0, 100, 100}, 6, 6);
  std::vector<Point> pts;
  pts.reserve(8);
  // The points run from (10, 10) to (16, 16), inside both the root's 0 to 50 quarter and that
  // quarter's own 0 to 25 quarter.
  for (int i = 0; i < 7; ++i) pts.emplace_back(eng::Vec2{10.f + i, 10.f + i});
  for (int i = 0; i < 6; ++i) tree.AddBody(&pts[(size_t)i]);
  EXPECT_TRUE(tree.IsLeaf());
  EXPECT_EQ(tree.LeafBodies().size(), 6u);
  tree.AddBody(&pts[6]);
  ASSERT_FALSE(tree.IsLeaf());
  // All seven sit in the lower-left quarter, which splits again (it too holds seven).
  EXPECT_EQ(tree.Child(0)->level(), 1);
  EXPECT_FALSE(tree.Child(0)->IsLeaf());
  EXPECT_TRUE(tree.Child(1)->IsLeaf());

  QuadTree flat({0, 0, 100, 100}, 6, 0);  // at the maximum level already: keeps growing
  for (auto& p : pts) flat.AddBody(&p);
  EXPECT_TRUE(flat.IsLeaf());
  EXPECT_EQ(flat.LeafBodies().size(), 7u);

  tree.Clear();
  EXPECT_TRUE(tree.IsLeaf());
  EXPECT_TRUE(tree.LeafBodies().empty());
}

TEST(QuadTreeTest, MiddleLinesBelongToLowerLeftAndQueries) {
  // With a limit of one body, adding the second splits the root.
  QuadTree tree({0, 0, 100, 100}, 1, 6);
  Point mid({50, 50}), right({50.1f, 10}), up({10, 50.1f}), far({90, 90});
  tree.AddBody(&mid);
  tree.AddBody(&far);
  EXPECT_EQ(tree.GetLowestChild({50, 50})->LeafBodies().size(), 1u);
  // Children run counter-clockwise from the lower left: 0 lower left, 1 lower right, 2 upper
  // right, 3 upper left.
  EXPECT_EQ(tree.GetQuadrant({50, 50}), tree.Child(0));
  EXPECT_EQ(tree.GetQuadrant({50.1f, 10}), tree.Child(1));
  EXPECT_EQ(tree.GetQuadrant({50.1f, 50.1f}), tree.Child(2));
  EXPECT_EQ(tree.GetQuadrant({10, 50.1f}), tree.Child(3));
  // mid is about 14.1 away from (40, 40), beyond the radius of 5, yet it is expected: the query
  // returns the bodies of the leaves the circle touches, without a distance check per body.
  auto near = tree.GetBodies(eng::Vec3{40, 0, 40}, 5);  // 3D point: (x, z)
  EXPECT_EQ(near, (std::vector<IQuadTreeBody*>{&mid}));
  auto all = tree.GetBodies(eng::Rect{0, 0, 100, 100});
  EXPECT_EQ(all.size(), 2u);
  // Off-map bodies are filed at the edge and found by queries reaching them.
  Point off({130, 20});
  tree.AddBody(&off);
  auto found = tree.GetBodies(eng::Rect{125, 15, 10, 10});
  EXPECT_NE(std::find(found.begin(), found.end(), &off), found.end());
}

TEST(QuadTreeTest, CircleTest) {
  QuadTree node({0, 0, 10, 10});
  EXPECT_TRUE(node.ContainsCircle({5, 5}, 0.1f));
  EXPECT_TRUE(node.ContainsCircle({12, 5}, 2));     // touches the right edge
  EXPECT_FALSE(node.ContainsCircle({12.1f, 5}, 2));
  EXPECT_FALSE(node.ContainsCircle({11.5f, 11.5f}, 2));  // corner gap: sqrt(4.5) > 2
  // The corner gap is sqrt(2.88), about 1.70, so a radius of 2 reaches it.
  EXPECT_TRUE(node.ContainsCircle({11.2f, 11.2f}, 2));
}

TEST(QuadTreeTest, SegmentAgainstBox) {
  BoxShape box(Bounds{{0, 0, 0}, {1, 1, 1}}, false);
  EXPECT_TRUE(CollisionTest::SegmentIntersects(box, {-5, 0, 0}, {5, 0, 0}));
  EXPECT_FALSE(CollisionTest::SegmentIntersects(box, {-5, 3, 0}, {5, 3, 0}));
  // The segment stops at x = -2, short of the face at -1, although its line would hit the box.
  EXPECT_FALSE(CollisionTest::SegmentIntersects(box, {-5, 0, 0}, {-2, 0, 0}));
  EXPECT_FALSE(CollisionTest::SegmentIntersects(box, {-3, 0, 0}, {0, 0, 3}));  // passes the corner
}
