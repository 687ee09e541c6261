// The house look: one warm ink-and-paper style for every screen.
//
// Sprites come from assets/ui/*.svg, rasterised at twice their size (crisp at 1920 x 1080) with
// their 9-slice borders set, so they can be used as Sliced images of any size. Colours and font
// sizes are named here so screens share them. No SVG holds text: captions are Text widgets.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng::ui {

class Skin {
 public:
  // Named sprites: "panel", "panel_dark", "button", "button_pressed", "button_disabled",
  // "button_ink", "button_ink_pressed", "frame", "title_bar", "close", "scroll_track",
  // "scroll_handle", "slider_track", "slider_fill", "slider_handle", "toggle_box", "toggle_check",
  // "radio_dot", "input", "arrow_down", "list_item", "mask", "tooltip", "icon_gold", "icon_soul".
  // An unknown name logs once and yields the engine's placeholder.
  static std::shared_ptr<Sprite> Get(const std::string& name);
  static void Clear();

  static constexpr Color Ink = Color::Rgb(0x3a, 0x27, 0x18);
  static constexpr Color InkSoft = Color::Rgb(0x6b, 0x50, 0x38);
  static constexpr Color Paper = Color::Rgb(0xf2, 0xe3, 0xc2);
  static constexpr Color PaperLight = Color::Rgb(0xfb, 0xf3, 0xdf);
  static constexpr Color Vermilion = Color::Rgb(0xa8, 0x32, 0x2a);
  static constexpr Color Gold = Color::Rgb(0xd9, 0xb2, 0x5f);
  static constexpr Color Jade = Color::Rgb(0x4e, 0x7d, 0x5b);
  static constexpr Color Azure = Color::Rgb(0x2f, 0x4a, 0x52);
  static constexpr Color TextLight = Color::Rgb(0xf7, 0xec, 0xd2);
  static constexpr Color TextDim = Color::Rgb(0x8a, 0x78, 0x62);
  static constexpr Color Selection = Color::Rgb(0xd9, 0xb2, 0x5f, 0x90);

  static constexpr float TitleSize = 40;
  static constexpr float BodySize = 30;
  static constexpr float ButtonSize = 32;
  static constexpr float SmallSize = 24;

  // Default captions of confirm and cancel buttons.
  static constexpr const char* kOk = "确定";
  static constexpr const char* kCancel = "取消";
};

}  // namespace eng::ui
