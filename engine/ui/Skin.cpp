/*
 * Looks up named UI sprites and loads each one on first request. A cache hit returns at once. A
 * miss searches the table, loads the drawing, stores a private copy with its 9-slice border, and
 * keeps it until Clear. The first miss also registers Clear to run at shutdown, so the cache does
 * not hold textures beyond it.
 */
#include "engine/ui/Skin.h"

#include <map>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng::ui {
namespace {
// The name serves as both lookup key and file name. Sizes and borders are in unscaled SVG units,
// and a border of zeros means no slicing.
struct Entry {
  const char* name;
  int w, h;
  float l, b, r, t;  // 9-slice border in SVG pixels
};
const Entry kEntries[] = {
    {"panel", 96, 96, 32, 32, 32, 32},       {"panel_dark", 96, 96, 24, 24, 24, 24},
    {"button", 96, 64, 24, 24, 24, 24},      {"button_pressed", 96, 64, 24, 24, 24, 24},
    {"button_disabled", 96, 64, 24, 24, 24, 24}, {"button_ink", 96, 64, 24, 24, 24, 24},
    {"button_ink_pressed", 96, 64, 24, 24, 24, 24}, {"frame", 96, 128, 28, 28, 28, 28},
    {"button_hover", 96, 64, 24, 24, 24, 24}, {"button_ink_hover", 96, 64, 24, 24, 24, 24},
    {"title_bar", 128, 64, 40, 20, 40, 20},  {"close", 64, 64, 0, 0, 0, 0},
    {"scroll_track", 24, 64, 10, 10, 10, 10}, {"scroll_handle", 24, 64, 10, 10, 10, 10},
    {"slider_track", 64, 24, 12, 10, 12, 10}, {"slider_fill", 64, 24, 12, 10, 12, 10},
    {"slider_handle", 48, 48, 0, 0, 0, 0},   {"toggle_box", 48, 48, 0, 0, 0, 0},
    {"toggle_check", 48, 48, 0, 0, 0, 0},    {"radio_dot", 48, 48, 0, 0, 0, 0},
    {"input", 96, 64, 16, 16, 16, 16},       {"arrow_down", 32, 32, 0, 0, 0, 0},
    {"list_item", 96, 48, 12, 12, 12, 12},   {"mask", 16, 16, 0, 0, 0, 0},
    {"tooltip", 64, 64, 16, 16, 16, 16},     {"icon_gold", 48, 48, 0, 0, 0, 0},
    {"icon_soul", 48, 48, 0, 0, 0, 0},
};
constexpr int kRaster = 2;  // textures at twice the SVG size

std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> c;
  return c;
}
}  // namespace

std::shared_ptr<Sprite> Skin::Get(const std::string& name) {
  auto& c = Cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    App::OnShutdown([] { Skin::Clear(); });
  }
  for (auto& e : kEntries) {
    if (name != e.name) continue;
    auto base = Assets::LoadSprite(std::string("ui/") + e.name + ".svg", 100.f * kRaster, 0.5f, 0.5f, e.w * kRaster,
                                   e.h * kRaster);
    // Border and name are set on a copy, so the sprite that Assets returned stays unchanged. A
    // panel becomes 192 x 192 with borders of 64.
    auto s = std::make_shared<Sprite>(*base);
    s->border = {e.l * kRaster, e.b * kRaster, e.r * kRaster, e.t * kRaster};
    s->name = e.name;
    c[name] = s;
    return s;
  }
  Log::Warn("unknown house-look sprite: " + name);
  auto s = Sprite::Create(Assets::Placeholder(), {0, 0, 16, 16}, {0.5f, 0.5f}, 100, name);
  // Caching the placeholder keeps the warning from repeating until Clear.
  c[name] = s;
  return s;
}

void Skin::Clear() { Cache().clear(); }

}  // namespace eng::ui
