// The units' sight index answers what the physics world answers for a sight box: the enemy units
// whose hit box touches it, in the hit boxes' creation order; a stunned unit (hit box on the capture
// layer) or a dead one is not seen, and a unit of the asker's camp never, also right after a capture.
#include "tests/battle/UnitFixture.h"

#include <algorithm>

#include "battle/unit/BattleComp.h"
#include "battle/unit/Camp.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitIndex.h"
#include "engine/physics/Physics2D.h"
#include "foundation/Layers.h"

namespace unittest {
namespace {

using GameScripts::Layers;

class UnitIndexTest : public UnitTest {};

// What the sight search asked of the physics world before the index.
std::vector<Role*> PhysicsAnswer(Role* self) {
  std::vector<eng::Collider2D*> hits;
  eng::Physics2D::OverlapCollider(self->visualDetectBox, eng::ContactFilter2D::ForLayer(Layers::HIT_BOX_INT), hits);
  std::vector<Role*> out;
  for (auto* c : hits) {
    Role* o = Role::FromCollider(c);
    if (!o || o == self || o->Camp() == self->Camp()) continue;
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

TEST_F(UnitIndexTest, SightAnswersLikeThePhysicsWorldInCreationOrder) {
  Role* self = Make(UnitKind::LayeredSoldier, 0, 20);
  std::vector<Role*> others;
  // Enemies and friends spread over and beyond the sight box, some just at its edges.
  const float xs[] = {35, 21, 5, 29.4f, 10.6f, 22, 40, 12, 28, 19, 33, 2};
  for (size_t i = 0; i < std::size(xs); ++i) {
    Role* o = Make(UnitKind::LayeredSoldier, i % 3 == 0 ? 0 : 1, xs[i]);
    o->transform().localPosition.y = (float)(i % 4) * 1.5f;
    others.push_back(o);
  }
  eng::App::Step();
  ASSERT_TRUE(self->visualDetectBox);
  std::vector<Role*> seen;
  auto check = [&](const char* when) {
    eng::Physics2D::SyncTransforms();
    GameScripts::Game::GameUnit::UnitIndex::Invalidate();
    GameScripts::Game::GameUnit::UnitIndex::EnemiesIn(self->visualDetectBox->bounds(), self->Camp(), seen);
    auto want = PhysicsAnswer(self);
    EXPECT_EQ(seen, want) << when;
    return want.size();
  };
  EXPECT_GE(check("at the start"), 4u);
  // A stunned enemy's box moves to the capture layer, a dead one's is off: neither is seen.
  Role* stunned = others[1];
  Role* dead = others[5];
  stunned->attackJudgment->hitBox->gameObject()->layer = Layers::SLAVE_BOX_INT;
  dead->attackJudgment->Invalid(true);
  check("after a stun and a death");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), stunned), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), dead), 0);
  EXPECT_TRUE(GameScripts::Game::GameUnit::UnitIndex::AnyHitBoxOn(Layers::SLAVE_BOX_INT));
  // Captures within the step, after this step's table was made: an enemy in sight turns to the
  // asker's side and a friend in sight to the enemy's. The next search answers by the sides as
  // they are now.
  Role* turned = others[8];
  Role* defector = others[9];
  ASSERT_EQ(turned->Camp(), 1);
  ASSERT_EQ(defector->Camp(), 0);
  ASSERT_TRUE(std::count(seen.begin(), seen.end(), turned));
  turned->battleComp->campComp->Setup(0);
  defector->battleComp->campComp->Setup(1);
  GameScripts::Game::GameUnit::UnitIndex::EnemiesIn(self->visualDetectBox->bounds(), self->Camp(), seen);
  EXPECT_EQ(seen, PhysicsAnswer(self)) << "after the captures, in the same step";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), turned), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), defector), 1);
  check("after the captures, at a new table");
  // Units walk: the index follows them at the next step.
  for (Role* o : others) o->transform().localPosition.x -= 6;
  eng::App::Step();
  check("after a walk");
}

// Each table starts from the order the last one left: units that walk past each other, turn sides,
// fall stunned or come back from it between steps are still seen as the physics world sees them.
TEST_F(UnitIndexTest, SightFollowsUnitsThatCrossEachOther) {
  Role* self = Make(UnitKind::LayeredSoldier, 0, 20);
  std::vector<Role*> others;
  for (int i = 0; i < 10; ++i) others.push_back(Make(UnitKind::LayeredSoldier, i % 4 == 0 ? 0 : 1, 11.f + 2.f * (float)i));
  // Per step: how far each unit walks (alternate ones the other way, so the order turns over), and
  // what happens to one of them.
  struct StepCase {
    float walk;
    int stun;     // this unit's hit box goes to the capture layer (-1: none)
    int recover;  // this unit's hit box comes back to the hit layer
    int turn;     // this unit changes sides
  };
  const StepCase steps[] = {{0, -1, -1, -1}, {3, -1, -1, -1}, {3, 2, -1, -1}, {4, -1, -1, 5},
                            {5, -1, 2, -1},  {2, 7, -1, -1},  {6, -1, -1, 1}, {3, -1, 7, -1}};
  std::vector<Role*> seen;
  for (size_t k = 0; k < std::size(steps); ++k) {
    const StepCase& c = steps[k];
    for (size_t i = 0; i < others.size(); ++i)
      others[i]->transform().localPosition.x += (i % 2 == 0 ? c.walk : -c.walk);
    if (c.stun >= 0) others[(size_t)c.stun]->attackJudgment->hitBox->gameObject()->layer = Layers::SLAVE_BOX_INT;
    if (c.recover >= 0) others[(size_t)c.recover]->attackJudgment->hitBox->gameObject()->layer = Layers::HIT_BOX_INT;
    if (c.turn >= 0) {
      Role* t = others[(size_t)c.turn];
      t->battleComp->campComp->Setup(t->Camp() == 0 ? 1 : 0);
    }
    eng::App::Step();
    eng::Physics2D::SyncTransforms();
    GameScripts::Game::GameUnit::UnitIndex::Invalidate();
    GameScripts::Game::GameUnit::UnitIndex::EnemiesIn(self->visualDetectBox->bounds(), self->Camp(), seen);
    EXPECT_EQ(seen, PhysicsAnswer(self)) << "step " << k;
  }
}

// The capture detector's search: the stunned units' hit boxes its box touches, as the physics
// world answers them on the capture layer.
TEST_F(UnitIndexTest, StunnedSearchAnswersLikeThePhysicsWorld) {
  Role* self = Make(UnitKind::LayeredSoldier, 0, 20);
  auto* ctl = self->gameObject()->GetComponent<GameScripts::Game::GameUnit::RoleController>();
  ASSERT_TRUE(ctl && ctl->slaveDetect && ctl->slaveDetect->slaveBox);
  auto* box = ctl->slaveDetect->slaveBox;
  const float xs[] = {20.3f, 19.2f, 21.2f, 20.9f, 25, 18.5f};
  std::vector<Role*> others;
  for (size_t i = 0; i < std::size(xs); ++i) {
    Role* o = Make(UnitKind::LayeredSoldier, 1, xs[i]);
    if (i != 3) o->attackJudgment->hitBox->gameObject()->layer = Layers::SLAVE_BOX_INT;  // 3 stands
    others.push_back(o);
  }
  eng::App::Step();
  eng::Physics2D::SyncTransforms();
  GameScripts::Game::GameUnit::UnitIndex::Invalidate();
  std::vector<eng::Collider2D*> seen, want;
  GameScripts::Game::GameUnit::UnitIndex::StunnedIn(box->bounds(), seen);
  eng::Physics2D::OverlapCollider(box, eng::ContactFilter2D::ForLayer(Layers::SLAVE_BOX_INT), want);
  EXPECT_EQ(seen, want);
  EXPECT_GE(seen.size(), 2u);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), others[3]->attackJudgment->hitBox), 0) << "a standing unit";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), others[4]->attackJudgment->hitBox), 0) << "out of reach";
  // The detector walks over and past the stunned units' span, above and below it, just inside and
  // just outside its edges (at 17.6 and 17.1, 25.9 and 26.2, 1.6 and 2): the answer stays the
  // physics world's.
  const eng::Vec2 walk[] = {{14, 0},   {17.1f, 0}, {17.6f, 0}, {25.9f, 0},  {26.2f, 0},
                           {40, 0},   {20, 1.6f}, {20, 2},    {20, -1.6f}, {25, 0.8f}};
  for (eng::Vec2 at : walk) {
    self->transform().localPosition = {at.x, at.y, 0};
    eng::App::Step();
    eng::Physics2D::SyncTransforms();
    GameScripts::Game::GameUnit::UnitIndex::Invalidate();
    GameScripts::Game::GameUnit::UnitIndex::StunnedIn(box->bounds(), seen);
    eng::Physics2D::OverlapCollider(box, eng::ContactFilter2D::ForLayer(Layers::SLAVE_BOX_INT), want);
    EXPECT_EQ(seen, want) << at.x << ", " << at.y;
  }
}

// The capture detector times an enemy standing stunned under its box and raises onSlave with that
// enemy's controller after enterDuration; the side it reads is the enemy's side as it is now (a
// capture in the same step turns it into a friend that is not timed).
TEST_F(UnitIndexTest, CaptureDetectorTimesStunnedEnemiesBySideAsItIsNow) {
  Role* self = Make(UnitKind::LayeredSoldier, 0, 20);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 20.3f);
  auto* ctl = self->gameObject()->GetComponent<GameScripts::Game::GameUnit::RoleController>();
  auto* enemyCtl = enemy->gameObject()->GetComponent<GameScripts::Game::GameUnit::RoleController>();
  ASSERT_TRUE(ctl && ctl->slaveDetect && enemyCtl);
  auto* detect = ctl->slaveDetect;
  detect->enterDuration = 2.f;
  std::vector<GameScripts::Game::GameUnit::RoleController*> raised;
  detect->onSlave.Add(GameScripts::Handler<GameScripts::Game::GameUnit::RoleController*>(
      self, "test", [&](GameScripts::Game::GameUnit::RoleController* const& c) { raised.push_back(c); }));
  enemy->attackJudgment->hitBox->gameObject()->layer = Layers::SLAVE_BOX_INT;
  eng::App::Step();
  eng::Physics2D::SyncTransforms();
  GameScripts::Game::GameUnit::UnitIndex::Invalidate();
  struct Case {
    int enemyCamp;
    float dt;
    size_t raisedAfter;
  };
  const Case cases[] = {
      {1, 1.5f, 0},  // timing
      {1, 1.0f, 1},  // past 2 s: raised, the time starts again
      {0, 3.0f, 1},  // captured to the detector's side: not timed
      {1, 2.5f, 2},  // an enemy again
  };
  for (const auto& c : cases) {
    enemy->battleComp->campComp->Setup(c.enemyCamp);
    detect->Step(c.dt);
    EXPECT_EQ(raised.size(), c.raisedAfter) << "camp " << c.enemyCamp << ", dt " << c.dt;
  }
  for (auto* r : raised) EXPECT_EQ(r, enemyCtl);
  // Standing up (the box off the capture layer) leaves nothing to time.
  enemy->attackJudgment->hitBox->gameObject()->layer = Layers::HIT_BOX_INT;
  GameScripts::Game::GameUnit::UnitIndex::Invalidate();
  detect->Step(5.f);
  EXPECT_EQ(raised.size(), 2u);
}

// Only the leader's detector has a listener (while it stands); the others time nothing, so a
// listener that comes later is told after a whole enterDuration of its own.
TEST_F(UnitIndexTest, CaptureDetectorTimesOnlyWhileSomebodyListens) {
  Role* self = Make(UnitKind::LayeredSoldier, 0, 20);
  Role* enemy = Make(UnitKind::LayeredSoldier, 1, 20.3f);
  auto* detect = self->gameObject()->GetComponent<GameScripts::Game::GameUnit::RoleController>()->slaveDetect;
  ASSERT_TRUE(detect);
  detect->enterDuration = 2.f;
  enemy->attackJudgment->hitBox->gameObject()->layer = Layers::SLAVE_BOX_INT;
  eng::App::Step();
  eng::Physics2D::SyncTransforms();
  GameScripts::Game::GameUnit::UnitIndex::Invalidate();
  int raised = 0;
  using Ctl = GameScripts::Game::GameUnit::RoleController;
  const GameScripts::Handler<Ctl*> listener(self, "test", [&](Ctl* const&) { ++raised; });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    detect->Step(1.5f);  // nobody listens
    EXPECT_FALSE(detect->_enteredSlave);
    detect->onSlave.Add(listener);
    detect->Step(1.0f);
    EXPECT_EQ(raised, round) << "the 1.5 s before the listener came do not count";
    detect->Step(1.1f);
    EXPECT_EQ(raised, round + 1);
    detect->onSlave.Remove(listener);
  }
}

}  // namespace
}  // namespace unittest
