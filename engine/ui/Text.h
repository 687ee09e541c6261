// Text: a label in the widget's rectangle, with the CJK font.
//
// fontSize is in canvas units (it is rasterised at the size it has on screen, so it stays sharp at
// any window size). alignment places the block inside the rectangle. horizontalOverflow Wrap breaks
// lines at the rectangle's width (between CJK characters and at spaces); Overflow never breaks.
// verticalOverflow Truncate drops lines that do not fit the rectangle's height (the first line is
// always kept); Overflow draws them all. richText enables the tags of RichText.h; `sprites` is the list
// that <sprite=N> draws from. Every drawn text is recorded for automation (`expect text`).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  std::string text;
  float fontSize = 30;
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  bool richText = true;
  std::vector<std::shared_ptr<Sprite>> sprites;
  // A soft dark edge behind the glyphs (readable over pictures).
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};

  Text() { raycastTarget = false; }

  // The visible text (tags removed).
  std::string PlainText() const;
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  // Layout at canvas-unit size (scale 1) for measuring.
  RichLayout Measure(float maxWidth) const;
  std::shared_ptr<Component> CloneComponent() const override;

  // Last drawn layout and where it was placed (InputField uses it for the caret).
  const RichLayout& lastLayout() const { return last_; }
  float lastScale() const { return lastScale_; }
  Vec2 lastOrigin() const { return lastOrigin_; }  // local position of the block's top-left

  // Places and lays out the text for a given pixel scale without drawing (InputField, tests).
  void Prepare(float pixelScale);

 protected:
  void DrawGraphic(RenderContext& ctx, const ScreenMap& map, Rect local) override;

 private:
  // The same with the widget's rectangle already known.
  void Prepare(float pixelScale, Rect r);
  // Cache of the last layout.
  std::string cacheText_;
  float cacheSize_ = -1, cacheWidth_ = -1, cacheAlignW_ = -1, cacheSpacing_ = -1;
  int cacheAlign_ = -1;
  bool cacheBold_ = false, cacheRich_ = true, cacheWrap_ = true;
  size_t cacheSprites_ = 0;
  Color cacheColor_;
  RichLayout last_;
  RichParse parse_;
  float lastScale_ = 1;
  Vec2 lastOrigin_;
};

}  // namespace eng::ui
