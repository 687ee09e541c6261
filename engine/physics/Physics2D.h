// The 2D physics world (Box2D underneath): layers with a collision matrix, contact filters, overlap
// queries, ray casts, and the step that moves bodies and delivers trigger and collision callbacks.
//
// Rules:
// - 32 layers; a collider's layer is its object's layer. Two colliders touch only when the collision
//   matrix lets their layers meet (all pairs meet until IgnoreLayerCollision says otherwise).
// - Contacts (and so callbacks) need at least one dynamic body in the pair: a kinematic or static
//   collider never touches another kinematic or static one. Moving trigger users are therefore
//   dynamic bodies with gravity scale 0.
// - Queries see colliders as they stood at the last sync. The world syncs itself from the
//   transforms at the physics step, at the first query of a frame and at the first query after any
//   collider or rigidbody was enabled; SyncTransforms() forces it. The querying collider itself is
//   always taken as it stands at that sync.
// - Query results and callbacks come in collider creation order (ray hits by distance, then
//   creation order). Queries include trigger colliders unless the filter excludes them.
// - The step runs once per frame in the Physics phase on scaled game time; a frame with zero
//   delta (time scale 0) moves nothing and delivers no callbacks.
// - Callbacks per frame: exits first (pairs no longer touching, including those whose collider was
//   disabled, destroyed or deactivated; the gone side gets nothing), then enters and stays in pair
//   order. A pair is a trigger pair when either collider is a trigger.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct ContactFilter2D {
  bool useLayerMask = false;
  uint32_t layerMask = kAllLayers;
  bool includeTriggers = true;
  static ContactFilter2D NoFilter() { return {}; }
  // A filter that selects exactly one layer.
  static ContactFilter2D ForLayer(int layer) { return {true, 1u << (layer & 31), true}; }
  static ContactFilter2D ForMask(uint32_t mask) { return {true, mask, true}; }
  bool Accepts(const Collider2D* c) const;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // Layer names (for NameToLayer); unnamed layers are "".
  static void SetLayerName(int layer, const std::string& name);
  static const std::string& LayerToName(int layer);
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static uint32_t GetMask(std::initializer_list<const char*> names);

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void ResetCollisionMatrix();

  static Vec2 gravity();
  static void setGravity(Vec2 g);
  // When false the main loop does not step the world (tests and benchmarks step by hand).
  static void SetAutoSimulation(bool on);
  static bool AutoSimulation();

  static int OverlapCollider(const Collider2D* c, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  static int OverlapBox(Vec2 center, Vec2 size, float angleDeg, const ContactFilter2D& filter,
                        std::vector<Collider2D*>& results);
  static int OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  static int OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  // First collider found (creation order), or null.
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg = 0, uint32_t mask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers);

  // Nearest hit along the ray; a collider containing the origin is hit at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e6f, uint32_t mask = kAllLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter);
  static int RaycastAll(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter,
                        std::vector<RaycastHit2D>& results);

  // Steps the world by dt: sync from transforms, move bodies, write transforms, deliver callbacks.
  static void Simulate(float dt);
  static void SyncTransforms();
  // Counts, for tests and diagnostics.
  static int ColliderCount();
  static int TouchingPairCount();
};

}  // namespace eng
