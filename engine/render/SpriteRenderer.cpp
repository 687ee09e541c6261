#include "engine/render/SpriteRenderer.h"

#include "engine/fx/Material.h"
#include "engine/render/Camera.h"

namespace eng {

SortKey MakeSortKey(const GameObject* go, const std::string& layerName, int order, long seq) {
  SortKey k;
  k.seq = seq;
  const SortingGroup* grp = (go && SortingGroup::live() > 0) ? go->GetComponentInParent<SortingGroup>() : nullptr;
  if (grp && grp->isActiveAndEnabled()) {
    k.layer = SortingLayers::IndexOf(grp->sortingLayerName);
    k.order = grp->sortingOrder;
    k.group = grp->id();
    k.innerLayer = SortingLayers::IndexOf(layerName);
    k.innerOrder = order;
  } else {
    k.layer = SortingLayers::IndexOf(layerName);
    k.order = order;
  }
  return k;
}

namespace {
const GameObject* AboveAt(const SortKeyCache& c, int i) {
  return i < SortKeyCache::kNear ? c.nearAbove[i] : c.moreAbove[(size_t)(i - SortKeyCache::kNear)];
}

// Whether the objects above `go` are those the cache holds, up to the group's object (or the root).
// Only the pointers are compared: while the groups' count of changes stays the same no group was
// made or destroyed, so an object found where the cache holds one that is gone (a new object at
// the same address) has no group, nor had the one that went; the groups found on the way up are
// then those the cache saw, and its nearest group is still the nearest.
bool SameAbove(const GameObject* go, const SortKeyCache& cache) {
  const GameObject* g = go ? go->parent() : nullptr;
  for (int i = 0; i < cache.aboveCount; g = g->parent(), ++i)
    if (!g || AboveAt(cache, i) != g) return false;
  // Past the group's object what lies higher does not matter; without a group the walk has to
  // have reached the root.
  return cache.group || !g;
}

void RememberAbove(const GameObject* go, SortKeyCache& cache) {
  cache.aboveCount = 0;
  cache.moreAbove.clear();
  const GameObject* stop = cache.group ? cache.group->gameObject() : nullptr;
  if (stop == go && go) return;  // the group is on the drawable's own object
  for (const GameObject* g = go ? go->parent() : nullptr; g; g = g->parent()) {
    if (cache.aboveCount < SortKeyCache::kNear) cache.nearAbove[cache.aboveCount] = g;
    else cache.moreAbove.push_back(g);
    ++cache.aboveCount;
    if (g == stop) break;
  }
}

[[gnu::noinline]] int LookUpLayer(const std::string& name, std::string& seenName, int& index,
                                  unsigned long long& seenVersion, unsigned long long layers) {
  seenVersion = layers;
  seenName = name;
  index = SortingLayers::IndexOf(name);
  return index;
}

// A layer's index, looked up again only when the name or the list of layers (`layers`, its
// version) changed.
inline int CachedLayerIndex(const std::string& name, std::string& seenName, int& index,
                            unsigned long long& seenVersion, unsigned long long layers) {
  if (seenVersion == layers && SameText(seenName, name)) return index;
  return LookUpLayer(name, seenName, index, seenVersion, layers);
}
}  // namespace

int SortingGroup::LayerIndex() const {
  return CachedLayerIndex(sortingLayerName, seenLayerName_, layer_, layersVersion_, SortingLayers::Version());
}

SortKey MakeSortKey(const GameObject* go, const std::string& layerName, int order, long seq, SortKeyCache& cache) {
  const unsigned long long version = SortingGroup::Version();
  if (cache.version != version) {
    const unsigned long long groups = version - GameObject::ParentingVersion();
    if (groups != cache.groupsSeen || !SameAbove(go, cache)) {
      cache.groupsSeen = groups;
      cache.group = (go && SortingGroup::live() > 0) ? go->GetComponentInParent<SortingGroup>() : nullptr;
      RememberAbove(go, cache);
    }
    // Else nothing above the drawable changed: the group the cache holds is still the nearest one.
    cache.version = version;
  }
  const int layer = CachedLayerIndex(layerName, cache.layerName, cache.layer, cache.layersVersion, SortingLayers::Version());
  SortKey k;
  k.seq = seq;
  const SortingGroup* grp = cache.group;
  if (grp && grp->isActiveAndEnabled()) {
    k.layer = grp->LayerIndex();
    k.order = grp->sortingOrder;
    k.group = grp->id();
    k.innerLayer = layer;
    k.innerOrder = order;
  } else {
    k.layer = layer;
    k.order = order;
  }
  return k;
}

void SpriteRenderer::Prefetch() const {
  // The object's active flag lies shortly before its transform, which takes three lines; the
  // sprite's rectangle, pivot and texture are at its start.
  if (const GameObject* g = gameObject()) {
    const char* t = reinterpret_cast<const char*>(&g->transform());
    for (int o = -64; o < 192; o += 64) __builtin_prefetch(t + o);
  }
  if (sprite) __builtin_prefetch(sprite.get());
}

bool SpriteRenderer::WantsDraw() const { return sprite && isActiveAndEnabled() && color.a > 0.001f; }
SortKey SpriteRenderer::GetSortKey() const {
  return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_, sortCache_);
}

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  Vec2 sz = (size.x > 0 && size.y > 0) ? size : sprite->sizeInUnits();
  Vec2 o{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
  auto m = gameObject()->transform().WorldMatrix();
  Vec2 c[4] = {m.Apply(o), m.Apply({o.x + sz.x, o.y}), m.Apply({o.x + sz.x, o.y + sz.y}), m.Apply({o.x, o.y + sz.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::ScreenQuad(const RenderContext& ctx, Vec2 corners[4], Rect& uv) const {
  Texture* tex = sprite->texture.get();
  float tw = tex && tex->width ? (float)tex->width : 1, th = tex && tex->height ? (float)tex->height : 1;
  Vec2 sz = (size.x > 0 && size.y > 0) ? size : sprite->sizeInUnits();
  auto m = gameObject()->transform().WorldMatrix();
  Vec2 o{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
  uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
  if (flipX) {
    uv.x += uv.w;
    uv.w = -uv.w;
  }
  if (flipY) {
    uv.y += uv.h;
    uv.h = -uv.h;
  }
  // RenderContext::WorldToScreen's arithmetic, in line (four calls a sprite otherwise).
  const float hx = ctx.screenSize.x * 0.5f, hy = ctx.screenSize.y * 0.5f, ppu = ctx.ppu;
  const Vec2 cam = ctx.camPos;
  auto toScreen = [&](Vec2 w) { return Vec2{hx + (w.x - cam.x) * ppu, hy - (w.y - cam.y) * ppu}; };
  corners[0] = toScreen(m.Apply(o));
  corners[1] = toScreen(m.Apply({o.x + sz.x, o.y}));
  corners[2] = toScreen(m.Apply({o.x + sz.x, o.y + sz.y}));
  corners[3] = toScreen(m.Apply({o.x, o.y + sz.y}));
  // Cull off-screen sprites cheaply.
  const Vec2* c = corners;
  float minx = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxx = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float miny = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxy = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return !ctx.Clipped({minx, miny, maxx - minx, maxy - miny});
}

bool SpriteRenderer::OpaqueScreenRect(const RenderContext& ctx, Rect& out) const {
  // Only big opaque art is worth asking (backgrounds); the cheap checks go first.
  if (!ctx.cutToCoverage || !ctx.opaqueSplit || !sprite || color.A8() != 255) return false;
  const AlphaCoverage* cov = sprite->Coverage();
  if (!cov || cov->opaque.w * cov->opaque.h < kOccluderMinTexels || (sliced && sprite->border.any() && size.x > 0) ||
      !(EffectiveEffect() == DrawEffect{}))
    return false;
  Vec2 corners[4];
  Rect uv;
  return ScreenQuad(ctx, corners, uv) && OpaqueMiddle(corners, uv, *cov, out);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  Texture* tex = sprite->texture.get();
  Vec2 corners[4];
  Rect uv;
  if (!ScreenQuad(ctx, corners, uv)) return;
  DrawEffect fx = EffectiveEffect();
  if (!sliced || !sprite->border.any() || size.x <= 0) {
    if (fx.Clips()) DrawClippedQuad(ctx, tex, corners, uv, color, fx);
    else ctx.DrawCoveredQuad(tex, corners, uv, color, fx, sprite->Coverage());
    return;
  }
  float tw = tex && tex->width ? (float)tex->width : 1, th = tex && tex->height ? (float)tex->height : 1;
  Vec2 sz = (size.x > 0 && size.y > 0) ? size : sprite->sizeInUnits();
  auto m = gameObject()->transform().WorldMatrix();
  Vec2 o{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
  // 9-slice: split into a 4x4 vertex grid.
  const auto& b = sprite->border;
  float ppu = sprite->pixelsPerUnit;
  float xs[4] = {o.x, o.x + b.left / ppu, o.x + sz.x - b.right / ppu, o.x + sz.x};
  float ys[4] = {o.y, o.y + b.bottom / ppu, o.y + sz.y - b.top / ppu, o.y + sz.y};
  float us[4] = {sprite->rect.x / tw, (sprite->rect.x + b.left) / tw, (sprite->rect.x + sprite->rect.w - b.right) / tw,
                 (sprite->rect.x + sprite->rect.w) / tw};
  float vs[4] = {(sprite->rect.y + sprite->rect.h) / th, (sprite->rect.y + sprite->rect.h - b.bottom) / th,
                 (sprite->rect.y + b.top) / th, sprite->rect.y / th};
  std::vector<Vertex> verts;
  std::vector<int> idx;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) verts.push_back({ctx.WorldToScreen(m.Apply({xs[i], ys[j]})), color, {us[i], vs[j]}});
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  ctx.DrawTriangles(tex, verts, idx, fx);
}

namespace {
using Poly = std::vector<Vec2>;  // in quad space: (0,0) bottom-left .. (1,1) top-right

// Keeps the part of a convex polygon where dot(p, n) >= d.
Poly ClipHalf(const Poly& in, Vec2 n, float d) {
  Poly out;
  for (size_t i = 0; i < in.size(); ++i) {
    Vec2 a = in[i], b = in[(i + 1) % in.size()];
    float da = Vec2::Dot(a, n) - d, db = Vec2::Dot(b, n) - d;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
  }
  return out;
}

// The quad's pieces left visible by the arc (degrees hidden clockwise from the top at either end).
std::vector<Poly> ArcPieces(float hideStart, float hideEnd) {
  float a0 = std::clamp(hideStart, 0.f, 360.f), a1 = 360 - std::clamp(hideEnd, 0.f, 360.f);
  if (a1 - a0 >= 359.99f) return {Poly{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  if (a1 <= a0) return {};
  std::vector<float> angles{a0};
  for (float c : {45.f, 135.f, 225.f, 315.f})
    if (c > a0 && c < a1) angles.push_back(c);
  angles.push_back(a1);
  auto edge = [](float deg) {
    Vec2 d{std::sin(deg * kDeg2Rad), std::cos(deg * kDeg2Rad)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * (0.5f / m);
  };
  std::vector<Poly> out;
  for (size_t i = 0; i + 1 < angles.size(); ++i) out.push_back({{0.5f, 0.5f}, edge(angles[i]), edge(angles[i + 1])});
  return out;
}
}  // namespace

void SpriteRenderer::DrawClippedQuad(RenderContext& ctx, Texture* tex, const Vec2 c[4], Rect uv, Color col,
                                     const DrawEffect& fx) {
  std::vector<Poly> pieces = ArcPieces(fx.arcStart, fx.arcEnd);
  float cut = std::clamp(fx.cutoff, 0.f, 1.f);
  std::vector<Vertex> verts;
  std::vector<int> idx;
  for (auto& p : pieces) {
    Poly q = cut > 0 ? ClipHalf(p, {0, 1}, cut) : p;
    if (q.size() < 3) continue;
    int base = (int)verts.size();
    for (Vec2 s : q) {
      Vec2 pos = c[0] + (c[1] - c[0]) * s.x + (c[3] - c[0]) * s.y;
      verts.push_back({pos, col, {uv.x + uv.w * s.x, uv.y + uv.h * (1 - s.y)}});
    }
    for (int i = 1; i + 1 < (int)q.size(); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
  }
  if (!verts.empty()) ctx.DrawTriangles(tex, verts, idx, fx);
}

Material* SpriteRenderer::material() {
  if (!ownMaterial_) ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
  return ownMaterial_.get();
}
float SpriteRenderer::GetMaterialFloat(const std::string& prop) const {
  const Material* m = ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get();
  return m ? m->GetFloat(prop) : 0.f;
}
void SpriteRenderer::SetMaterialFloat(const std::string& prop, float v) { material()->SetFloat(prop, v); }
DrawEffect SpriteRenderer::EffectiveEffect() const {
  DrawEffect fx = effect;
  if (ownMaterial_) ownMaterial_->ApplyTo(fx);
  else if (sharedMaterial) sharedMaterial->ApplyTo(fx);
  return fx;
}

std::shared_ptr<Component> SpriteRenderer::CloneComponent() const {
  auto c = std::make_shared<SpriteRenderer>();
  c->sprite = sprite;
  c->color = color;
  c->flipX = flipX;
  c->flipY = flipY;
  c->sortingLayerName = sortingLayerName;
  c->sortingOrder = sortingOrder;
  c->size = size;
  c->sliced = sliced;
  c->effect = effect;
  c->sharedMaterial = sharedMaterial;
  if (ownMaterial_) c->ownMaterial_ = ownMaterial_->Clone();
  return c;
}

}  // namespace eng
