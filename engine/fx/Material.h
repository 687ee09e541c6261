// Materials: a draw effect kind plus named values, shared between renderers or instanced per
// renderer (SpriteRenderer::material() makes the renderer's own copy on first use).
//
// Known values (others are kept and read back, but draw nothing):
//   "_Cutoff"        0..1 wipe/dissolve: the share of the sprite cut away (from the bottom up)
//   "_Arc1"          degrees hidden at the start of the circular fill (clockwise from the top)
//   "_Arc2"          degrees hidden at the end of the circular fill
//   "_FlashAmount"   0..1 toward white
//   "_OutlineWidth"  outline width in screen pixels
//   "_OutlineColor", "_OverlayColor" (colours)
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

class Material {
 public:
  std::string name;
  DrawEffect::Kind kind = DrawEffect::Default;

  float GetFloat(const std::string& prop, float def = 0) const;
  void SetFloat(const std::string& prop, float v);
  bool HasFloat(const std::string& prop) const { return floats_.count(prop) > 0; }
  Color GetColor(const std::string& prop, Color def = Color::White()) const;
  void SetColor(const std::string& prop, Color c);
  // Writes the kind and the known values into a draw effect.
  void ApplyTo(DrawEffect& fx) const;
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  // Shared materials by effect name: "Default", "Outline", "Grey", "Black", "Overlay".
  static std::shared_ptr<Material> Shared(const std::string& effectName);

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace eng
