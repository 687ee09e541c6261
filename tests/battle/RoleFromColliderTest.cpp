// A collider's role is the nearest one at or above its object. The answer is kept between asks, so
// a hit box moved to another unit, taken out of any unit or left by its role answers anew.
#include "tests/battle/UnitFixture.h"

namespace unittest {
namespace {

class RoleFromColliderTest : public UnitTest {};

TEST_F(RoleFromColliderTest, AnswersTheRoleAboveTheColliderAsTheHierarchyStandsNow) {
  Role* a = Make(UnitKind::LayeredSoldier, 0, 0);
  Role* b = Make(UnitKind::LayeredSoldier, 1, 5);
  eng::App::Step();
  eng::Collider2D* hit = a->attackJudgment->hitBox;
  eng::GameObject* box = hit->gameObject();
  EXPECT_EQ(Role::FromCollider(hit), a);
  EXPECT_EQ(Role::FromCollider(hit), a) << "asked again";
  EXPECT_EQ(Role::FromCollider(nullptr), nullptr);
  box->SetParent(b->gameObject());
  EXPECT_EQ(Role::FromCollider(hit), b) << "moved to another unit";
  box->SetParent(nullptr);
  EXPECT_EQ(Role::FromCollider(hit), nullptr) << "out of any unit";
  box->SetParent(a->gameObject());
  EXPECT_EQ(Role::FromCollider(hit), a) << "back";
  eng::GameObject::Destroy(static_cast<eng::Component*>(a));
  EXPECT_EQ(Role::FromCollider(hit), a) << "a destroy waits for the frame's end";
  eng::App::Step();
  EXPECT_EQ(Role::FromCollider(hit), nullptr) << "its role destroyed";
}

}  // namespace
}  // namespace unittest
