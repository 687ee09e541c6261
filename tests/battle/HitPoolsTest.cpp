// The sparks and damage numbers a battle fills its pool with while loading: a copy made then must
// come out, move, fade and go back exactly as a copy built on the spot when the pool ran dry, and a
// copy used before must replay a blow as a new one does.
#include <gtest/gtest.h>

#include <cstdio>
#include <typeinfo>
#include <string>
#include <vector>

#include "battle/scene/GameScene.h"
#include "battle/unit/HitText.h"
#include "battle/unit/UnitTemplates.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ObjectPool.h"

namespace {

using GameScripts::ObjectPool;
using GameScripts::Game::GameScene;
using GameScripts::Game::GameUnit::HitText;

class HitPoolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 1.f / 60.f);
    eng::World::Clear();
    static bool registered = false;
    if (!registered) GameScripts::Game::GameUnit::RegisterUnitTemplates();
    registered = true;
  }
  void TearDown() override { eng::World::Clear(); }

  // What a copy shows and holds, relative to where it was spawned.
  static std::string Describe(eng::GameObject* g, eng::Vec3 at) {
    char buf[256];
    eng::Vec3 p = g->transform().position() - at;
    std::string s = g->name + (g->activeInHierarchy() ? " on" : " off");
    std::snprintf(buf, sizeof buf, " at %.6f %.6f %.6f rot %.6f scale %.3f %.3f", p.x, p.y, p.z,
                  g->transform().localRotation, g->transform().localScale.x, g->transform().localScale.y);
    s += buf;
    s += " children " + std::to_string(g->children().size());
    for (auto& c : g->components()) s += std::string(" ") + typeid(*c).name() + (c->enabled() ? "+" : "-");
    if (auto* t = g->GetComponent<eng::TextMesh>()) {
      std::snprintf(buf, sizeof buf, " text '%s' %d %d %s %d colour %.6f %.6f %.6f %.6f", t->text.c_str(), t->fontSize,
                    (int)t->bold, t->sortingLayerName.c_str(), t->sortingOrder, t->color.r, t->color.g, t->color.b,
                    t->color.a);
      s += buf;
    }
    if (auto* h = g->GetComponent<HitText>())
      s += std::string(" hit text ") + std::to_string(h->duration) + (h->textMesh == g->GetComponent<eng::TextMesh>() ? " own" : " other");
    if (auto* sr = g->GetComponent<eng::SpriteRenderer>()) {
      const eng::Sprite* sp = sr->sprite.get();
      std::snprintf(buf, sizeof buf, " sprite %s %p %.1f %.1f %s %d colour %.6f %.6f %.6f %.6f", sp ? sp->name.c_str() : "-",
                    sp ? (void*)sp->texture.get() : nullptr, sp ? sp->sizeInUnits().x : 0.f, sp ? sp->sizeInUnits().y : 0.f,
                    sr->sortingLayerName.c_str(), sr->sortingOrder, sr->color.r, sr->color.g, sr->color.b, sr->color.a);
      s += buf;
    }
    return s;
  }
  static eng::GameObject* SpawnAndShow(const std::string& name, eng::Vec3 at, uint64_t seed) {
    eng::GameObject* g = ObjectPool::Spawn(name, nullptr, at);
    if (!g) return nullptr;
    eng::Random::Seed(seed);
    if (auto* h = g->GetComponent<HitText>()) h->Show("12");
    return g;
  }
};

TEST_F(HitPoolsTest, PrefilledBuiltOnTheSpotAndReusedCopiesPlayABlowAlike) {
  struct Case {
    const char* name;
    int copies;
  };
  const Case cases[] = {{"hitText", GameScene::kHitTextCopies}, {"hitEffect", GameScene::kHitEffectCopies}};
  const eng::Vec3 at{3.5f, -2.25f, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World::Clear();
    GameScene::PrefillHitPools();
    ASSERT_EQ(ObjectPool::CountPooled(c.name), c.copies);
    GameScene::PrefillHitPools();  // a pool that exists is left alone
    ASSERT_EQ(ObjectPool::CountPooled(c.name), c.copies);

    // The first copy was made at load, the last one is built because the pool ran dry.
    std::vector<eng::GameObject*> out;
    for (int i = 0; i <= c.copies; ++i) out.push_back(SpawnAndShow(c.name, at, 77));
    ASSERT_TRUE(out.front() && out.back());
    EXPECT_EQ(ObjectPool::CountPooled(c.name), 0);
    eng::GameObject* made = out.front();
    eng::GameObject* built = out.back();
    ASSERT_EQ(Describe(made, at), Describe(built, at));

    // Frame by frame the same, and back to the pool on the same frame.
    std::vector<std::string> played;
    int frames = 0;
    while (ObjectPool::IsSpawned(made) && frames < 200) {
      played.push_back(Describe(made, at));
      ASSERT_EQ(played.back(), Describe(built, at)) << "frame " << frames;
      eng::App::Step();
      ++frames;
    }
    ASSERT_LT(frames, 200) << "the copy never went back to the pool";
    EXPECT_FALSE(ObjectPool::IsSpawned(built)) << "frame " << frames;
    EXPECT_EQ(ObjectPool::CountPooled(c.name), c.copies + 1);

    // A copy taken again replays the blow as the new one did.
    eng::GameObject* again = SpawnAndShow(c.name, at, 77);
    ASSERT_EQ(again, made) << "the copy idle longest comes out first";
    for (size_t f = 0; f < played.size(); ++f) {
      ASSERT_TRUE(ObjectPool::IsSpawned(again)) << "frame " << f;
      ASSERT_EQ(Describe(again, at), played[f]) << "frame " << f;
      eng::App::Step();
    }
    EXPECT_FALSE(ObjectPool::IsSpawned(again));
  }
}

}  // namespace
