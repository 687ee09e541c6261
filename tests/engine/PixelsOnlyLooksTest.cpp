// Skeletons, particles and tile maps make only pixels, so frames that make none (headless runs
// between screenshots) leave them out of the draw walk. Whatever happened to one in such frames, the
// next frame with pixels must draw it again: after frames without pixels, switched off and on, its
// object put to sleep and woken, or made while only frames without pixels ran.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tilemap/Tilemap.h"

using namespace eng;

namespace {

const char* kSkeleton = R"({
  "name": "pixels",
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "box", "color": "ffffff"}],
  "skins": {"default": {"body": {"box": {"image": "none.svg", "width": 1, "height": 1}}}},
  "animations": {"idle": {"duration": 1.0}}
})";

class PixelsOnlyLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(true);
    World::Clear();
    if (!Renderer::Ready()) GTEST_SKIP() << "no renderer";
    Renderer::SetCountPixels(true);
  }
  void TearDown() override {
    Renderer::SetCountPixels(false);
    Renderer::SetDrawOnlyForScreenshots(false);
    World::Clear();
  }

 public:
  // Whether one frame, with pixels or without, drew `d`.
  static bool Drew(const Drawable* d, bool pixels) {
    Renderer::SetDrawOnlyForScreenshots(!pixels);
    Renderer::RenderFrame();
    for (const DrawnPixels& p : Renderer::FramePixels())
      if (p.drawable == d && p.triangles > 0) return true;
    return false;
  }
};

struct Look {
  const char* what;
  std::function<Component*(GameObject*)> make;  // on the given object, ready to draw
};

const Look kLooks[] = {
    {"skeleton",
     [](GameObject* go) -> Component* {
       auto* s = go->AddComponent<SkeletonAnimation>();
       std::string err;
       auto d = SkeletonData::Parse(kSkeleton, &err);
       EXPECT_TRUE(d) << err;
       s->SetData(d);
       return s;
     }},
    {"particles",
     [](GameObject* go) -> Component* {
       auto* ps = go->AddComponent<ParticleSystem>();
       ps->settings.burst = 4;
       ps->settings.lifetime = 100;
       ps->settings.startSize = ps->settings.endSize = 0.5f;
       ps->settings.gravity = {0, 0};
       ps->Play();
       ps->Simulate(0.01f);
       EXPECT_GT(ps->particleCount(), 0);
       return ps;
     }},
    {"tile map",
     [](GameObject* go) -> Component* {
       auto* map = go->AddComponent<Tilemap>();
       auto tex = Assets::White();
       map->SetTile({0, 0, 0}, Tile::FromSprite(Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4), "white"));
       return map;
     }},
};

TEST_F(PixelsOnlyLooks, FramesWithPixelsDrawThemWhateverHappenedInFramesWithout) {
  struct Change {
    const char* what;
    std::function<void(Component*)> apply;
  };
  const Change changes[] = {
      {"frames without pixels",
       [](Component*) {
         Drew(nullptr, false);
         Drew(nullptr, false);
       }},
      {"switched off and on between them",
       [](Component* c) {
         c->setEnabled(false);
         Drew(nullptr, false);
         c->setEnabled(true);
         Drew(nullptr, false);
       }},
      {"its object asleep for a frame without pixels",
       [](Component* c) {
         c->gameObject()->SetActive(false);
         Drew(nullptr, false);
         c->gameObject()->SetActive(true);
       }},
  };
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    World::Clear();
    // Made while frames make no pixels: the first screenshot-like frame still finds it.
    Drew(nullptr, false);
    Component* c = look.make(GameObject::Create(look.what));
    auto* d = dynamic_cast<Drawable*>(c);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Drew(d, true)) << "made between frames without pixels";
    for (const Change& ch : changes) {
      SCOPED_TRACE(ch.what);
      ch.apply(c);
      EXPECT_TRUE(Drew(d, true));
    }
    c->setEnabled(false);
    EXPECT_FALSE(Drew(d, true)) << "switched off";
  }
}

}  // namespace
