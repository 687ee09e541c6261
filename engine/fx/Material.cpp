/*
 * Stores named floats and colours and copies the ones the renderer understands into a DrawEffect.
 * Shared keeps one instance per effect name, so setting a value on it changes the look of
 * everything that uses it; Clone gives a copy that can be changed alone.
 */
#include "engine/fx/Material.h"

#include "engine/core/Log.h"

namespace eng {

float Material::GetFloat(const std::string& p, float def) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? def : it->second;
}
void Material::SetFloat(const std::string& p, float v) { floats_[p] = v; }
Color Material::GetColor(const std::string& p, Color def) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? def : it->second;
}
void Material::SetColor(const std::string& p, Color c) { colors_[p] = c; }

void Material::ApplyTo(DrawEffect& fx) const {
  // A Default material leaves a kind already chosen in `fx` in place, though its values below
  // still apply.
  if (kind != DrawEffect::Default) fx.kind = kind;
  // Only values that were set are written: a material with just "_Cutoff" leaves the arcs, flash
  // and outline of `fx` as they were.
  if (auto it = floats_.find("_Cutoff"); it != floats_.end()) fx.cutoff = it->second;
  if (auto it = floats_.find("_Arc1"); it != floats_.end()) fx.arcStart = it->second;
  if (auto it = floats_.find("_Arc2"); it != floats_.end()) fx.arcEnd = it->second;
  if (auto it = floats_.find("_FlashAmount"); it != floats_.end()) fx.flash = it->second;
  if (auto it = floats_.find("_OutlineWidth"); it != floats_.end()) fx.outlineWidth = it->second;
  if (auto it = colors_.find("_OutlineColor"); it != colors_.end()) fx.outlineColor = it->second;
  if (auto it = colors_.find("_OverlayColor"); it != colors_.end()) fx.overlayColor = it->second;
}

// The cache holds its own reference, so a shared material and the values set on it last until the
// program ends.
std::shared_ptr<Material> Material::Shared(const std::string& n) {
  static std::map<std::string, std::shared_ptr<Material>> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  static const std::map<std::string, DrawEffect::Kind> kinds = {{"Default", DrawEffect::Default},
                                                                {"Outline", DrawEffect::Outline},
                                                                {"Grey", DrawEffect::Grey},
                                                                {"Black", DrawEffect::Black},
                                                                {"Overlay", DrawEffect::Overlay}};
  auto k = kinds.find(n);
  // An unknown name is not cached, so each request for it warns again and returns null.
  if (k == kinds.end()) {
    Log::Warn("unknown material: " + n);
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = n;
  m->kind = k->second;
  cache[n] = m;
  return m;
}

}  // namespace eng
