// Alpha coverage of images, and drawing a sprite's quad cut to it.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {
// Images smaller than this are not searched for an opaque middle (one texture-wide box at most, and
// a split of a small quad costs more draw calls than the blending it saves).
constexpr int kOpaqueMinSide = 48;

// The largest rectangle of set cells (row-major, w x h): the histogram method, one stack a row.
Rect LargestRect(const std::vector<unsigned char>& on, int w, int h) {
  std::vector<int> height((size_t)w + 1, 0);
  std::vector<int> stack;
  stack.reserve((size_t)w + 1);
  long best = 0;
  Rect out{};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) height[x] = on[(size_t)y * w + x] ? height[x] + 1 : 0;
    height[w] = 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        int hgt = height[stack.back()];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        long area = (long)hgt * (x - left);
        if (area > best) {
          best = area;
          out = {(float)left, (float)(y - hgt + 1), (float)(x - left), (float)hgt};
        }
      }
      stack.push_back(x);
    }
  }
  return out;
}
}  // namespace

std::shared_ptr<const AlphaCoverage> AlphaCoverage::FromAlpha(const unsigned char* alpha, int w, int h, int stride,
                                                              bool clampedEdges) {
  if (!alpha || w <= 0 || h <= 0) return nullptr;
  auto c = std::make_shared<AlphaCoverage>();
  c->width = w;
  c->height = h;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = alpha + (size_t)y * stride;
    for (int x = 0; x < w; ++x)
      if (row[x]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return c;  // nothing visible
  // One pixel more on each side: linear filtering spreads an edge pixel half a pixel outwards.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
  c->visible = {(float)x0, (float)y0, (float)(x1 - x0 + 1), (float)(y1 - y0 + 1)};
  if (w < kOpaqueMinSide || h < kOpaqueMinSide) return c;
  // A pixel counts as opaque when it and its eight neighbours are: then filtering anywhere inside
  // it reads opaque pixels only. Outside a texture of its own the edge pixel repeats; outside an
  // image on a sheet lies transparent padding.
  // Opaque pixels, then eroded by one in x and in y (separable: a 3x3 minimum).
  std::vector<unsigned char> solid((size_t)w * h, 0), rowMin((size_t)w * h, 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = alpha + (size_t)y * stride;
    unsigned char* out = &rowMin[(size_t)y * w];
    for (int x = 0; x < w; ++x) {
      bool left = x > 0 ? row[x - 1] == 255 : clampedEdges, right = x + 1 < w ? row[x + 1] == 255 : clampedEdges;
      out[x] = row[x] == 255 && left && right;
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool up = y > 0 ? rowMin[(size_t)(y - 1) * w + x] : clampedEdges;
      bool down = y + 1 < h ? rowMin[(size_t)(y + 1) * w + x] : clampedEdges;
      solid[(size_t)y * w + x] = rowMin[(size_t)y * w + x] && up && down;
    }
  c->opaque = LargestRect(solid, w, h);
  return c;
}

std::shared_ptr<const AlphaCoverage> AlphaCoverage::Measure(SDL_Surface* s, bool clampedEdges) {
  if (!s || s->w <= 0 || s->h <= 0) return nullptr;
  if (!s->format || !s->format->Amask) {
    // No alpha channel: all of it is opaque.
    auto c = std::make_shared<AlphaCoverage>();
    c->width = s->w;
    c->height = s->h;
    c->visible = {0, 0, (float)s->w, (float)s->h};
    if (s->w >= kOpaqueMinSide && s->h >= kOpaqueMinSide && clampedEdges) c->opaque = c->visible;
    return c;
  }
  SDL_Surface* conv = s->format->format == SDL_PIXELFORMAT_ABGR8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!conv) return nullptr;
  std::vector<unsigned char> a((size_t)conv->w * conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = (const uint32_t*)((const unsigned char*)conv->pixels + (size_t)y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) a[(size_t)y * conv->w + x] = (unsigned char)(row[x] >> 24);
  }
  SDL_UnlockSurface(conv);
  auto c = FromAlpha(a.data(), conv->w, conv->h, conv->w, clampedEdges);
  if (conv != s) SDL_FreeSurface(conv);
  return c;
}

const AlphaCoverage* Sprite::Coverage() const {
  if (coverage) return coverage.get();
  // A texture's own coverage speaks for a sprite that is all of it.
  if (texture && texture->coverage && rect.x == 0 && rect.y == 0 && (int)rect.w == texture->width &&
      (int)rect.h == texture->height && texture->coverage->width == texture->width &&
      texture->coverage->height == texture->height)
    return texture->coverage.get();
  return nullptr;
}

int CoveredPieces(const Vec2 c[4], Rect uv, const AlphaCoverage& cov, bool allowOpaque, CoveredPiece out[kMaxCoveredPieces]) {
  int n = 0;
  if (cov.Empty() || cov.width <= 0 || cov.height <= 0) return 0;
  const float iw = 1.f / (float)cov.width, ih = 1.f / (float)cov.height;
  // Quad space: s runs from the bottom-left corner to the right, t upwards; uv follows DrawQuad
  // (a negative width or height is a flip), so an image box maps to an s and a t range.
  auto sRange = [&](const Rect& b, float& s0, float& s1) {
    float f0 = b.x * iw, f1 = (b.x + b.w) * iw;
    if (uv.w >= 0) s0 = f0, s1 = f1;
    else s0 = 1 - f1, s1 = 1 - f0;
  };
  auto tRange = [&](const Rect& b, float& t0, float& t1) {
    float f0 = b.y * ih, f1 = (b.y + b.h) * ih;  // from the top
    if (uv.h >= 0) t0 = 1 - f1, t1 = 1 - f0;
    else t0 = f0, t1 = f1;
  };
  auto piece = [&](float s0, float s1, float t0, float t1, bool opaque) {
    if (s1 - s0 <= 1e-6f || t1 - t0 <= 1e-6f) return;
    auto at = [&](float s, float t) { return c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t; };
    CoveredPiece p{{at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)}, {}, opaque};
    float u0 = uv.x + uv.w * s0, u1 = uv.x + uv.w * s1;
    float vTop = uv.y + uv.h * (1 - t1), vBottom = uv.y + uv.h * (1 - t0);
    p.uv = {u0, vTop, u1 - u0, vBottom - vTop};
    out[n++] = p;
  };
  float S0, S1, T0, T1;
  sRange(cov.visible, S0, S1);
  tRange(cov.visible, T0, T1);
  bool split = allowOpaque && cov.opaque.w > 0 && cov.opaque.h > 0;
  float s0 = 0, s1 = 0, t0 = 0, t1 = 0;
  if (split) {
    sRange(cov.opaque, s0, s1);
    tRange(cov.opaque, t0, t1);
    s0 = std::max(s0, S0), s1 = std::min(s1, S1), t0 = std::max(t0, T0), t1 = std::min(t1, T1);
    // Only worth a draw call of its own when it covers a good share of the screen.
    Vec2 a = c[1] - c[0], b = c[3] - c[0];
    float quadArea = std::fabs(a.x * b.y - a.y * b.x);
    split = s1 > s0 && t1 > t0 && quadArea * (s1 - s0) * (t1 - t0) >= RenderContext::kOpaqueMinScreenArea;
  }
  if (!split) {
    piece(S0, S1, T0, T1, false);
    return n;
  }
  // The blended ring around the opaque middle, then the middle itself; they share edges exactly.
  piece(S0, S1, T0, t0, false);
  piece(S0, S1, t1, T1, false);
  piece(S0, s0, t0, t1, false);
  piece(s1, S1, t0, t1, false);
  piece(s0, s1, t0, t1, true);
  return n;
}

std::vector<CoveredPiece> CoveredPieces(const Vec2 c[4], Rect uv, const AlphaCoverage& cov, bool allowOpaque) {
  CoveredPiece p[kMaxCoveredPieces];
  const int n = CoveredPieces(c, uv, cov, allowOpaque, p);
  return std::vector<CoveredPiece>(p, p + n);
}

namespace {
// Corners bl, br, tr, tl of an upright quad (sides along the screen's axes, flips allowed).
bool Upright(const Vec2 c[4]) { return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x; }
}  // namespace

bool OpaqueMiddle(const Vec2 c[4], Rect uv, const AlphaCoverage& cov, Rect& screen) {
  if (!Upright(c)) return false;
  CoveredPiece pieces[kMaxCoveredPieces];
  const int n = CoveredPieces(c, uv, cov, true, pieces);
  for (int i = 0; i < n; ++i) {
    const CoveredPiece& p = pieces[i];
    if (!p.opaque) continue;
    float x0 = std::min(p.corners[0].x, p.corners[1].x), x1 = std::max(p.corners[0].x, p.corners[1].x);
    float y0 = std::min(p.corners[0].y, p.corners[3].y), y1 = std::max(p.corners[0].y, p.corners[3].y);
    screen = {x0, y0, x1 - x0, y1 - y0};
    return true;
  }
  return false;
}

void UncoveredParts(const Vec2 c[4], Rect uv, const Rect* hiders, int count, std::vector<CoveredPiece>& out) {
  int k = 0;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, hx0 = 0, hx1 = 0, hy0 = 0, hy1 = 0;
  if (Upright(c)) {
    x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    for (; k < count; ++k) {
      // A pixel in from the hider's edges: the parts reach a little under it, where it draws over
      // them, and never leave a gap beside it whatever the rounding of its edges.
      const Rect& o = hiders[k];
      const float in = RenderContext::kHiddenInset;
      hx0 = std::max(x0, o.x + in), hx1 = std::min(x1, o.xMax() - in);
      hy0 = std::max(y0, o.y + in), hy1 = std::min(y1, o.yMax() - in);
      if (hx1 > hx0 && hy1 > hy0 && (hx1 - hx0) * (hy1 - hy0) >= RenderContext::kHiddenMinScreenArea) break;
    }
  } else {
    k = count;
  }
  if (k >= count) {
    CoveredPiece whole{{c[0], c[1], c[2], c[3]}, uv, false};
    out.push_back(whole);
    return;
  }
  // The parts of the quad around the hidden box: above it, below it, and left and right of it
  // between the two, sharing their edges exactly; the texture coordinates follow the whole quad's
  // mapping.
  auto part = [&](float px0, float px1, float py0, float py1) {
    if (px1 <= px0 || py1 <= py0) return;
    // Which of a part's x ends lies on the quad's c[0] side (left unless flipped), and which y.
    const bool xFromLeft = c[1].x >= c[0].x, yFromTop = c[3].y >= c[0].y;
    const float xa = xFromLeft ? px0 : px1, xb = xFromLeft ? px1 : px0;
    const float ya = yFromTop ? py0 : py1, yb = yFromTop ? py1 : py0;  // c[0] side, c[3] side
    const float s0 = (xa - c[0].x) / (c[1].x - c[0].x), s1 = (xb - c[0].x) / (c[1].x - c[0].x);
    const float t0 = (ya - c[0].y) / (c[3].y - c[0].y), t1 = (yb - c[0].y) / (c[3].y - c[0].y);
    const Vec2 pc[4] = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}};
    const float u0 = uv.x + uv.w * s0, u1 = uv.x + uv.w * s1;
    const float vBottom = uv.y + uv.h * (1 - t0), vTop = uv.y + uv.h * (1 - t1);
    UncoveredParts(pc, {u0, vTop, u1 - u0, vBottom - vTop}, hiders + k + 1, count - k - 1, out);
  };
  part(x0, x1, y0, hy0);
  part(x0, x1, hy1, y1);
  part(x0, hx0, hy0, hy1);
  part(hx1, x1, hy0, hy1);
}

void RenderContext::DrawQuadUncovered(Texture* tex, const Vec2 c[4], Rect uv, Color col, const DrawEffect& fx) {
  if (coveredLaterCount <= 0) {
    DrawQuad(tex, c, uv, col, fx);
    return;
  }
  static thread_local std::vector<CoveredPiece> parts;
  parts.clear();
  UncoveredParts(c, uv, coveredLater, coveredLaterCount, parts);
  for (const auto& p : parts) DrawQuad(tex, p.corners, p.uv, col, fx);
}

void RenderContext::DrawCoveredQuad(Texture* tex, const Vec2 c[4], Rect uv, Color col, const DrawEffect& fx,
                                    const AlphaCoverage* cov) {
  if (!cutToCoverage || !cov || cov->width <= 0 || cov->height <= 0) {
    DrawQuadUncovered(tex, c, uv, col, fx);
    return;
  }
  const bool allowOpaque = opaqueSplit && col.A8() == 255 && fx == DrawEffect{};
  CoveredPiece pieces[kMaxCoveredPieces];
  const int n = CoveredPieces(c, uv, *cov, allowOpaque, pieces);
  for (int i = 0; i < n; ++i) {
    const CoveredPiece& p = pieces[i];
    DrawEffect e = fx;
    e.opaque = p.opaque;
    DrawQuadUncovered(tex, p.corners, p.uv, col, e);
  }
}

}  // namespace eng
