/*
 * Sets up a demo scene that scatters boxes over the ground plane, runs a collision system on them
 * and draws them from above. Start puts the same bodies into both systems and the tree, while
 * Update steps just the system chosen by CSType and then refills the tree. Contact reports go to
 * the bodies, which change their colour, and Draw shows it.
 */
#include "foundation/physics/DemoScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Bulwark::Physics {

void DemoScript::Start() {
  // The tree comes first because the quadtree system keeps a raw pointer to it.
  tree_ = std::make_unique<QuadTree>(eng::Rect{0, 0, WorldSize.x, WorldSize.y}, BodiesPerNode, MaxSplits);
  quad_ = std::make_unique<CollisionSystemQuadTree>(tree_.get());
  brute_ = std::make_unique<CollisionSystemBrute>();
  for (int i = 0; i < MaxBodies; ++i) {
    auto* go = eng::GameObject::Create("DemoPhysicsBody" + std::to_string(i), gameObject());
    go->transform().setPosition({eng::Random::Range(0.f, WorldSize.x), 0, eng::Random::Range(0.f, WorldSize.y)});
    auto* body = go->AddComponent<DemoPhysicsBody>();
    body->shape().SetCenter(go->transform().position());
    bodies_.push_back(body);
    // Both systems write the body's single reference id, so bodies must enter both in the same
    // order: the tenth then has id 9 in each.
    quad_->AddBody(body);
    brute_->AddBody(body);
    tree_->AddBody(body);
  }
  eng::Log::Info("QuadtreeDemo bodies: " + std::to_string(bodies_.size()) +
                 " system: " + (CSType == CollisionSystemType::QuadTree ? "QuadTree" : "Brute"));
}

CollisionSystem* DemoScript::active() const {
  // The casts give both branches one type; pointers to two sibling classes have no common type of
  // their own.
  return CSType == CollisionSystemType::QuadTree ? (CollisionSystem*)quad_.get() : (CollisionSystem*)brute_.get();
}

void DemoScript::RebuildTree() {
  tree_->Clear();
  for (auto* b : bodies_) tree_->AddBody(b);
}

void DemoScript::Update() {
  if (!tree_) return;
  active()->Step();
  RebuildTree();
  if (!loggedContacts_) {
    loggedContacts_ = true;
    eng::Log::Info("QuadtreeDemo contacts: " + std::to_string(active()->ContactCount()));
  }
}

void DemoScript::OnDestroy() {
  // The bodies are children and go with this object; drop them from the systems first.
  bodies_.clear();
  // The quadtree system goes before the tree it points to. Once tree_ is null, Update and Draw
  // return early.
  quad_.reset();
  brute_.reset();
  tree_.reset();
}

eng::SortKey DemoScript::GetSortKey() const { return eng::MakeSortKey(gameObject(), "Default", 0, seq_); }

void DemoScript::Draw(eng::RenderContext& ctx) {
  if (!tree_) return;
  // Seen from above: world (x, z) drawn as the plane's (x, y).
  auto toScreen = [&](float x, float z) { return ctx.WorldToScreen({x, z}); };
  tree_->ForEachNode([&](const eng::Rect& r) {
    eng::Vec2 a = toScreen(r.x, r.y), b = toScreen(r.xMax(), r.yMax());
    // Min and abs keep the rectangle valid if an axis is flipped on screen: y values 300 and 280
    // give y 280 and height 20.
    ctx.DrawRectOutline({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
                        eng::Color{0, 1, 1, 1});
  });
  for (auto* body : bodies_) {
    eng::Vec3 mn = body->shape().Min(), mx = body->shape().Max();
    eng::Vec2 a = toScreen(mn.x, mn.z), b = toScreen(mx.x, mx.z);
    // At least 2 wide and high on screen, so that a small body does not vanish.
    eng::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(2.f, std::abs(b.x - a.x)),
                std::max(2.f, std::abs(b.y - a.y))};
    ctx.FillRect(r, body->color);
  }
}

namespace {
void BuildQuadtreeDemo() {
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<eng::Camera>();
  c->backgroundColor = eng::Color::Rgb(30, 30, 36);
  c->orthographicSize = 105;
  // Draw uses world z as the plane's y, so this position stands for world x 100 and z 100.
  cam->transform().localPosition = {100, 100, 0};
  auto* root = eng::GameObject::Create("DemoScript");
  auto* demo = root->AddComponent<DemoScript>();
  demo->CSType = DemoScript::CollisionSystemType::QuadTree;
}
}  // namespace

void RegisterQuadtreeDemo() { eng::SceneManager::Register("QuadtreeDemo", BuildQuadtreeDemo); }

}  // namespace Bulwark::Physics
