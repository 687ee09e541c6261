// Sprite sheets: small images share a page (and so one draw call when drawn in a row), each keeps
// its own pixels and size; big, missing and unreadable images keep the ordinary load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/fx/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

using namespace eng;

namespace {

class SpriteSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(true);
    World::Clear();
    Assets::SetDataDir(GAME_TEST_DATA_DIR);
    SpriteSheets::Clear();
  }
  void TearDown() override {
    World::Clear();
    SpriteSheets::Clear();
  }
};

TEST_F(SpriteSheetTest, SmallImagesSharePageOthersLoadAlone) {
  const char* small[] = {"battle/unit/shadow.svg", "battle/unit/camp_ring.svg", "battle/unit/hpbar_fill.svg"};
  std::vector<std::shared_ptr<Sprite>> got;
  for (const char* rel : small) {
    auto s = SpriteSheets::Load("test", rel, 100, 0.5f, 0.f);
    auto own = Assets::LoadSprite(rel, 100, 0.5f, 0.f);
    ASSERT_TRUE(s && own) << rel;
    EXPECT_EQ(s->rect.w, own->rect.w) << rel << ": the image keeps its own size";
    EXPECT_EQ(s->rect.h, own->rect.h) << rel;
    EXPECT_EQ(s->pivot.y, 0.f) << rel;
    EXPECT_EQ(s, SpriteSheets::Load("test", rel, 100, 0.5f, 0.f)) << rel << ": cached";
    got.push_back(s);
  }
  EXPECT_EQ(SpriteSheets::PageCount("test"), 1);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i]->texture, got[0]->texture) << "one page";
    for (size_t j = i + 1; j < got.size(); ++j)
      EXPECT_FALSE(got[i]->rect.Overlaps(got[j]->rect)) << i << " and " << j << " share pixels";
  }
  struct Alone {
    const char* rel;
    bool placeholder;
  };
  for (Alone a : {Alone{"battle/maps/平原/sky.svg", false}, Alone{"battle/unit/no_such_image.svg", true}}) {
    auto s = SpriteSheets::Load("test", a.rel);
    ASSERT_TRUE(s) << a.rel;
    EXPECT_NE(s->texture, got[0]->texture) << a.rel;
    EXPECT_EQ(s->texture->placeholder, a.placeholder) << a.rel;
  }
  EXPECT_EQ(SpriteSheets::PageCount("test"), 1);
  EXPECT_EQ(SpriteSheets::PageCount("other"), 0);
}

// Sprites of one page drawn one after another go out as one call; each shows its own image.
TEST_F(SpriteSheetTest, SpritesOfOnePageDrawInOneCallWithTheirOwnPixels) {
  if (!Renderer::Ready()) GTEST_SKIP() << "no renderer";
  // A white square left, a red-tinted one right, both from the sheet, one order apart.
  struct Put {
    const char* rel;
    float x;
    Color tint;
  };
  for (int pass = 0; pass < 2; ++pass) {
    World::Clear();
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->orthographicSize = 1;
    cam->backgroundColor = {0, 0, 0, 1};
    int order = 0;
    for (Put p : {Put{"battle/unit/hpbar_fill.svg", -0.5f, Color::White()},
                  Put{"battle/unit/hpbar_bg.svg", 0.5f, Color::Rgb(255, 0, 0)}}) {
      auto* go = GameObject::Create(p.rel);
      go->transform().localPosition = {p.x, 0, 0};
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = pass == 0 ? SpriteSheets::Load("draw", p.rel) : Assets::LoadSprite(p.rel);
      sr->size = {0.6f, 0.6f};
      sr->color = p.tint;
      sr->sortingOrder = order++;
    }
    std::string shot = ::testing::TempDir() + "sheet_draw_" + std::to_string((long)getpid()) + "_" + std::to_string(pass) + ".png";
    bool wrote = false;
    Renderer::RequestScreenshot(shot, [&](bool ok) { wrote = ok; });
    Renderer::RenderFrame();
    ASSERT_TRUE(wrote);
    EXPECT_EQ(Renderer::LastDrawCount(), pass == 0 ? 1 : 2) << (pass == 0 ? "one page" : "two textures");
    PixelImage img;
    ASSERT_TRUE(Png::Load(shot, img));
    // The white square's middle: its own pixels, not a neighbour's on the page.
    Vec2 size = Renderer::ScreenSize();
    float ppu = size.y / 2;
    Color left = img.At((int)(size.x / 2 - 0.5f * ppu), (int)(size.y / 2));
    EXPECT_GT(left.r, 0.9f);
    EXPECT_GT(left.g, 0.9f) << "the white square";
    std::remove(shot.c_str());
  }
}

}  // namespace
