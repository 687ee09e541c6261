#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace eng;

namespace {

std::vector<std::string> gEvents;

class TriggerLog : public Component, public PhysicsListener2D {
 public:
  bool logStay = false;
  void OnTriggerEnter2D(Collider2D* o) override { gEvents.push_back(gameObject()->name + " enter " + o->gameObject()->name); }
  void OnTriggerStay2D(Collider2D* o) override {
    if (logStay) gEvents.push_back(gameObject()->name + " stay " + o->gameObject()->name);
  }
  void OnTriggerExit2D(Collider2D* o) override { gEvents.push_back(gameObject()->name + " exit " + o->gameObject()->name); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    gEvents.push_back(gameObject()->name + " hit " + c.collider->gameObject()->name);
  }
};

class Physics : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 1.f / 60.f);
    World::Clear();
    Physics2D::ResetCollisionMatrix();
    Physics2D::setGravity({0, -9.81f});
    gEvents.clear();
  }
  void TearDown() override { World::Clear(); }

  static BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size, int layer = 0, bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform().localPosition = {pos.x, pos.y, 0};
    auto* b = go->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  // A unit as the battle builds it: dynamic body, gravity 0, a trigger hit box on a child.
  static GameObject* Unit(const std::string& name, Vec2 pos, int hitLayer) {
    auto* go = GameObject::Create(name);
    go->transform().localPosition = {pos.x, pos.y, 0};
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->freezeRotation = true;
    auto* hit = GameObject::Create(name + "_hit", go);
    hit->layer = hitLayer;
    auto* b = hit->AddComponent<BoxCollider2D>();
    b->size = {1, 1};
    b->isTrigger = true;
    go->AddComponent<TriggerLog>();
    return go;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->gameObject()->name);
    return out;
  }
};

TEST_F(Physics, OverlapFindsOnlyFilteredLayersEnabledCollidersAndActiveObjectsInCreationOrder) {
  auto* probe = Box("probe", {0, 0}, {4, 4}, 10, true);
  auto* b = Box("b", {1, 0}, {1, 1}, 9);      // created first, so listed first
  auto* a = Box("a", {-1, 0}, {1, 1}, 9);
  auto* other = Box("other", {0, 1}, {1, 1}, 12);
  auto* disabled = Box("disabled", {0, -1}, {1, 1}, 9);
  disabled->setEnabled(false);
  auto* hidden = Box("hidden", {0.5f, 0.5f}, {1, 1}, 9);
  hidden->gameObject()->SetActive(false);
  auto* trig = Box("trig", {-0.5f, -0.5f}, {1, 1}, 9, true);
  Box("far", {10, 0}, {1, 1}, 9);
  (void)a;
  (void)other;
  (void)trig;

  struct Case {
    ContactFilter2D filter;
    std::vector<std::string> expect;
  };
  ContactFilter2D solidOnly9 = ContactFilter2D::ForLayer(9);
  solidOnly9.includeTriggers = false;
  const Case cases[] = {
      {ContactFilter2D::ForLayer(9), {"b", "a", "trig"}},
      {solidOnly9, {"b", "a"}},
      {ContactFilter2D::ForLayer(12), {"other"}},
      {ContactFilter2D::ForLayer(11), {}},
      {ContactFilter2D::ForMask((1u << 9) | (1u << 12)), {"b", "a", "other", "trig"}},
      {ContactFilter2D::NoFilter(), {"b", "a", "other", "trig"}},
  };
  std::vector<Collider2D*> found;
  for (const auto& c : cases) {
    int n = probe->OverlapCollider(c.filter, found);
    EXPECT_EQ(n, (int)found.size());
    EXPECT_EQ(Names(found), c.expect);
  }
  // Coming back into the world makes them findable again; the layer is read from the object.
  disabled->setEnabled(true);
  hidden->gameObject()->SetActive(true);
  b->gameObject()->layer = 11;
  App::Step();
  probe->OverlapCollider(ContactFilter2D::ForLayer(9), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"a", "disabled", "hidden", "trig"}));
  probe->OverlapCollider(ContactFilter2D::ForLayer(11), found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"b"}));
}

TEST_F(Physics, MovingUnitEntersAndExitsATriggerOnceEachAndStaysBetween) {
  auto* zone = Box("zone", {3, 0}, {1, 2}, 0, true);
  zone->gameObject()->AddComponent<TriggerLog>();
  auto* unit = Unit("unit", {0, 0}, 9);
  unit->GetComponent<TriggerLog>()->logStay = true;
  unit->GetComponent<Rigidbody2D>()->velocity = {6, 0};  // passes x=3 within a second
  App::Step(60);
  std::vector<std::string> ev = gEvents;
  int enters = 0, exits = 0, stays = 0;
  for (auto& e : ev) {
    if (e.find(" enter ") != std::string::npos) ++enters;
    if (e.find(" exit ") != std::string::npos) ++exits;
    if (e.find(" stay ") != std::string::npos) ++stays;
  }
  EXPECT_EQ(enters, 2);  // one for each side
  EXPECT_EQ(exits, 2);
  EXPECT_GT(stays, 3);
  ASSERT_GE(ev.size(), 2u);
  // Lower creation number first: the zone hears of the pair before the unit does.
  EXPECT_EQ(ev[0], "zone enter unit_hit");
  EXPECT_EQ(ev[1], "unit enter zone");
  EXPECT_EQ(ev.back(), "unit exit zone");
  EXPECT_GT(unit->transform().position().x, 5.5f);
  EXPECT_NEAR(unit->transform().position().y, 0, 1e-4);  // gravity scale 0
}

TEST_F(Physics, DisablingOrDestroyingAColliderInsideEndsThePairAtOnce) {
  for (int mode = 0; mode < 3; ++mode) {
    World::Clear();
    gEvents.clear();
    auto* zone = Box("zone", {0, 0}, {2, 2}, 0, true);
    zone->gameObject()->AddComponent<TriggerLog>();
    auto* unit = Unit("unit", {0, 0}, 9);
    App::Step(2);
    ASSERT_EQ(gEvents, (std::vector<std::string>{"zone enter unit_hit", "unit enter zone"}));
    gEvents.clear();
    auto* hit = unit->FindChild("unit_hit");
    if (mode == 0) hit->GetComponent<BoxCollider2D>()->setEnabled(false);
    if (mode == 1) hit->SetActive(false);
    if (mode == 2) GameObject::DestroyImmediate(hit);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"zone exit unit_hit"})) << mode;
    App::Step(5);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"zone exit unit_hit"})) << mode;
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {4, 4}, 0, ContactFilter2D::ForLayer(9), found), 0) << mode;
  }
}

TEST_F(Physics, CollisionMatrixKeepsIgnoredLayersApart) {
  Physics2D::IgnoreLayerCollision(9, 13);
  auto* zone = Box("zone", {0, 0}, {2, 2}, 13, true);
  zone->gameObject()->AddComponent<TriggerLog>();
  Unit("unit", {0, 0}, 9);
  App::Step(3);
  EXPECT_TRUE(gEvents.empty());
  Physics2D::IgnoreLayerCollision(9, 13, false);
  App::Step(2);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"zone enter unit_hit", "unit enter zone"}));
  // Queries are not bound by the matrix.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 13) == false);
}

TEST_F(Physics, SolidBodiesCollideAndStop) {
  Physics2D::setGravity({0, 0});
  auto* wall = Box("wall", {3, 0}, {1, 4});
  wall->gameObject()->AddComponent<TriggerLog>();
  auto* ball = GameObject::Create("ball");
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->freezeRotation = true;
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
  ball->AddComponent<TriggerLog>();
  rb->velocity = {5, 0};
  App::Step(60);
  EXPECT_LT(ball->transform().position().x, 2.6f);
  EXPECT_GT(ball->transform().position().x, 1.9f);
  ASSERT_GE(gEvents.size(), 2u);
  EXPECT_EQ(gEvents[0], "wall hit ball");
  EXPECT_EQ(gEvents[1], "ball hit wall");
}

// Listeners that join or leave while a pair touches: a side hears of the pair only while it has one,
// and each side's collision is its own (the normal points from it towards the other).
TEST_F(Physics, ListenersJoiningAndLeavingATouchingPair) {
  struct StayLog : Component, PhysicsListener2D {
    std::vector<Vec2>* normals = nullptr;
    void OnCollisionStay2D(const Collision2D& c) override {
      EXPECT_EQ(c.ownCollider->gameObject(), gameObject());
      normals->push_back(c.normal);
    }
  };
  std::vector<Vec2> ballHeard, wallHeard;
  Physics2D::setGravity({0, 0});
  auto* wall = Box("wall", {2, 0}, {1, 4});
  auto* ball = GameObject::Create("ball");
  ball->transform().localPosition = {1.45f, 0, 0};
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->freezeRotation = true;
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* ballLog = ball->AddComponent<StayLog>();
  ballLog->normals = &ballHeard;
  auto press = [&](int frames) {  // keeps the ball pressing on the wall
    for (int i = 0; i < frames; ++i) {
      rb->velocity = {1, 0};
      App::Step(1);
    }
  };
  press(4);
  ASSERT_FALSE(ballHeard.empty());
  EXPECT_GT(ballHeard.back().x, 0.9f);
  EXPECT_TRUE(wallHeard.empty());
  wall->gameObject()->AddComponent<StayLog>()->normals = &wallHeard;
  press(2);
  ASSERT_FALSE(wallHeard.empty());
  EXPECT_LT(wallHeard.back().x, -0.9f);
  GameObject::Destroy(ballLog);
  press(1);  // gone at the end of this frame
  size_t ballBefore = ballHeard.size(), wallBefore = wallHeard.size();
  press(2);
  EXPECT_EQ(ballHeard.size(), ballBefore);
  EXPECT_GT(wallHeard.size(), wallBefore);
}

// Bounds are Box2D's own box of the collider's shape, to the bit, however the object is turned,
// scaled or moved, and again after it moved (the cached shape follows).
TEST_F(Physics, BoundsAreBox2DsBoxOfTheWorldShape) {
  struct Case {
    Vec2 pos, scale, offset, size;
    float rot, parentRot;
  } cases[] = {
      {{0, 0}, {1, 1}, {0, 0}, {1, 1}, 0, 0},
      {{3.3f, -1.7f}, {1.5f, 0.7f}, {0.2f, 0.4f}, {1.2f, 1.0f}, 33, 0},
      {{-5, 2}, {-1, 1}, {0, 0.4f}, {0.8f, 2}, 0, 90},
      {{0.1f, 0.1f}, {2, 2}, {-0.3f, 0}, {0.5f, 0.25f}, 181, -45},
      {{7, 7}, {1, -1}, {1, 1}, {3, 0.1f}, -270, 12.5f},
  };
  for (const auto& k : cases) {
    World::Clear();
    auto* parent = GameObject::Create("p");
    parent->transform().localRotation = k.parentRot;
    auto* go = GameObject::Create("b", parent);
    go->transform().localPosition = {k.pos.x, k.pos.y, 0};
    go->transform().localScale = {k.scale.x, k.scale.y, 1};
    go->transform().localRotation = k.rot;
    auto* box = go->AddComponent<BoxCollider2D>();
    box->offset = k.offset;
    box->size = k.size;
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->offset = k.offset;
    circle->radius = k.size.x;
    for (int moved = 0; moved < 2; ++moved) {
      if (moved) go->transform().localPosition.x += 0.37f;
      for (Collider2D* c : {(Collider2D*)box, (Collider2D*)circle}) {
        b2PolygonShape poly;
        b2CircleShape round;
        bool isCircle = false, valid = false;
        physics_detail::WorldShape(c, poly, round, isCircle, valid);
        ASSERT_TRUE(valid);
        b2AABB want;
        b2Transform id;
        id.SetIdentity();
        poly.m_radius = 0;
        if (isCircle) round.ComputeAABB(&want, id, 0);
        else poly.ComputeAABB(&want, id, 0);
        Rect got = c->bounds();
        EXPECT_EQ(got.x, want.lowerBound.x) << k.rot << " " << isCircle << " " << moved;
        EXPECT_EQ(got.y, want.lowerBound.y) << k.rot << " " << isCircle << " " << moved;
        EXPECT_EQ(got.w, want.upperBound.x - want.lowerBound.x) << k.rot << " " << isCircle << " " << moved;
        EXPECT_EQ(got.h, want.upperBound.y - want.lowerBound.y) << k.rot << " " << isCircle << " " << moved;
      }
    }
  }
}

TEST_F(Physics, RaycastsHitNearestInOrderRespectMaskAndStartInside) {
  auto* nearBox = Box("near", {3, 0}, {1, 1}, 12);
  Box("far", {6, 0}, {1, 1}, 12);
  Box("skip", {4.5f, 0}, {1, 1}, 9);
  Box("circle", {0, 5}, {1, 1}, 12)->setEnabled(false);
  auto* c = GameObject::Create("ring");
  c->transform().localPosition = {0, 5, 0};
  c->layer = 12;
  c->AddComponent<CircleCollider2D>()->radius = 1;

  auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 100, 1u << 12);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3);

  std::vector<RaycastHit2D> all;
  Physics2D::RaycastAll({0, 0}, {1, 0}, 100, ContactFilter2D::NoFilter(), all);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.collider->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"near", "skip", "far"}));

  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f, 1u << 12));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));            // nothing behind
  auto up = Physics2D::Raycast({0, 0}, {0, 1}, 100);
  ASSERT_TRUE(up);
  EXPECT_EQ(up.collider->gameObject()->name, "ring");
  EXPECT_NEAR(up.distance, 4, 0.02f);
  auto inside = Physics2D::Raycast({3, 0}, {1, 0}, 1);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider, nearBox);
  EXPECT_EQ(inside.distance, 0);
}

TEST_F(Physics, ShapeQueriesAndBoundsFollowTheTransform) {
  auto* parent = GameObject::Create("parent");
  parent->transform().localPosition = {2, 1, 0};
  parent->transform().localScale = {2, 1, 1};
  auto* child = GameObject::Create("child", parent);
  auto* box = child->AddComponent<BoxCollider2D>();
  box->size = {1, 1};
  box->offset = {0.5f, 0};
  Rect r = box->bounds();
  EXPECT_NEAR(r.x, 2, 1e-4);
  EXPECT_NEAR(r.w, 2, 1e-4);
  EXPECT_NEAR(r.y, 0.5f, 1e-4);
  EXPECT_NEAR(r.h, 1, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 1}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1}), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({5, 1}, 1.2f), box);
  EXPECT_EQ(Physics2D::OverlapBox({5.6f, 1}, {3, 3}), nullptr);
  parent->transform().localPosition = {10, 1, 0};
  App::Step();
  EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 1}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1}), box);
  EXPECT_TRUE(box->OverlapPoint({11.5f, 1}));
}

TEST_F(Physics, BodiesMoveByVelocityAndPausedTimeMovesNothing) {
  auto* k = GameObject::Create("kin");
  auto* rb = k->AddComponent<Rigidbody2D>();
  rb->bodyType = BodyType::Kinematic;
  rb->velocity = {0, 3};
  auto* d = GameObject::Create("dyn");
  d->AddComponent<Rigidbody2D>();
  App::Step(60);
  EXPECT_NEAR(k->transform().position().y, 3, 0.01f);
  EXPECT_LT(d->transform().position().y, -4);  // falls under gravity
  Time::setTimeScale(0);
  App::Step(10);
  Time::setTimeScale(1);
  EXPECT_NEAR(k->transform().position().y, 3, 0.01f);
  // Teleporting the transform moves the body.
  k->transform().localPosition = {7, 0, 0};
  App::Step(1);
  EXPECT_NEAR(k->transform().position().x, 7, 1e-4);
  EXPECT_NEAR(k->transform().position().y, 0.05f, 0.01f);
}

// The collider's body is kept between asks: every change of the chain above it, of the bodies on it
// or of their state must show at the next ask.
TEST_F(Physics, AttachedRigidbodyFollowsHierarchyAndBodyChanges) {
  auto* top = GameObject::Create("top");
  auto* mid = GameObject::Create("mid", top);
  auto* other = GameObject::Create("other");
  auto* leaf = GameObject::Create("leaf", mid);
  auto* box = leaf->AddComponent<BoxCollider2D>();
  Rigidbody2D* topRb = nullptr;
  Rigidbody2D* midRb = nullptr;
  Rigidbody2D* otherRb = nullptr;
  Rigidbody2D* leafRb = nullptr;
  Rigidbody2D* none = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    Rigidbody2D** want;
  };
  const Case cases[] = {
      {"no body above", [] {}, &none},
      {"a body on the top", [&] { topRb = top->AddComponent<Rigidbody2D>(); }, &topRb},
      {"a nearer body joins", [&] { midRb = mid->AddComponent<Rigidbody2D>(); }, &midRb},
      {"the nearer one disabled", [&] { midRb->setEnabled(false); }, &topRb},
      {"enabled again", [&] { midRb->setEnabled(true); }, &midRb},
      {"moved under another object", [&] { leaf->SetParent(other); }, &none},
      {"that object gets a body", [&] { otherRb = other->AddComponent<Rigidbody2D>(); }, &otherRb},
      {"back under the middle one", [&] { leaf->SetParent(mid); }, &midRb},
      {"the nearer one destroyed", [&] { GameObject::Destroy(midRb); }, &topRb},
      {"a body on the collider's own object", [&] { leafRb = leaf->AddComponent<Rigidbody2D>(); }, &leafRb},
  };
  for (const Case& c : cases) {
    c.change();
    App::Step();
    Rigidbody2D* want = *c.want;
    EXPECT_EQ(box->attachedRigidbody(), want) << c.what;
    Physics2D::SyncTransforms();  // a destroy at the frame's end is seen by the next sync
    EXPECT_EQ(box->rb_, want) << c.what << " (the fixture rides on it)";
  }
  // Asked at once after each change, in the middle of a frame (the answer is kept between asks).
  Rigidbody2D* lateRb = nullptr;
  const Case atOnce[] = {
      {"its own body disabled", [&] { leafRb->setEnabled(false); }, &topRb},
      {"moved under the other object", [&] { leaf->SetParent(other); }, &otherRb},
      {"that body disabled", [&] { otherRb->setEnabled(false); }, &none},
      {"back under the middle one", [&] { leaf->SetParent(mid); }, &topRb},
      {"a body joins the middle one", [&] { lateRb = mid->AddComponent<Rigidbody2D>(); }, &lateRb},
      {"its own body enabled again", [&] { leafRb->setEnabled(true); }, &leafRb},
      {"its own body disabled once more", [&] { leafRb->setEnabled(false); }, &lateRb},
      {"the middle one's body disabled", [&] { lateRb->setEnabled(false); }, &topRb},
      {"the middle one moved under the other object", [&] { mid->SetParent(other); }, &none},
      {"and back under the top", [&] { mid->SetParent(top); }, &topRb},
  };
  for (const Case& c : atOnce) {
    box->attachedRigidbody();  // kept from here
    c.change();
    EXPECT_EQ(box->attachedRigidbody(), *c.want) << c.what;
  }
}

// A dynamic body weighs what its component says, whatever Box2D works out again from the fixtures
// on the way (a rotation freeze switched, a type switched, a fixture reshaped).
TEST_F(Physics, DynamicBodiesWeighWhatTheirComponentSays) {
  auto* unit = Unit("unit", {0, 0}, 9);
  auto* rb = unit->GetComponent<Rigidbody2D>();
  auto* hit = unit->FindChild("unit_hit")->GetComponent<BoxCollider2D>();
  struct Case {
    const char* what;
    std::function<void()> change;
    float want;
  };
  const Case cases[] = {
      {"as made", [] {}, 1},
      {"the mass set", [&] { rb->mass = 5; }, 5},
      {"rotation let free", [&] { rb->freezeRotation = false; }, 5},
      {"and frozen again", [&] { rb->freezeRotation = true; }, 5},
      {"made kinematic and dynamic again",
       [&] {
         rb->bodyType = BodyType::Kinematic;
         App::Step();
         rb->bodyType = BodyType::Dynamic;
       },
       5},
      {"its hit box grown", [&] { hit->size = {2, 3}; }, 5},
      {"the mass set again", [&] { rb->mass = 2; }, 2},
  };
  for (const Case& c : cases) {
    c.change();
    App::Step();
    EXPECT_FLOAT_EQ(rb->body_->GetMass(), c.want) << c.what;
  }
}

// A unit that stands still sleeps through the steps (Box2D leaves it out), yet every change around
// it reaches it as it would reach a body awake: a trigger made, moved, reshaped or refiltered over
// it, a teleport, a push, a trigger of its own switched to a solid box.
TEST_F(Physics, StillBodiesSleepYetMeetEveryChangeAroundThem) {
  Physics2D::setGravity({0, 0});
  Physics2D::IgnoreLayerCollision(9, 13);
  auto* unit = Unit("unit", {0, 0}, 9);
  auto* rb = unit->GetComponent<Rigidbody2D>();
  auto* hit = unit->FindChild("unit_hit")->GetComponent<BoxCollider2D>();
  App::Step(3);
  ASSERT_FALSE(rb->body_->IsAwake()) << "a still unit sleeps";
  BoxCollider2D* zone = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> want;  // what the unit hears over the next steps
  };
  const Case cases[] = {
      {"a trigger made over it", [&] { zone = Box("zone", {0.5f, 0}, {1, 1}, 0, true); }, {"unit enter zone"}},
      {"the trigger moved away", [&] { zone->transform().localPosition = {5, 0, 0}; }, {"unit exit zone"}},
      {"moved back", [&] { zone->transform().localPosition = {0.9f, 0, 0}; }, {"unit enter zone"}},
      {"shrunk off it", [&] { zone->size = {0.1f, 0.1f}; }, {"unit exit zone"}},
      {"grown back", [&] { zone->size = {1, 1}; }, {"unit enter zone"}},
      {"moved to an ignored layer", [&] { zone->gameObject()->layer = 13; }, {"unit exit zone"}},
      {"back to its layer", [&] { zone->gameObject()->layer = 0; }, {"unit enter zone"}},
      {"the layers made to ignore", [&] { Physics2D::IgnoreLayerCollision(0, 9); }, {"unit exit zone"}},
      {"and to meet again", [&] { Physics2D::IgnoreLayerCollision(0, 9, false); }, {"unit enter zone"}},
      {"the unit teleported off", [&] { unit->transform().localPosition = {-5, 0, 0}; }, {"unit exit zone"}},
      {"pushed back onto it", [&] { rb->velocity = {60, 0}; }, {"unit enter zone"}},
      {"its own hit box shrunk off it", [&] { hit->size = {0.5f, 0.5f}; }, {"unit exit zone"}},
      {"and grown back", [&] { hit->size = {1, 1}; }, {"unit enter zone"}},
  };
  for (const Case& c : cases) {
    gEvents.clear();
    c.change();
    if (rb->velocity.x != 0) {
      App::Step(5);  // 5 units in 5 frames
      rb->velocity = {0, 0};
    }
    App::Step(4);
    EXPECT_EQ(gEvents, c.want) << c.what;
    EXPECT_FALSE(rb->body_->IsAwake()) << c.what << ": asleep again once still";
  }
  EXPECT_NEAR(unit->transform().position().x, 0, 0.01f);
  // A solid fixture keeps the body awake (it could share a solver island with another body).
  hit->isTrigger = false;
  App::Step(4);
  EXPECT_TRUE(rb->body_->IsAwake());
}

// A query-only collider takes part in nothing (no fixture, no contacts, no query finds it) yet asks
// its own questions; clearing the flag brings it into the world at the next sync, setting it again
// takes it out, and the others that stay query-only stay out meanwhile. A flag changed and changed
// back between two syncs leaves the collider where it was; one changed while the collider is
// disabled holds when it is enabled again.
TEST_F(Physics, QueryOnlyCollidersAskButStayOutOfTheWorldWhileFlagged) {
  Physics2D::setGravity({0, 0});
  Unit("unit", {0, 0}, 9);
  auto* reach = Box("reach", {0, 0.2f}, {2, 2}, 10, true);
  reach->setQueryOnly(true);
  auto* sight = Box("sight", {0.5f, 0}, {1, 1}, 10, true);
  sight->gameObject()->AddComponent<TriggerLog>();
  std::vector<Collider2D*> found;
  enum How { Set, SetBack, WhileDisabled };
  struct Case {
    const char* what;
    bool queryOnly;
    How how;
    std::vector<std::string> events;  // over the next step
  };
  const Case cases[] = {
      {"in the world", false, Set, {"unit enter sight", "sight enter unit_hit"}},
      {"made query-only", true, Set, {"unit exit sight", "sight exit unit_hit"}},
      {"still query-only", true, Set, {}},
      {"cleared and set back", true, SetBack, {}},
      {"cleared", false, Set, {"unit enter sight", "sight enter unit_hit"}},
      {"set and cleared back", false, SetBack, {}},
      {"flagged again", true, Set, {"unit exit sight", "sight exit unit_hit"}},
      {"cleared while disabled", false, WhileDisabled, {"unit enter sight", "sight enter unit_hit"}},
      {"set while disabled", true, WhileDisabled, {"unit exit sight"}},  // the gone side hears nothing
  };
  for (const Case& c : cases) {
    gEvents.clear();
    if (c.how == SetBack) {
      sight->setQueryOnly(!c.queryOnly);
      Physics2D::OverlapPoint({0.5f, 0}, ContactFilter2D::ForLayer(10), found);  // a query between, no sync
    }
    if (c.how == WhileDisabled) {
      sight->setEnabled(false);
      sight->setQueryOnly(c.queryOnly);
      sight->setEnabled(true);
    } else {
      sight->setQueryOnly(c.queryOnly);
    }
    App::Step(1);
    EXPECT_EQ(gEvents, c.events) << c.what;
    EXPECT_EQ(sight->InWorld(), !c.queryOnly) << c.what;
    EXPECT_FALSE(reach->InWorld()) << c.what;
    Physics2D::OverlapPoint({0.5f, 0}, ContactFilter2D::ForLayer(10), found);
    EXPECT_EQ(Names(found), c.queryOnly ? std::vector<std::string>{} : std::vector<std::string>{"sight"}) << c.what;
    for (Collider2D* asker : {(Collider2D*)sight, (Collider2D*)reach}) {
      asker->OverlapCollider(ContactFilter2D::ForLayer(9), found);
      EXPECT_EQ(Names(found), std::vector<std::string>{"unit_hit"}) << c.what << ": " << asker->gameObject()->name;
    }
  }
}

// Shape queries answer exactly as Box2D's own overlap test, near the edges too (touching, inside
// the fixture's skin, at angles), for boxes along the axes (turned or not) and for a target whose
// body has just moved (the broad phase holds its box swept from where it was), and for a parked hit
// box (turned half a turn on its body, or not).
TEST_F(Physics, BoxQueriesAgreeWithBox2DsOverlapTestAtTheEdges) {
  struct Target {
    float rot;
    bool moved;
    bool parked = false;
  };
  for (Target t : {Target{17, false}, Target{0, false}, Target{180, false}, Target{0, true}, Target{0, true, true},
                   Target{180, true, true}}) {
    World::Clear();
    Physics2D::ResetCollisionMatrix();
    if (t.parked) Physics2D::IgnoreLayerCollision(9, 9);
    BoxCollider2D* target = nullptr;
    if (t.moved) {
      auto* unit = Unit("target", {0.3f, -0.2f}, t.parked ? 9 : 0);
      target = unit->FindChild("target_hit")->GetComponent<BoxCollider2D>();
      target->gameObject()->transform().localRotation = t.rot;
      target->size = {1.2f, 0.8f};
      unit->GetComponent<Rigidbody2D>()->velocity = {48, -30};
      App::Step(1);
    } else {
      target = Box("target", {0.3f, -0.2f}, {1.2f, 0.8f}, 0, true);
      target->gameObject()->transform().localRotation = t.rot;
    }
    Physics2D::SyncTransforms();
    ASSERT_EQ(target->parked_ != nullptr, t.parked);
    ASSERT_TRUE(target->fixture_ || t.parked);
    const b2Shape* shape = t.parked ? &target->parked_->shape() : target->fixture_->GetShape();
    const b2Transform& xf =
        t.parked ? target->parked_->body->GetTransform() : target->fixture_->GetBody()->GetTransform();
    b2AABB at;
    shape->ComputeAABB(&at, xf, 0);
    const b2Vec2 mid = at.GetCenter();
    if (t.moved) {
      ASSERT_GT(mid.x, 0.9f) << "the body moved";
    }
    b2Transform id;
    id.SetIdentity();
    int agree = 0, hits = 0;
    for (float angle : {0.f, 30.f, 45.f, 90.f, 180.f}) {
      for (float dx = -1.6f; dx <= 1.6f; dx += 0.0125f) {
        for (float dy : {-0.9f, -0.665f, -0.655f, -0.65f, -0.62f, -0.3f, 0.f, 0.41f, 0.65f, 0.655f, 0.7f}) {
          Vec2 center{mid.x + dx, mid.y + dy};
          Vec2 size{0.9f, 0.5f};
          b2PolygonShape q;
          q.SetAsBox(size.x * 0.5f, size.y * 0.5f, {center.x, center.y}, angle * kDeg2Rad);
          q.m_radius = 0;
          bool want = b2TestOverlap(&q, 0, shape, 0, id, xf);
          std::vector<Collider2D*> found;
          bool got = Physics2D::OverlapBox(center, size, angle, ContactFilter2D::NoFilter(), found) > 0;
          EXPECT_EQ(got, want) << "target " << t.rot << (t.moved ? " moved" : "") << (t.parked ? " parked" : "")
                               << ", angle " << angle << " at " << dx << ", " << dy;
          agree += got == want;
          hits += want;
        }
      }
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(agree, 1000);
  }
}

// A float's bits, for comparing runs exactly.
std::string Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  char buf[12];
  std::snprintf(buf, sizeof buf, "%08x", u);
  return buf;
}

// A trigger on a layer that meets neither itself nor the other parked layers (a unit's hit box) is
// kept out of Box2D's broad phase and its contacts are worked out at the step. The same fight run
// with the hit boxes parked and as fixtures must come out the same to the bit: callbacks and their
// order, every query's answer (ray hits with their points), positions, and the bodies' mass and
// centre through reshapes, layer switches between parked layers, disabling, teleports, mass changes,
// a destroyed hit box and at last a matrix change that makes the parked layer meet itself (the
// parked triggers become fixtures there, their mass unchanged). A turning body's trigger is never
// parked.
TEST_F(Physics, ParkedTriggersAnswerAndMoveExactlyAsFixturesWould) {
  auto fight = [](bool park) {
    World::Clear();
    Physics2D::ResetCollisionMatrix();
    Physics2D::setGravity({0, 0});
    gEvents.clear();
    Physics2D::IgnoreLayerCollision(9, 9);
    Physics2D::IgnoreLayerCollision(9, 11);
    Physics2D::IgnoreLayerCollision(11, 11);
    // An empty layer taken before them, which 9 and 11 meet: they then stay fixtures.
    if (!park) Physics2D::IgnoreLayerCollision(5, 5);
    auto* a = Unit("a", {0, 0}, 9);
    auto* b = Unit("b", {0.5f, 0.1f}, 9);
    // A second hit box on a, off its centre: the body's mass and centre come from both.
    auto* foot = GameObject::Create("a_foot", a);
    foot->layer = 9;
    foot->transform().localPosition = {0.3f, -0.4f, 0};
    auto* footBox = foot->AddComponent<BoxCollider2D>();
    footBox->size = {0.6f, 0.3f};
    footBox->isTrigger = true;
    auto* spin = Unit("spin", {1, 2.5f}, 9);
    auto* spinRb = spin->GetComponent<Rigidbody2D>();
    spinRb->freezeRotation = false;
    spinRb->angularVelocity = 90;
    auto* zone = Box("zone", {3, 0}, {1, 2}, 0, true);
    zone->gameObject()->AddComponent<TriggerLog>();
    auto* shot = GameObject::Create("shot");
    shot->transform().localPosition = {-3, 0.3f, 0};
    auto* shotRb = shot->AddComponent<Rigidbody2D>();
    shotRb->gravityScale = 0;
    shotRb->freezeRotation = true;
    shotRb->velocity = {7, 0};
    auto* shotBox = shot->AddComponent<CircleCollider2D>();
    shotBox->radius = 0.2f;
    shotBox->isTrigger = true;
    shot->AddComponent<TriggerLog>();
    auto hitOf = [](GameObject* u) { return u->FindChild(u->name + "_hit")->GetComponent<BoxCollider2D>(); };
    auto* aRb = a->GetComponent<Rigidbody2D>();
    aRb->velocity = {3, 0.5f};
    b->GetComponent<Rigidbody2D>()->velocity = {-1, 0};

    std::vector<std::string> log;
    auto record = [&](int frame) {
      std::string l = std::to_string(frame) + ":";
      for (auto& e : gEvents) l += " [" + e + "]";
      gEvents.clear();
      for (GameObject* u : {a, b, spin, shot}) {
        if (!u->GetComponent<Rigidbody2D>()) continue;
        b2Body* body = u->GetComponent<Rigidbody2D>()->body_;
        Vec3 p = u->transform().position();
        l += " " + u->name + "@" + Bits(p.x) + "," + Bits(p.y) + "," + Bits(u->transform().rotation());
        l += " m" + Bits(body->GetMass()) + " c" + Bits(body->GetLocalCenter().x) + "," +
             Bits(body->GetLocalCenter().y) + " w" + Bits(body->GetWorldCenter().x) + "," +
             Bits(body->GetWorldCenter().y);
      }
      std::vector<Collider2D*> found;
      Physics2D::OverlapBox({1, 0}, {4, 3}, 0, ContactFilter2D::NoFilter(), found);
      l += " box:";
      for (auto& n : Names(found)) l += " " + n;
      Physics2D::OverlapPoint(b->transform().position().xy() + Vec2{0, 0.4f}, ContactFilter2D::ForLayer(9), found);
      l += " point:";
      for (auto& n : Names(found)) l += " " + n;
      Physics2D::OverlapCircle({0.5f, 0.5f}, 0.7f, ContactFilter2D::ForMask((1u << 9) | (1u << 11)), found);
      l += " circle:";
      for (auto& n : Names(found)) l += " " + n;
      if (auto* h = a->FindChild("a_hit"); h && h->GetComponent<BoxCollider2D>()) {
        h->GetComponent<BoxCollider2D>()->OverlapCollider(ContactFilter2D::NoFilter(), found);
        l += " a_hit:";
        for (auto& n : Names(found)) l += " " + n;
      }
      std::vector<RaycastHit2D> hits;
      Physics2D::RaycastAll({-4, 0.25f}, {1, 0.05f}, 12, ContactFilter2D::NoFilter(), hits);
      l += " ray:";
      for (auto& h : hits)
        l += " " + h.collider->gameObject()->name + "(" + Bits(h.point.x) + "," + Bits(h.point.y) + "," +
             Bits(h.normal.x) + "," + Bits(h.normal.y) + "," + Bits(h.fraction) + ")";
      log.push_back(l);
    };
    for (int frame = 0; frame < 48; ++frame) {
      switch (frame) {
        case 5:
          hitOf(a)->size = {1.4f, 0.6f};
          break;
        case 7:
          footBox->offset = {0.1f, 0};
          break;
        case 9:
          hitOf(a)->gameObject()->layer = 11;
          break;
        case 14:
          hitOf(b)->setEnabled(false);
          break;
        case 17:
          hitOf(b)->setEnabled(true);
          break;
        case 20:
          b->transform().localPosition = {3, 0, 0};
          break;
        case 24:
          hitOf(a)->gameObject()->layer = 9;
          zone->size = {2, 2};
          break;
        case 27:
          aRb->mass = 3;
          break;
        case 30:
          GameObject::Destroy(hitOf(spin)->gameObject());
          break;
        case 34:
          aRb->velocity = {-2, 0};
          break;
        case 38:
          Physics2D::IgnoreLayerCollision(9, 9, false);
          break;
      }
      App::Step();
      if (frame == 2) {
        EXPECT_TRUE(hitOf(a)->InWorld());
        EXPECT_EQ(hitOf(a)->parked_ != nullptr, park);
        EXPECT_EQ(hitOf(a)->fixture_ == nullptr, park);
        EXPECT_EQ(footBox->parked_ != nullptr, park);
        EXPECT_FALSE(hitOf(spin)->parked_) << "a turning body's trigger stays a fixture";
        EXPECT_FALSE(shotBox->parked_) << "layer 0 meets itself";
      }
      if (frame == 40) {
        EXPECT_FALSE(hitOf(a)->parked_) << "layer 9 meets itself now";
        EXPECT_TRUE(hitOf(a)->fixture_);
      }
      // Pairs a matrix change lets meet are found by the next step at the latest (Box2D's refilter
      // may leave them a step late): that step's callbacks are heard with the next one's.
      if (frame == 38) continue;
      record(frame);
    }
    return log;
  };
  const auto parked = fight(true);
  const auto fixtures = fight(false);
  ASSERT_EQ(parked.size(), fixtures.size());
  for (size_t i = 0; i < parked.size(); ++i) EXPECT_EQ(parked[i], fixtures[i]);
  // The fight is busy enough to show something: the shot met the hit boxes, the units met the zone,
  // the hit boxes met each other once their layer could.
  std::string all;
  for (auto& l : parked) all += l;
  for (const char* e :
       {"[shot enter a_hit]", "[a enter shot]", "[zone enter b_hit]", "[a enter b_hit]", "a_hit: b_hit"})
    EXPECT_NE(all.find(e), std::string::npos) << e;
}

// Colliders leave the world's lists in any order, whatever list holds them (in the world, parked,
// query-only), and the rest answer as before: queries find exactly the ones in the world, in
// creation order, and the query-only ones still ask.
TEST_F(Physics, CollidersLeavingInAnyOrderLeaveTheRestAnswering) {
  Physics2D::setGravity({0, 0});
  Physics2D::IgnoreLayerCollision(9, 9);  // triggers on 9 are parked
  std::vector<BoxCollider2D*> boxes;
  for (int i = 0; i < 7; ++i) {
    const bool parked = i == 1 || i == 4;
    boxes.push_back(Box("c" + std::to_string(i), {0.1f * i, 0}, {1, 1}, parked ? 9 : 0, parked));
  }
  auto* rider = GameObject::Create("rider");
  rider->AddComponent<Rigidbody2D>()->gravityScale = 0;
  rider->GetComponent<Rigidbody2D>()->freezeRotation = true;
  boxes[4]->gameObject()->SetParent(rider);
  // Made query-only one sync at a time, the later-made first.
  for (int i : {6, 2, 5}) {
    boxes[i]->setQueryOnly(true);
    App::Step(1);
  }
  ASSERT_TRUE(boxes[1]->parked_ && boxes[4]->parked_);
  struct Case {
    int leaves;           // destroyed before the step (-1: none), or made a full collider again (+10)
    const char* inWorld;  // what a box query over all of them finds
  };
  const Case cases[] = {
      {-1, "c0 c1 c3 c4"}, {5, "c0 c1 c3 c4"}, {1, "c0 c3 c4"},  {12, "c0 c2 c3 c4"},
      {0, "c2 c3 c4"},     {4, "c2 c3"},       {6, "c2 c3"},     {3, "c2"},
  };
  std::vector<bool> gone(boxes.size(), false);
  for (const Case& c : cases) {
    if (c.leaves >= 10) {
      boxes[c.leaves - 10]->setQueryOnly(false);
    } else if (c.leaves >= 0) {
      GameObject::Destroy(boxes[c.leaves]->gameObject());
      gone[c.leaves] = true;
    }
    App::Step(1);
    const std::string what = "after " + std::to_string(c.leaves);
    std::vector<Collider2D*> found;
    Physics2D::OverlapBox({0.3f, 0}, {3, 3}, 0, ContactFilter2D::NoFilter(), found);
    std::string names;
    for (auto& n : Names(found)) names += (names.empty() ? "" : " ") + n;
    EXPECT_EQ(names, c.inWorld) << what;
    const int expected = (int)std::count(c.inWorld, c.inWorld + std::strlen(c.inWorld), 'c');
    int inWorld = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (gone[i]) continue;
      inWorld += boxes[i]->InWorld();
      if (!boxes[i]->queryOnly()) continue;
      boxes[i]->OverlapCollider(ContactFilter2D::NoFilter(), found);
      EXPECT_EQ((int)found.size(), expected) << what << " c" << i;
    }
    EXPECT_EQ(inWorld, expected) << what;
  }
}

}  // namespace
