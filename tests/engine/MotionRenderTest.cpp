/*
 * Draws a small known square off screen and reads single pixels back to check what each material
 * effect does. Square builds the sprite, a test changes its material, and Shot renders that one
 * object into a texture of the same size, so texture and result coordinates agree. The PNG round
 * trip needs no renderer and therefore stays outside the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/fx/Material.h"
#include "engine/fx/Png.h"
#include "engine/fx/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {
class MotionRender : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(true);
    World::Clear();
    // Skipping in SetUp keeps the test body from running on a machine that cannot draw.
    if (!Renderer::Ready()) GTEST_SKIP() << "no renderer";
  }
  void TearDown() override { World::Clear(); }

  // A 40x40 texture: a red 20x20 square in the middle, transparent around it; 1 px = 1 world unit / 10.
  SpriteRenderer* Square(Color c = Color::Rgb(200, 40, 40)) {
    PixelImage img;
    img.Resize(40, 40);
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 30; ++x) img.Set(x, y, c);
    auto tex = Png::ToTexture(img, "square");
    auto* go = GameObject::Create("sq");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // With the pivot in the middle and 10 pixels per unit, the 40 pixel sprite spans -2 to 2 units
    // around the object, which is what Shot's view covers.
    sr->sprite = Sprite::Create(tex, {0, 0, 40, 40}, {0.5f, 0.5f}, 10);
    return sr;
  }
  // Draws the object into a 40x40 texture at 10 px per unit: texture pixels map 1:1.
  PixelImage Shot(GameObject* go) {
    auto rt = RenderTexture::Create(40, 40);
    EXPECT_TRUE(rt);
    PixelImage px;
    // EXPECT does not leave the function, so this return guards the calls on rt below.
    if (!rt) return px;
    EXPECT_TRUE(rt->RenderObjects(go, {0, 0}, 10));
    EXPECT_TRUE(rt->ReadPixels(px));
    return px;
  }
};

TEST(MotionPng, EncodeDecodeRoundTripAndBadBytes) {
  PixelImage img;
  // Unequal sides would reveal swapped dimensions, and the half-transparent pixel would reveal
  // colour premultiplied by alpha.
  img.Resize(3, 2, Color::Rgb(10, 20, 30, 255));
  img.Set(2, 1, Color::Rgb(250, 0, 5, 128));
  std::string bytes = Png::Encode(img);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  PixelImage back;
  ASSERT_TRUE(Png::Decode(bytes, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);
  EXPECT_FALSE(Png::Decode("definitely not a png", back));
  // A failed decode also empties the output, which still held the first image.
  EXPECT_TRUE(back.empty());
}

TEST_F(MotionRender, EffectsAsPixels) {
  struct Case {
    const char* what;
    std::function<void(SpriteRenderer*)> set;
    int x, y;  // texture pixel (y from the top)
    Color want;
  };
  const Color red = Color::Rgb(200, 40, 40), none = Color::Clear();
  // The square covers pixels 10 to 29. Pixel 8 lies two outside its edge, within the outline of 3.
  // Grey is the weighted brightness 0.299 * 200 + 0.587 * 40 + 0.114 * 40 = 87.8, so 88. The
  // cutoff and arc cases sample both sides of the centre at 20.
  Case cases[] = {
      {"default centre", [](SpriteRenderer*) {}, 20, 20, red},
      {"default outside", [](SpriteRenderer*) {}, 7, 20, none},
      {"outline around the shape",
       [](SpriteRenderer* s) {
         // The shared material is assigned first, since material() makes this renderer's own
         // instance from it.
         s->sharedMaterial = Material::Shared("Outline");
         s->material()->SetColor("_OutlineColor", Color::Rgb(0, 255, 0));
         s->material()->SetFloat("_OutlineWidth", 3);
       },
       8, 20, Color::Rgb(0, 255, 0)},
      {"outline keeps the inside", [](SpriteRenderer* s) { s->sharedMaterial = Material::Shared("Outline"); }, 20, 20, red},
      {"black silhouette", [](SpriteRenderer* s) { s->sharedMaterial = Material::Shared("Black"); }, 20, 20,
       Color::Black()},
      {"grey", [](SpriteRenderer* s) { s->sharedMaterial = Material::Shared("Grey"); }, 20, 20,
       Color::Rgb(88, 88, 88)},
      {"full flash is white", [](SpriteRenderer* s) { s->SetMaterialFloat("_FlashAmount", 1); }, 20, 20,
       Color::White()},
      {"overlay mixes its colour",
       [](SpriteRenderer* s) {
         s->sharedMaterial = Material::Shared("Overlay");
         s->material()->SetColor("_OverlayColor", Color::Rgb(0, 0, 255, 255));
       },
       20, 20, Color::Rgb(0, 0, 255)},
      {"cutoff removes the bottom", [](SpriteRenderer* s) { s->SetMaterialFloat("_Cutoff", 0.5f); }, 20, 25, none},
      {"cutoff keeps the top", [](SpriteRenderer* s) { s->SetMaterialFloat("_Cutoff", 0.5f); }, 20, 15, red},
      {"arc hides the left half", [](SpriteRenderer* s) { s->SetMaterialFloat("_Arc2", 180); }, 14, 20, none},
      {"arc keeps the right half", [](SpriteRenderer* s) { s->SetMaterialFloat("_Arc2", 180); }, 26, 20, red},
  };
  for (auto& c : cases) {
    World::Clear();
    auto* sr = Square();
    c.set(sr);
    PixelImage px = Shot(sr->gameObject());
    Color got = px.At(c.x, c.y);
    // A tolerance of 0.05 is about 13 steps of 255, which leaves room for rounding in the
    // renderer.
    EXPECT_NEAR(got.a, c.want.a, 0.05f) << c.what;
    // The colour of a fully transparent pixel carries no meaning, so it is not compared.
    if (c.want.a > 0) {
      EXPECT_NEAR(got.r, c.want.r, 0.05f) << c.what;
      EXPECT_NEAR(got.g, c.want.g, 0.05f) << c.what;
      EXPECT_NEAR(got.b, c.want.b, 0.05f) << c.what;
    }
  }
}

TEST_F(MotionRender, MaterialInstancesArePerRenderer) {
  auto* a = Square();
  auto* b = Square();
  auto shared = Material::Shared("Outline");
  a->sharedMaterial = shared;
  b->sharedMaterial = shared;
  // Writes to a's own instance: b keeps the default width, and the shared material does not even
  // gain the value.
  a->material()->SetFloat("_OutlineWidth", 6);
  EXPECT_FLOAT_EQ(a->EffectiveEffect().outlineWidth, 6);
  EXPECT_FLOAT_EQ(b->EffectiveEffect().outlineWidth, DrawEffect{}.outlineWidth);
  EXPECT_EQ(b->EffectiveEffect().kind, DrawEffect::Outline);
  EXPECT_FALSE(shared->HasFloat("_OutlineWidth"));
}
}  // namespace
