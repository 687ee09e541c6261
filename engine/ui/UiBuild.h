// Builders for screens written in code. Each makes a named widget object under `parent` with its
// components, in the house look (Skin.h), centred in the parent with the given size; move it with
// Place() or RT(go)->... . Name objects after the fields the screen keeps (btnSure, textTitle...),
// so automation scripts and the object dump find them.
//
//   auto* root = ui::CreateCanvas("uiRoot");
//   auto win = ui::CreateWindow("SettingUI", root->gameObject(), "设置", {900, 640});
//   auto* btnSure = ui::CreateButton("btnSure", win.body, ui::Skin::kOk);
//   ui::Place(btnSure, ui::Anchor::Bottom, {0, 40});
//   btnSure->onClick.AddListener([] { ... });
#pragma once
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class Toggle;
class ToggleGroup;
class Slider;
class Dropdown;
class InputField;
class ScrollRect;

// An empty widget object (with a RectTransform) of the given size, centred in the parent.
GameObject* CreateUiObject(const std::string& name, GameObject* parent, Vec2 size = {100, 100});
// A root canvas (screen space, 1920 x 1080 reference) as a scene root when parent is null.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, const std::string& sortingLayer = "Default",
                     GameObject* parent = nullptr);
// A nested canvas that sorts on its own (pop-ups above the screens, cards over unit looks).
Canvas* CreateSubCanvas(const std::string& name, GameObject* parent, int sortingOrder,
                        const std::string& sortingLayer = "Default");

Image* CreateImage(const std::string& name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vec2 size = {100, 100},
                   Color color = Color::White());
// A sliced house-look image ("panel", "panel_dark", "frame", "tooltip", "list_item"...).
Image* CreatePanel(const std::string& name, GameObject* parent, Vec2 size, const std::string& skin = "panel");
// A full-parent dim (raycast target: it blocks what is behind it).
Image* CreateMask(const std::string& name, GameObject* parent, float alpha = 0.6f);
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize = Skin::BodySize,
                 Color color = Skin::Ink, TextAlign align = TextAlign::MiddleCenter, Vec2 size = {400, 60});

enum class ButtonStyle { Primary, Secondary, Plain };
// A button with a caption child named "Text" (the caption fills the button).
// Called for every button CreateButton makes (the game gives them its click sound).
inline std::function<void(Button*)> onButtonCreated;
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 size = {240, 80},
                     ButtonStyle style = ButtonStyle::Primary);
Text* CaptionOf(Button* b);
// A button showing only a sprite (close buttons, icons).
Button* CreateIconButton(const std::string& name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vec2 size);

struct WindowParts {
  GameObject* root = nullptr;  // fills the parent; holds the mask
  Image* mask = nullptr;       // dim behind the box
  Image* bg = nullptr;         // the paper box
  Image* titleBar = nullptr;
  Text* textTitle = nullptr;
  Button* btnClose = nullptr;
  GameObject* body = nullptr;  // the box's inner area (below the title)
};
// A modal window: dim, paper box of `size`, title band with the title, close button top-right.
WindowParts CreateWindow(const std::string& name, GameObject* parent, const std::string& title, Vec2 size,
                         bool withMask = true);

// A toggle: box + check mark + label (or, with `plainRow`, a list row whose highlight is the mark).
// In a group the mark is a round seal.
Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& label, ToggleGroup* group = nullptr,
                     Vec2 size = {320, 64}, bool plainRow = false);
// A horizontal slider with track, fill and a coin handle.
Slider* CreateSlider(const std::string& name, GameObject* parent, Vec2 size = {480, 48}, float minValue = 0,
                     float maxValue = 1, float value = 0);
// A scroll view: dark panel, clipped viewport, a content object (scroll->content) with a vertical
// layout (or horizontal one when horizontal) that grows with its children, and a scroll bar.
ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, Vec2 size, bool vertical = true,
                             bool horizontal = false);
// A dropdown with the given options (caption child "Label", arrow "Arrow").
Dropdown* CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options,
                         Vec2 size = {360, 72});
// A text field with a placeholder (children "Text Area"/"Text" and "Text Area"/"Placeholder").
InputField* CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholder,
                             Vec2 size = {420, 72});

VerticalLayoutGroup* AddVerticalLayout(GameObject* go, float spacing = 8, Padding padding = {},
                                       TextAlign align = TextAlign::UpperCenter);
HorizontalLayoutGroup* AddHorizontalLayout(GameObject* go, float spacing = 8, Padding padding = {},
                                           TextAlign align = TextAlign::MiddleLeft);
GridLayoutGroup* AddGridLayout(GameObject* go, Vec2 cellSize, Vec2 spacing = {8, 8}, int columns = 0);
ContentSizeFitter* AddFitter(GameObject* go, bool horizontal, bool vertical);
LayoutElement* AddLayoutElement(GameObject* go, float preferredWidth, float preferredHeight);

// Moves a widget: anchors and pivot from the preset, then the anchored position.
template <class C>
C* Place(C* c, Anchor a, Vec2 pos = {0, 0}) {
  RT(c->gameObject())->SetAnchorPreset(a).SetAnchoredPosition(pos);
  return c;
}
inline GameObject* Place(GameObject* g, Anchor a, Vec2 pos = {0, 0}) {
  RT(g)->SetAnchorPreset(a).SetAnchoredPosition(pos);
  return g;
}

}  // namespace eng::ui
