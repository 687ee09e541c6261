// World sprite: sprite, tint, flip, sorting layer/order; SortingGroup makes a subtree sort as one.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace eng {

class Material;

class SortingGroup : public Component {
 public:
  SortingGroup() { ++version_; }
  ~SortingGroup() override { ++version_; }
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  long id() const { return seq_; }
  void Awake() override {
    ++live_;
    ++version_;
  }
  void OnDestroy() override {
    --live_;
    ++version_;
  }
  // Live groups; when there are none, sort keys skip the walk up the hierarchy.
  static int live() { return live_; }
  // Changes whenever a group is made or destroyed, or any object changes its parent.
  static unsigned long long Version() { return version_ + GameObject::ParentingVersion(); }
  // The index of sortingLayerName, looked up again only when the name or the layers changed.
  int LayerIndex() const;

 private:
  mutable std::string seenLayerName_;
  mutable int layer_ = -1;
  mutable unsigned long long layersVersion_ = ~0ull;
  static inline int live_ = 0;
  static inline unsigned long long version_ = 0;
};

// What a drawable remembers between frames for its sort key: its nearest group above and its
// layer's index, valid while the hierarchy, the groups and the layer name stay the same.
struct SortKeyCache {
  unsigned long long version = ~0ull;
  // The sorting groups' own count of changes when the group was last looked up.
  unsigned long long groupsSeen = ~0ull;
  const SortingGroup* group = nullptr;
  // The objects above the drawable's, from its parent up to the group's object (to the root when
  // there is no group), when the group was last looked up. The lookup is trusted again while they
  // and the groups' count stay the same, even when objects elsewhere changed their parents (which
  // happens every frame in a battle). The first few are kept here, the rest in `moreAbove`.
  static constexpr int kNear = 6;
  const GameObject* nearAbove[kNear] = {};
  int aboveCount = 0;
  int layer = -1;
  unsigned long long layersVersion = ~0ull;
  std::string layerName;
  std::vector<const GameObject*> moreAbove;
};

class SpriteRenderer : public Component, public Drawable {
 public:
  // Looked at by frames only while it is active and enabled.
  SpriteRenderer() {
    Renderer::SetPixelsOnly(this, true);
    Renderer::SetAsleep(this, true);
  }
  void OnEnable() override { Renderer::SetAsleep(this, false); }
  void OnDisable() override { Renderer::SetAsleep(this, true); }
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Sliced draw size in world units (0 = the sprite's natural size).
  Vec2 size{0, 0};
  bool sliced = false;
  DrawEffect effect;
  // A material shared with other renderers; material() gives this renderer its own copy.
  std::shared_ptr<Material> sharedMaterial;
  Material* material();
  bool hasOwnMaterial() const { return (bool)ownMaterial_; }
  float GetMaterialFloat(const std::string& prop) const;
  void SetMaterialFloat(const std::string& prop, float v);
  // The effect this renderer draws with: `effect` with the material's values folded in.
  DrawEffect EffectiveEffect() const;

  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;
  bool OpaqueScreenRect(const RenderContext& ctx, Rect& out) const override;
  void Prefetch() const override;
  // The least opaque box (texture pixels) of art asked for the screen it hides.
  static constexpr float kOccluderMinTexels = 256 * 256;
  Rect WorldBounds() const;
  std::shared_ptr<Component> CloneComponent() const override;

 private:
  // The quad's screen corners (bl, br, tr, tl) and uv; false when it lies outside the clip.
  bool ScreenQuad(const RenderContext& ctx, Vec2 corners[4], Rect& uv) const;
  void DrawClippedQuad(RenderContext& ctx, Texture* tex, const Vec2 corners[4], Rect uv, Color c,
                       const DrawEffect& fx);
  std::shared_ptr<Material> ownMaterial_;
  mutable SortKeyCache sortCache_;
};

// Whether two strings are alike; short ones (layer names, a text's digits) without a call to
// memcmp, by two loads of each (overlapping when shorter).
inline bool SameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  if (n > 16) return std::memcmp(p, q, n) == 0;
  if (n >= 8) {
    uint64_t x, y, u, v;
    std::memcpy(&x, p, 8), std::memcpy(&y, q, 8), std::memcpy(&u, p + n - 8, 8), std::memcpy(&v, q + n - 8, 8);
    return ((x ^ y) | (u ^ v)) == 0;
  }
  if (n >= 4) {
    uint32_t x, y, u, v;
    std::memcpy(&x, p, 4), std::memcpy(&y, q, 4), std::memcpy(&u, p + n - 4, 4), std::memcpy(&v, q + n - 4, 4);
    return ((x ^ y) | (u ^ v)) == 0;
  }
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// Computes a sort key for a drawable of an object, honouring the nearest SortingGroup above it.
SortKey MakeSortKey(const GameObject* go, const std::string& layerName, int order, long seq);
SortKey MakeSortKey(const GameObject* go, const std::string& layerName, int order, long seq, SortKeyCache& cache);

}  // namespace eng
