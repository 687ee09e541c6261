// Glyph pages: the glyphs of a text sit on a shared page, each in a place of its own, and a text
// of many different characters is one draw call; a very big glyph gets a texture of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/fx/Png.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

TEST(FontGlyphPage, GlyphsOfATextShareAPageInPlacesOfTheirOwn) {
  App::InitForTests(true);
  World::Clear();
  if (!Renderer::Ready() || !Fonts::Available()) GTEST_SKIP() << "no renderer or no font";
  TextStyle st;
  st.size = 28;
  TextLayout lay = Fonts::Layout("军旗已经填满，请用F1-F3来刷新兵力！", st);
  ASSERT_GT(lay.glyphs.size(), 10u);
  Texture* page = lay.glyphs.front().tex;
  ASSERT_TRUE(page && page->tex);
  std::vector<Rect> places;
  for (const auto& g : lay.glyphs) {
    if (!g.tex) continue;
    EXPECT_EQ(g.tex, page) << "one page for the whole text";
    // The place on the page is the glyph's own size, inside the page.
    EXPECT_NEAR(g.uv.w * page->width, g.rect.w, 0.01f);
    EXPECT_NEAR(g.uv.h * page->height, g.rect.h, 0.01f);
    EXPECT_GE(g.uv.x, 0.f);
    EXPECT_GE(g.uv.y, 0.f);
    EXPECT_LE(g.uv.x + g.uv.w, 1.f);
    EXPECT_LE(g.uv.y + g.uv.h, 1.f);
    places.push_back(g.uv);
  }
  // Distinct characters never share pixels (the same character is the same place).
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = i + 1; j < places.size(); ++j) {
      const Rect &a = places[i], &b = places[j];
      bool same = a.x == b.x && a.y == b.y;
      bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_TRUE(same || !overlap) << i << " and " << j;
    }

  // Drawn, the text is one call, and its pixels are the glyphs' (white text on black).
  const Rect box{40, 40, 900, 60};
  int id = Renderer::AddOverlay([&](RenderContext& ctx) {
    ctx.FillRect({0, 0, 1000, 200}, Color::Rgb(0, 0, 0));
    ctx.Flush();
    Fonts::DrawLayout(ctx, lay, "text", box, TextAlign::UpperLeft, Color::White());
  });
  std::string shot = ::testing::TempDir() + "glyph_page_" + std::to_string((long)getpid()) + ".png";
  bool wrote = false;
  Renderer::RequestScreenshot(shot, [&](bool ok) { wrote = ok; });
  Renderer::RenderFrame();
  Renderer::RemoveOverlay(id);
  EXPECT_EQ(Renderer::LastDrawCount(), 2) << "the fill and one call for every glyph";
  ASSERT_TRUE(wrote);
  PixelImage img;
  ASSERT_TRUE(Png::Load(shot, img));
  std::remove(shot.c_str());
  int lit = 0;
  for (int y = (int)box.y; y < (int)box.yMax(); ++y)
    for (int x = (int)box.x; x < (int)(box.x + lay.size.x); ++x) lit += img.At(x, y).r > 0.8f ? 1 : 0;
  EXPECT_GT(lit, 300) << "the glyphs' strokes";
  // Nothing of a neighbour on the page bleeds above the text's lines.
  int stray = 0;
  for (int x = 0; x < 1000; ++x) stray += img.At(x, 20).r > 0.1f ? 1 : 0;
  EXPECT_EQ(stray, 0);
}

TEST(FontGlyphPage, AVeryBigGlyphHasATextureOfItsOwn) {
  App::InitForTests(true);
  if (!Renderer::Ready() || !Fonts::Available()) GTEST_SKIP() << "no renderer or no font";
  const Sprite* small = Fonts::Glyph(U'兵', 30, false);
  const Sprite* big = Fonts::Glyph(U'兵', 300, false);
  ASSERT_TRUE(small && big);
  EXPECT_NE(small->texture, big->texture);
  EXPECT_EQ((float)big->texture->width, big->rect.w);
  EXPECT_GT(big->rect.h, 200.f);
  EXPECT_EQ(Fonts::Glyph(U' ', 30, false), nullptr) << "a space has no image";
}

// A number that shows a new digit must not write the page while a frame draws from it: the first
// digit of a size places all ten, and the others are found there later, before glyphs asked for
// in between (and apart from the same digits of another size or weight).
TEST(FontGlyphPage, TheFirstDigitOfASizePlacesAllTen) {
  App::InitForTests(true);
  if (!Renderer::Ready() || !Fonts::Available()) GTEST_SKIP() << "no renderer or no font";
  const int size = 37;
  const Sprite* five = Fonts::Glyph(U'5', size, true);
  const Sprite* later = Fonts::Glyph(U'x', size, true);
  ASSERT_TRUE(five && later);
  auto placedBefore = [](const Sprite* a, const Sprite* b) {
    return a->texture != b->texture || a->rect.y < b->rect.y || (a->rect.y == b->rect.y && a->rect.x < b->rect.x);
  };
  for (char32_t d = U'0'; d <= U'9'; ++d) {
    const Sprite* g = Fonts::Glyph(d, size, true);
    ASSERT_TRUE(g) << (char)d;
    if (g->texture == later->texture) EXPECT_TRUE(placedBefore(g, later)) << (char)d << " came with the 5";
    EXPECT_NE(g, Fonts::Glyph(d, size, false)) << (char)d << ": the regular weight is a glyph of its own";
    EXPECT_NE(g, Fonts::Glyph(d, size + 1, true)) << (char)d << ": so is the next size";
  }
}

}  // namespace

namespace {
// One frame drawn by `draw` (on black), as a screenshot.
PixelImage DrawnFrame(const std::function<void(RenderContext&)>& draw) {
  PixelImage img;
  int id = Renderer::AddOverlay([&](RenderContext& ctx) {
    ctx.FillRect({0, 0, 1000, 300}, Color::Rgb(0, 0, 0));
    ctx.Flush();
    draw(ctx);
  });
  std::string shot = ::testing::TempDir() + "glyph_frame_" + std::to_string((long)getpid()) + ".png";
  bool wrote = false;
  Renderer::RequestScreenshot(shot, [&](bool ok) { wrote = ok; });
  Renderer::RenderFrame();
  Renderer::RemoveOverlay(id);
  EXPECT_TRUE(wrote);
  EXPECT_TRUE(Png::Load(shot, img));
  std::remove(shot.c_str());
  return img;
}
// Draws a layout on black at `origin` and `scale` and returns the screenshot.
PixelImage DrawnLayout(const TextLayout& lay, Vec2 origin, float scale) {
  return DrawnFrame([&](RenderContext& ctx) {
    Fonts::DrawLayout(ctx, lay, "text", {origin.x, origin.y, 900, 200}, TextAlign::UpperLeft, Color::White(), scale);
  });
}
}  // namespace

// A glyph image is as high as the line; a text draws only the box of each glyph's pixels, from the
// same texels at the same places, so it looks exactly as the whole images would.
TEST(FontGlyphPage, GlyphsDrawOnlyTheBoxOfTheirPixelsAndLookTheSame) {
  App::InitForTests(true);
  World::Clear();
  if (!Renderer::Ready() || !Fonts::Available()) GTEST_SKIP() << "no renderer or no font";
  TextStyle st;
  st.size = 26;
  st.bold = true;
  TextLayout lay = Fonts::Layout("1234567890-汉字gjy", st);
  TextLayout whole = lay;
  int cut = 0;
  for (auto& g : whole.glyphs) g.ink = {0, 0, -1, -1};
  for (const auto& g : lay.glyphs) {
    if (!g.tex) continue;
    ASSERT_GE(g.ink.w, 0.f) << "a glyph on a page knows its pixels";
    EXPECT_GE(g.ink.x, 0.f);
    EXPECT_GE(g.ink.y, 0.f);
    EXPECT_LE(g.ink.x + g.ink.w, g.rect.w);
    EXPECT_LE(g.ink.y + g.ink.h, g.rect.h);
    // The box's uv is the glyph's, moved by the box's offset on the page.
    EXPECT_FLOAT_EQ(g.inkUv.x * g.tex->width, g.uv.x * g.tex->width + g.ink.x);
    EXPECT_FLOAT_EQ(g.inkUv.y * g.tex->height, g.uv.y * g.tex->height + g.ink.y);
    EXPECT_FLOAT_EQ(g.inkUv.w * g.tex->width, g.ink.w);
    EXPECT_FLOAT_EQ(g.inkUv.h * g.tex->height, g.ink.h);
    cut += g.ink.w * g.ink.h < g.rect.w * g.rect.h ? 1 : 0;
  }
  EXPECT_GT(cut, 10) << "digits and the dash leave most of their line's height empty";
  const struct {
    Vec2 origin;
    float scale;
  } cases[] = {{{40, 40}, 1.f}, {{13, 57}, 2.f}};
  for (const auto& c : cases) {
    PixelImage a = DrawnLayout(lay, c.origin, c.scale), b = DrawnLayout(whole, c.origin, c.scale);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int differ = 0, lit = 0;
    for (int y = 0; y < 300 && y < a.height; ++y)
      for (int x = 0; x < 1000 && x < a.width; ++x) {
        Color p = a.At(x, y), q = b.At(x, y);
        differ += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.01f ? 1 : 0;
        lit += p.r > 0.5f ? 1 : 0;
      }
    EXPECT_GT(lit, 200) << "scale " << c.scale;
    EXPECT_EQ(differ, 0) << "scale " << c.scale;
  }
}

// A glyph that comes while the frame already draws from its page goes onto the page's other
// texture, which takes the page's place; the one left behind catches up with it the next time it
// takes over. Every text looks the same whichever texture it was drawn from.
TEST(FontGlyphPage, AGlyphMadeWhileItsPageIsDrawnFromLooksTheSameOnEitherTexture) {
  App::InitForTests(true);
  World::Clear();
  if (!Renderer::Ready() || !Fonts::Available()) GTEST_SKIP() << "no renderer or no font";
  TextStyle st;
  st.size = 31;
  const TextLayout a = Fonts::Layout("甲乙丙", st);
  ASSERT_FALSE(a.glyphs.empty());
  Texture* page = a.glyphs.front().tex;
  ASSERT_TRUE(page && page->tex);
  SDL_Texture* first = page->tex;
  TextLayout b, c;
  auto draw = [](RenderContext& ctx, const TextLayout& l, float y) {
    Fonts::DrawLayout(ctx, l, "text", {20, y, 900, 60}, TextAlign::UpperLeft, Color::White());
  };
  // a goes to SDL, then b's glyphs are made.
  const PixelImage one = DrawnFrame([&](RenderContext& ctx) {
    draw(ctx, a, 20);
    ctx.Flush();
    b = Fonts::Layout("丁戊己", st);
    draw(ctx, b, 100);
  });
  ASSERT_FALSE(b.glyphs.empty());
  EXPECT_EQ(b.glyphs.front().tex, page) << "the same page";
  EXPECT_NE(page->tex, first) << "b's glyphs went onto the other texture";
  // The next frame: a and b drawn from that one, then c's glyphs made.
  const PixelImage two = DrawnFrame([&](RenderContext& ctx) {
    draw(ctx, a, 20);
    draw(ctx, b, 100);
    ctx.Flush();
    c = Fonts::Layout("庚辛壬", st);
    draw(ctx, c, 180);
  });
  EXPECT_EQ(page->tex, first) << "back to the first texture";
  // Nothing drawn from the page before any glyph is made: all three from the first texture.
  const PixelImage three = DrawnFrame([&](RenderContext& ctx) {
    draw(ctx, a, 20);
    draw(ctx, b, 100);
    draw(ctx, c, 180);
  });
  EXPECT_EQ(page->tex, first);
  ASSERT_EQ(one.width, three.width);
  ASSERT_EQ(two.width, three.width);
  const struct {
    const PixelImage* img;
    int y0, y1;  // the rows of the texts it holds
  } cases[] = {{&one, 0, 170}, {&two, 0, 250}};
  for (const auto& k : cases) {
    int differ = 0, lit = 0;
    for (int y = k.y0; y < k.y1; ++y)
      for (int x = 0; x < 1000 && x < three.width; ++x) {
        Color p = k.img->At(x, y), q = three.At(x, y);
        differ += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.01f ? 1 : 0;
        lit += p.r > 0.5f ? 1 : 0;
      }
    EXPECT_GT(lit, 300) << "rows " << k.y0 << "-" << k.y1;
    EXPECT_EQ(differ, 0) << "rows " << k.y0 << "-" << k.y1;
  }
}
