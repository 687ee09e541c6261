// Pictures that fill the whole headless window: SDL's software renderer used to read outside such a
// texture when it was drawn as geometry, and crashed the first frame of the loading scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/fx/Png.h"
#include "engine/render/Renderer.h"

using namespace eng;

TEST(RenderSoftwareRect, FullWindowPicturesOfAnySizeDrawAndShow) {
  App::InitForTests(true);
  World::Clear();
  if (!Renderer::Ready()) GTEST_SKIP() << "no renderer";
  const Vec2 size = Renderer::ScreenSize();
  struct Case {
    int w, h;
    bool flipX;
  };
  for (Case c : {Case{1920, 1080, false}, Case{640, 360, false}, Case{1024, 1024, true}, Case{2048, 1024, false}}) {
    PixelImage img;
    img.Resize(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) img.Set(x, y, x < c.w / 2 ? Color::Rgb(200, 40, 40) : Color::Rgb(40, 40, 200));
    auto tex = Png::ToTexture(img, "wide");
    ASSERT_TRUE(tex);
    const Vec2 corners[4] = {{0, size.y}, {size.x, size.y}, {size.x, 0}, {0, 0}};
    Rect uv = c.flipX ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1};
    int id = Renderer::AddOverlay([&](RenderContext& ctx) { ctx.DrawQuad(tex.get(), corners, uv, Color::White()); });
    // Named for this process: runs of the suite side by side share the temporary folder.
    std::string shot = ::testing::TempDir() + "full_window_" + std::to_string((long)getpid()) + "_" +
                       std::to_string(c.w) + ".png";
    bool wrote = false;
    Renderer::RequestScreenshot(shot, [&](bool ok) { wrote = ok; });
    Renderer::RenderFrame();
    Renderer::RemoveOverlay(id);
    ASSERT_TRUE(wrote) << c.w << "x" << c.h;
    PixelImage got;
    ASSERT_TRUE(Png::Load(shot, got)) << shot;
    Color left = got.At(10, got.height / 2), right = got.At(got.width - 10, got.height / 2);
    Color wantLeft = c.flipX ? Color::Rgb(40, 40, 200) : Color::Rgb(200, 40, 40);
    EXPECT_NEAR(left.r, wantLeft.r, 0.05f) << c.w << "x" << c.h;
    EXPECT_NEAR(right.b, c.flipX ? 40 / 255.f : 200 / 255.f, 0.05f) << c.w << "x" << c.h;
    std::remove(shot.c_str());
  }
}
