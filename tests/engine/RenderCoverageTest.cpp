// Alpha coverage: the boxes measured from an image's alpha, and a quad cut to them (its
// transparent margin left out, its opaque middle apart) that samples what the whole quad samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

using namespace eng;

namespace {

// Checks how a quad is cut down to what has to be drawn, first by its image's alpha and then by
// opaque rectangles drawn over it. Alpha pictures built in memory go through AlphaCoverage, whose
// boxes feed CoveredPieces and OpaqueMiddle, while UncoveredParts works from screen rectangles
// alone. The pieces are judged by their properties: no overlap, no gap, and the texture mapping
// that UvOfWhole works out for the uncut quad. Corners run bottom left, bottom right, top right,
// top left, with screen y growing downward; mirrored and flipped quads swap them.
struct AlphaCase {
  const char* what;
  int w, h;
  bool clamped;
  std::function<int(int x, int y)> alpha;
  Rect visible, opaque;
};

TEST(RenderCoverage, BoxesFromAlpha) {
  // The visible box is one pixel larger than the visible pixels, held to the image, and the opaque
  // box keeps one pixel away from anything less than opaque. For the hole at x 30 to 33, y 20 to
  // 23, the box on the right starts at 35 and has 65 * 60 = 3900 pixels, against 3500 below, 1900
  // above and 1740 on the left.
  const AlphaCase cases[] = {
      {"nothing visible", 64, 64, true, [](int, int) { return 0; }, {}, {}},
      {"one dot: a pixel more around it", 64, 64, true, [](int x, int y) { return x == 10 && y == 20 ? 1 : 0; },
       {9, 19, 3, 3}, {}},
      {"opaque texture of its own: all of it", 64, 50, true, [](int, int) { return 255; }, {0, 0, 64, 50},
       {0, 0, 64, 50}},
      {"opaque image on a sheet: one pixel in from its edges", 64, 50, false, [](int, int) { return 255; },
       {0, 0, 64, 50}, {1, 1, 62, 48}},
      {"a field under an empty sky: the row under the edge is not opaque enough", 80, 64, true,
       [](int, int y) { return y < 10 ? 0 : 255; }, {0, 9, 80, 55}, {0, 11, 80, 53}},
      {"a soft edge row counts as visible, not opaque", 80, 64, true,
       [](int, int y) { return y < 10 ? 0 : y == 10 ? 128 : 255; }, {0, 9, 80, 55}, {0, 12, 80, 52}},
      {"a hole: the largest box beside it", 100, 60, true,
       [](int x, int y) { return x >= 30 && x < 34 && y >= 20 && y < 24 ? 0 : 255; }, {0, 0, 100, 60},
       {35, 0, 65, 60}},
      {"too small to look for an opaque middle", 40, 40, true, [](int, int) { return 255; }, {0, 0, 40, 40}, {}},
  };
  for (const auto& c : cases) {
    std::vector<unsigned char> a((size_t)c.w * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) a[(size_t)y * c.w + x] = (unsigned char)c.alpha(x, y);
    auto cov = AlphaCoverage::FromAlpha(a.data(), c.w, c.h, c.w, c.clamped);
    // An image with nothing visible still gives a coverage object, and Empty() tells it apart; a
    // null result here is a failure in every case.
    ASSERT_TRUE(cov) << c.what;
    EXPECT_EQ(cov->Empty(), c.visible.w == 0) << c.what;
    // Exact comparison is right here because the expected boxes are whole pixels.
    auto same = [&](Rect got, Rect want, const char* box) {
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
          << c.what << ", " << box << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    };
    same(cov->visible, c.visible, "visible");
    same(cov->opaque, c.opaque, "opaque");
  }
}

// Where the whole quad's mapping puts a screen point in uv.
Vec2 UvOfWhole(const Vec2 c[4], Rect uv, Vec2 p) {
  // Solves p = c[0] + s * a + t * b by Cramer's rule, with a along the bottom edge and b up the
  // left one. The v axis is turned round because uv.y belongs to the top. With corners (0,100),
  // (100,100), (100,0), (0,0) and p = (25,75), det is -10000, s and t are 0.25, and a full uv rect
  // gives (0.25, 0.75).
  Vec2 a = c[1] - c[0], b = c[3] - c[0], d = p - c[0];
  // Zero for a quad without area, so the corners passed in must span one.
  float det = a.x * b.y - a.y * b.x;
  float s = (d.x * b.y - d.y * b.x) / det, t = (a.x * d.y - a.y * d.x) / det;
  return {uv.x + uv.w * s, uv.y + uv.h * (1 - t)};
}

TEST(RenderCoverage, PiecesTileTheVisibleBoxWithTheWholeQuadsMapping) {
  // A 160x120 picture: an empty band on top and on the left, a soft row, then opaque pixels.
  const int W = 160, H = 120;
  // By the one pixel rules of the test above, the visible box is {7, 29, 153, 91} and the opaque
  // one {9, 35, 151, 85}. Both end at the right and bottom edges, so the ring around the middle
  // has only a top and a left side.
  std::vector<unsigned char> alpha((size_t)W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) alpha[(size_t)y * W + x] = (y < 30 || x < 8) ? 0 : y < 34 ? 128 : 255;
  auto cov = AlphaCoverage::FromAlpha(alpha.data(), W, H, W, true);
  ASSERT_TRUE(cov && cov->opaque.w > 0);
  struct Place {
    const char* what;
    float scale, degrees;
    Rect uv;
    bool allowOpaque;
    size_t pieces;  // 1: the visible box; 3: the middle and a ring of two sides (right and bottom are opaque)
  };
  // A negative uv width or height flips the image. At scale 0.5 the opaque middle is only 75.5 by
  // 42.5 on screen, so a single piece is expected even though an opaque one is allowed.
  const Place places[] = {
      {"upright, opaque middle apart", 2.37f, 0, {0, 0, 1, 1}, true, 3},
      {"turned and flipped left to right", 1.8f, -6, {1, 0, -1, 1}, true, 3},
      {"flipped both ways", 2.f, 3, {1, 1, -1, -1}, true, 3},
      {"a tint or an effect: the visible box only", 2.1f, 5, {0, 0, 1, 1}, false, 1},
      {"too small on screen for a draw of its own", 0.5f, 0, {0, 0, 1, 1}, true, 1},
  };
  for (const auto& p : places) {
    float a = p.degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    // Turns a point of the quad about its top left corner, then moves it to a fractional screen
    // position, so corners do not fall on whole pixels.
    auto at = [&](float x, float y) { return Vec2{53.4f + x * cs - y * sn, 21.7f + x * sn + y * cs}; };
    const float w = W * p.scale, h = H * p.scale;
    const Vec2 c[4] = {at(0, h), at(w, h), at(w, 0), at(0, 0)};
    auto pieces = CoveredPieces(c, p.uv, *cov, p.allowOpaque);
    ASSERT_EQ(pieces.size(), p.pieces) << p.what;
    float area = 0;
    std::vector<Rect> boxes;
    for (const auto& q : pieces) {
      // Each corner samples what the whole quad samples there.
      const Vec2 cornerUv[4] = {{q.uv.x, q.uv.y + q.uv.h}, {q.uv.x + q.uv.w, q.uv.y + q.uv.h},
                                {q.uv.x + q.uv.w, q.uv.y}, {q.uv.x, q.uv.y}};
      for (int k = 0; k < 4; ++k) {
        // The piece's own corner is put through the whole quad's mapping, so a cut that shifts or
        // stretches the image shows up. The tolerance of 1e-4 in uv is 0.016 of a pixel across
        // 160.
        Vec2 want = UvOfWhole(c, p.uv, q.corners[k]);
        EXPECT_NEAR(cornerUv[k].x, want.x, 1e-4f) << p.what << ", corner " << k;
        EXPECT_NEAR(cornerUv[k].y, want.y, 1e-4f) << p.what << ", corner " << k;
      }
      // The piece's box in image pixels (flips undone).
      Rect box{std::min(q.uv.x, q.uv.x + q.uv.w) * W, std::min(q.uv.y, q.uv.y + q.uv.h) * H, std::fabs(q.uv.w) * W,
               std::fabs(q.uv.h) * H};
      // Only earlier pieces are in boxes, because this one is added after the loop; otherwise it
      // would overlap itself. Shared edges may differ by rounding, hence the 0.01 pixel of slack.
      for (const Rect& o : boxes) {
        float ox = std::min(box.xMax(), o.xMax()) - std::max(box.x, o.x);
        float oy = std::min(box.yMax(), o.yMax()) - std::max(box.y, o.y);
        EXPECT_FALSE(ox > 0.01f && oy > 0.01f) << p.what << ": two pieces overlap (a band blended twice)";
      }
      boxes.push_back(box);
      area += box.w * box.h;
      EXPECT_GE(box.x, cov->visible.x - 0.01f) << p.what;
      EXPECT_LE(box.xMax(), cov->visible.xMax() + 0.01f) << p.what;
      EXPECT_GE(box.y, cov->visible.y - 0.01f) << p.what;
      EXPECT_LE(box.yMax(), cov->visible.yMax() + 0.01f) << p.what;
      if (q.opaque) {
        EXPECT_GE(box.x, cov->opaque.x - 0.01f) << p.what;
        EXPECT_LE(box.xMax(), cov->opaque.xMax() + 0.01f) << p.what;
        EXPECT_GE(box.y, cov->opaque.y - 0.01f) << p.what;
        EXPECT_LE(box.yMax(), cov->opaque.yMax() + 0.01f) << p.what;
      }
    }
    // Inside the visible box, without overlaps, and as large: no gap either.
    EXPECT_NEAR(area, cov->visible.w * cov->visible.h, 0.5f) << p.what;
    // An uncut visible box must not be marked opaque, since it also holds the soft row and the
    // transparent border.
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const CoveredPiece& q) { return q.opaque; }),
              p.pieces > 1 ? 1 : 0)
        << p.what;
  }
  // Nothing visible: nothing to draw.
  std::vector<unsigned char> none((size_t)W * H, 0);
  auto empty = AlphaCoverage::FromAlpha(none.data(), W, H, W, true);
  const Vec2 c[4] = {{0, 100}, {100, 100}, {100, 0}, {0, 0}};
  EXPECT_TRUE(CoveredPieces(c, {0, 0, 1, 1}, *empty, true).empty());
}

}  // namespace

// A quad drawn under opaque rectangles drawn after it: the parts left visible cover every point
// of the quad outside the rectangles exactly once, reach at most the inset under them, and keep
// the whole quad's texture mapping.
TEST(RenderCoverage, PartsLeftVisibleByOpaqueRectanglesDrawnLater) {
  struct Case {
    const char* what;
    Vec2 c[4];  // bl, br, tr, tl
    Rect uv;
    std::vector<Rect> hiders;
    // The two hiders leave three parts: the first covers everything from y 300 down, and the
    // second, x 600 to 700 and y 50 to 250, sticks out over the top edge, which leaves its left,
    // its right and the strip between 250 and 300.
    size_t parts;
  };
  // The quad spans x 100.5 to 900.75 and y 80.5 to 400.25. The mirrored and upside down versions
  // cover the same area with their corners swapped, so corner 0 is not always the bottom left on
  // screen.
  const Vec2 up[4] = {{100.5f, 400.25f}, {900.75f, 400.25f}, {900.75f, 80.5f}, {100.5f, 80.5f}};
  const Vec2 mirrored[4] = {up[1], up[0], up[3], up[2]};
  const Vec2 flippedY[4] = {up[3], up[2], up[1], up[0]};
  const Case cases[] = {
      {"a hole in the middle: above, below, left, right", {up[0], up[1], up[2], up[3]}, {0, 0, 1, 1},
       {{300.3f, 200.7f, 211.1f, 101.9f}}, 4},
      {"the ground over the lower part: the top is left", {up[0], up[1], up[2], up[3]}, {0.1f, 0.2f, 0.5f, 0.6f},
       {{0, 250.125f, 1280, 470}}, 1},
      {"all of it hidden", {up[0], up[1], up[2], up[3]}, {0, 0, 1, 1}, {{0, 0, 1280, 720}}, 0},
      {"mirrored left to right, flipped texture", {mirrored[0], mirrored[1], mirrored[2], mirrored[3]},
       {1, 0, -1, 1}, {{500, 0, 600, 300}}, 2},
      {"upside down", {flippedY[0], flippedY[1], flippedY[2], flippedY[3]}, {0, 1, 1, -1},
       {{0, 300, 400, 400}}, 2},
      {"two hiders: the parts keep out of both", {up[0], up[1], up[2], up[3]}, {0, 0, 1, 1},
       {{0, 300, 1280, 420}, {600, 50, 100, 200}}, 3},
      {"too little hidden to cut", {up[0], up[1], up[2], up[3]}, {0, 0, 1, 1}, {{200, 100, 60, 60}}, 1},
      {"beside it", {up[0], up[1], up[2], up[3]}, {0, 0, 1, 1}, {{950, 0, 300, 720}}, 1},
      {"a turned quad is drawn whole", {{100, 400}, {900, 420}, {880, 100}, {80, 80}}, {0, 0, 1, 1},
       {{300, 200, 200, 100}}, 1},
  };
  const float in = RenderContext::kHiddenInset;
  for (const auto& k : cases) {
    std::vector<CoveredPiece> parts;
    // The list is new for each case, so its size is the result of this call alone.
    UncoveredParts(k.c, k.uv, k.hiders.data(), (int)k.hiders.size(), parts);
    ASSERT_EQ(parts.size(), k.parts) << k.what;
    std::vector<Rect> boxes;
    for (const auto& q : parts) {
      EXPECT_FALSE(q.opaque) << k.what;
      const Vec2 cornerUv[4] = {{q.uv.x, q.uv.y + q.uv.h}, {q.uv.x + q.uv.w, q.uv.y + q.uv.h},
                                {q.uv.x + q.uv.w, q.uv.y}, {q.uv.x, q.uv.y}};
      for (int i = 0; i < 4; ++i) {
        Vec2 want = UvOfWhole(k.c, k.uv, q.corners[i]);
        EXPECT_NEAR(cornerUv[i].x, want.x, 1e-5f) << k.what << ", corner " << i;
        EXPECT_NEAR(cornerUv[i].y, want.y, 1e-5f) << k.what << ", corner " << i;
      }
      // Minimum and maximum are needed because in the mirrored and upside down cases corner 0 lies
      // on the right or at the top.
      float x0 = std::min(q.corners[0].x, q.corners[1].x), x1 = std::max(q.corners[0].x, q.corners[1].x);
      float y0 = std::min(q.corners[0].y, q.corners[3].y), y1 = std::max(q.corners[0].y, q.corners[3].y);
      boxes.push_back({x0, y0, x1 - x0, y1 - y0});
      // A quad handed back uncut may lie deep under a hider, as with the 60 by 60 one that hides
      // too little to be worth a cut, so the depth check below is only for real parts.
      const bool whole = q.corners[0] == k.c[0] && q.corners[1] == k.c[1] && q.corners[2] == k.c[2] &&
                         q.corners[3] == k.c[3];
      if (whole) continue;
      for (const Rect& h : k.hiders) {
        // The hider without its border of the inset's width. A part may run into that border, but
        // not into this inner rectangle.
        Rect inner{h.x + in, h.y + in, h.w - 2 * in, h.h - 2 * in};
        const Rect& b = boxes.back();
        float ox = std::min(b.xMax(), inner.xMax()) - std::max(b.x, inner.x);
        float oy = std::min(b.yMax(), inner.yMax()) - std::max(b.y, inner.y);
        EXPECT_FALSE(ox > 1e-3f && oy > 1e-3f) << k.what << ": a part reaches deep under a hider";
      }
    }
    // Points all over the quad (upright cases): outside every hider, in exactly one part.
    if (!(k.c[0].y == k.c[1].y && k.c[0].x == k.c[3].x)) continue;
    float x0 = std::min(k.c[0].x, k.c[1].x), x1 = std::max(k.c[0].x, k.c[1].x);
    float y0 = std::min(k.c[0].y, k.c[3].y), y1 = std::max(k.c[0].y, k.c[3].y);
    // The uneven steps and fractional starts spread about 104 by 243 points over the quad, at
    // changing distances from the cut edges.
    for (float y = y0 + 0.37f; y < y1; y += 3.1f)
      for (float x = x0 + 0.29f; x < x1; x += 3.3f) {
        bool hidden = false;
        for (const Rect& h : k.hiders) hidden = hidden || (x >= h.x && x < h.xMax() && y >= h.y && y < h.yMax());
        // Within this loop the name means the number of parts that hold the point, not the inset.
        int in = 0;
        // The boxes are half open, so a point on an edge shared by two parts counts once.
        for (const Rect& b : boxes) in += x >= b.x && x < b.xMax() && y >= b.y && y < b.yMax();
        // A hidden point may be in no part, or in one that reaches under the hider's border, but
        // two would blend it twice. The assertions end the test at the first bad point instead of
        // reporting thousands.
        if (!hidden) ASSERT_EQ(in, 1) << k.what << " at " << x << "," << y;
        else ASSERT_LE(in, 1) << k.what << " at " << x << "," << y;
      }
  }
}

// The opaque middle a quad will draw is the rectangle it announces as hiding what lies under it.
TEST(RenderCoverage, OpaqueMiddleIsTheOpaquePieceDrawn) {
  const int W = 300, H = 280;
  // Rows 0 to 89 are transparent, so the opaque box starts at row 91 and is 189 rows high over the
  // full width.
  std::vector<unsigned char> alpha((size_t)W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) alpha[(size_t)y * W + x] = y < 90 ? 0 : 255;
  auto cov = AlphaCoverage::FromAlpha(alpha.data(), W, H, W, true);
  const Vec2 up[4] = {{10.5f, 700.25f}, {510.5f, 700.25f}, {510.5f, 233.f}, {10.5f, 233.f}};
  Rect r;
  ASSERT_TRUE(OpaqueMiddle(up, {0, 0, 1, 1}, *cov, r));
  int opaquePieces = 0;
  for (const auto& p : CoveredPieces(up, {0, 0, 1, 1}, *cov, true))
    if (p.opaque) {
      ++opaquePieces;
      // Compared exactly, not within a tolerance: an announced rectangle even slightly larger than
      // the piece drawn would hide something that nothing covers.
      EXPECT_EQ(r.x, std::min(p.corners[0].x, p.corners[1].x));
      EXPECT_EQ(r.xMax(), std::max(p.corners[0].x, p.corners[1].x));
      EXPECT_EQ(r.y, std::min(p.corners[0].y, p.corners[3].y));
      EXPECT_EQ(r.yMax(), std::max(p.corners[0].y, p.corners[3].y));
    }
  // Without this count the loop above would pass with no opaque piece at all.
  EXPECT_EQ(opaquePieces, 1);
  const Vec2 turned[4] = {{10, 700}, {510, 710}, {500, 230}, {0, 220}};
  EXPECT_FALSE(OpaqueMiddle(turned, {0, 0, 1, 1}, *cov, r));
  // An alpha of 200 is visible but not opaque, so there is no middle to announce.
  std::vector<unsigned char> soft((size_t)W * H, 200);
  EXPECT_FALSE(OpaqueMiddle(up, {0, 0, 1, 1}, *AlphaCoverage::FromAlpha(soft.data(), W, H, W, true), r));
}
