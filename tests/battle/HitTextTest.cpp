// The floating damage number: one tween drives its drift and its tint, and every frame it must show
// what a move tween and a colour tween of its length, started together, would show; a number whose
// text went first keeps drifting, one whose object went leaves nothing running.
#include <gtest/gtest.h>

#include "battle/unit/HitText.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Font.h"
#include "engine/tween/Tweens.h"

namespace {

using GameScripts::Game::GameUnit::HitText;

class HitTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
  }
  void TearDown() override { eng::World::Clear(); }

  static eng::TextMesh* Text(const char* name, eng::Vec3 at) {
    auto* go = eng::GameObject::Create(name);
    go->transform().localPosition = at;
    return go->AddComponent<eng::TextMesh>();
  }
  // The same draws in the same order as Show, played by a move tween and a colour tween.
  static void ShowByTwoTweens(eng::TextMesh* tm, float duration) {
    eng::Vec3 p = tm->transform().position();
    eng::Vec3 to = p + eng::Vec3{eng::Random::Range(-1.f, 1.f), 0.5f, 0};
    eng::DoMove(tm->gameObject(), to, duration);
    eng::Color c1{eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), eng::Random::Range(0.5f, 1.f), 0.7f};
    tm->color = c1;
    eng::Color c2{eng::Random::Range(0.f, c1.r), eng::Random::Range(0.f, c1.g), eng::Random::Range(0.f, c1.b), 0.7f};
    eng::DoColor(tm, c2, duration);
  }
};

TEST_F(HitTextTest, DriftsAndTintsFrameByFrameAsAMoveAndAColourTweenWould) {
  struct Case {
    uint64_t seed;
    eng::Vec3 at;
    float duration;
  };
  const Case cases[] = {{7, {3, 4, 0}, 0.8f}, {99, {-12.5f, 0.25f, 1}, 0.5f}, {2024, {40, -3, 0}, 1.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    eng::TextMesh* shown = Text("shown", c.at);
    auto* ht = shown->gameObject()->AddComponent<HitText>();
    ht->textMesh = shown;
    ht->duration = c.duration;
    eng::TextMesh* twin = Text("twin", c.at);
    eng::Random::Seed(c.seed);
    ht->Show("12");
    eng::Random::Seed(c.seed);
    ShowByTwoTweens(twin, c.duration);
    EXPECT_EQ(shown->text, "12");
    for (int frame = 0; frame < 80; ++frame) {
      eng::App::Step();
      eng::Vec3 a = shown->transform().position(), b = twin->transform().position();
      ASSERT_EQ(a.x, b.x) << "frame " << frame;
      ASSERT_EQ(a.y, b.y) << "frame " << frame;
      ASSERT_EQ(a.z, b.z) << "frame " << frame;
      ASSERT_EQ(shown->color.r, twin->color.r) << "frame " << frame;
      ASSERT_EQ(shown->color.g, twin->color.g) << "frame " << frame;
      ASSERT_EQ(shown->color.b, twin->color.b) << "frame " << frame;
      ASSERT_EQ(shown->color.a, twin->color.a) << "frame " << frame;
    }
    eng::GameObject::DestroyImmediate(shown->gameObject());
    eng::GameObject::DestroyImmediate(twin->gameObject());
  }
}

TEST_F(HitTextTest, ATextGoneFirstStillDriftsAndAnObjectGoneLeavesNothingRunning) {
  eng::TextMesh* shown = Text("shown", {0, 0, 0});
  auto* ht = shown->gameObject()->AddComponent<HitText>();
  ht->textMesh = shown;
  ht->duration = 0.8f;
  eng::Random::Seed(5);
  ht->Show("7");
  eng::App::Step(2);
  eng::GameObject* go = shown->gameObject();
  float y = go->transform().position().y;
  eng::GameObject::Destroy(shown);  // gone at the end of the frame
  ht->textMesh = nullptr;
  eng::App::Step(5);
  EXPECT_GT(go->transform().position().y, y) << "the drift goes on without the text";
  eng::GameObject::DestroyImmediate(go);
  eng::App::Step(60);  // the tween's object is gone: nothing may touch it
}

}  // namespace
