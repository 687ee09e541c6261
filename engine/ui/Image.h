// Image: draws a sprite (or a flat colour when there is none) in the widget's rectangle.
//
// type: Simple (stretched; preserveAspect keeps the sprite's proportions, centred), Sliced (9-patch
// from the sprite's border; corners keep their size), Filled (fillAmount 0..1 of the rectangle,
// horizontal, vertical or radial; cooldown masks and bars). material: Normal, Grey (greyed out),
// Black (black silhouette), Overlay (overlayColor mixed over the sprite).
#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class Material { Normal, Grey, Black, Overlay };

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;  // shown instead of sprite when set (button states)
  Type type = Type::Simple;
  bool preserveAspect = false;
  // Simple type: fills the rectangle keeping the sprite's proportions, cropping what overflows
  // (backgrounds: a wider or narrower window never stretches the picture).
  bool cover = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool fillCenter = true;  // sliced: draw the middle patch
  Material material = Material::Normal;
  Color overlayColor{1, 1, 1, 0.5f};
  // Sliced: sprite pixels per canvas unit are (100 / ppu) * this.
  float pixelsPerUnitMultiplier = 1;
  // Set by Selectables (greyed disabled look); wins over material when not Default.
  DrawEffect::Kind stateMaterial = DrawEffect::Default;

  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // Sets the rectangle to the sprite's size in canvas units.
  void SetNativeSize();
  Vec2 NativeSize() const;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  std::shared_ptr<Component> CloneComponent() const override;

 protected:
  void DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect local) override;
};

}  // namespace eng::ui
