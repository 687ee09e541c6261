/*
 * Builds ready-made widgets as trees of game objects, styled with sprites, colours and font sizes
 * from Skin. The larger builders are put together from the small ones: an object with a size, an
 * image, a text, a panel. Behaviour components are then linked to their parts through Ref handles,
 * and the component or the set of parts is returned for further changes. Child positions are given
 * as insets from the parent's edges, so most children follow when the widget is resized.
 */
#include "engine/ui/UiBuild.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {

GameObject* CreateUiObject(const std::string& name, GameObject* parent, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RT(go)->SetSizeDelta(size);
  return go;
}

Canvas* CreateCanvas(const std::string& name, int order, const std::string& layer, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  // The result is not used; RT is called for its effect on the new object before the Canvas is
  // added.
  RT(go);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = order;
  c->sortingLayerName = layer;
  c->PlaceRoot();
  return c;
}

Canvas* CreateSubCanvas(const std::string& name, GameObject* parent, int order, const std::string& layer) {
  GameObject* go = CreateUiObject(name, parent);
  // The sub-canvas covers its parent's whole rectangle, and below it gets a sorting order and
  // layer of its own.
  RT(go)->Fill();
  auto* c = go->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->sortingOrder = order;
  c->sortingLayerName = layer;
  return c;
}

Image* CreateImage(const std::string& name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vec2 size, Color color) {
  GameObject* go = CreateUiObject(name, parent, size);
  auto* img = go->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Image* CreatePanel(const std::string& name, GameObject* parent, Vec2 size, const std::string& skin) {
  Image* img = CreateImage(name, parent, Skin::Get(skin), size);
  // Sliced drawing uses the sprite's borders, so the corners keep their shape at whatever size is
  // asked for.
  img->type = Image::Type::Sliced;
  return img;
}

Image* CreateMask(const std::string& name, GameObject* parent, float alpha) {
  Image* img = CreateImage(name, parent, Skin::Get("mask"), {0, 0}, Color{1, 1, 1, alpha});
  // Fill stretches the image over the parent, so the zero size passed above does not matter.
  RT(img->gameObject())->Fill();
  return img;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Color color,
                 TextAlign align, Vec2 size) {
  GameObject* go = CreateUiObject(name, parent, size);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

// Primary and ink buttons swap sprites for the pressed, highlighted and disabled states and carry
// a bold, shadowed light caption. A plain button keeps the default transition and has a dark
// caption without either effect.
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 size,
                     ButtonStyle style) {
  GameObject* go = CreateUiObject(name, parent, size);
  auto* img = go->AddComponent<Image>();
  img->type = Image::Type::Sliced;
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(img);
  Color captionColor = Skin::TextLight;
  if (style == ButtonStyle::Plain) {
    img->sprite = Skin::Get("list_item");
    captionColor = Skin::Ink;
  } else {
    bool primary = style == ButtonStyle::Primary;
    img->sprite = Skin::Get(primary ? "button" : "button_ink");
    b->transition = Selectable::Transition::SpriteSwap;
    b->spriteState.pressed = Skin::Get(primary ? "button_pressed" : "button_ink_pressed");
    b->spriteState.highlighted = Skin::Get(primary ? "button_hover" : "button_ink_hover");
    b->spriteState.disabled = Skin::Get("button_disabled");
  }
  Text* t = CreateText("Text", go, caption, Skin::ButtonSize, captionColor, TextAlign::MiddleCenter);
  // The second pair is measured from the upper right corner, so negative values point inward. A
  // 200 x 64 button leaves 176 x 52 for its caption.
  RT(t->gameObject())->Fill().SetOffsets({12, 6}, {-12, -6});
  t->bold = style != ButtonStyle::Plain;
  t->shadow = style != ButtonStyle::Plain;
  // The hook runs last, so it sees the button with its sprites and caption in place. Icon buttons
  // do not pass through here.
  if (onButtonCreated) onButtonCreated(b);
  return b;
}

// Searches by type from the button's object downward, and passes a null button through as null.
Text* CaptionOf(Button* b) { return b ? b->gameObject()->GetComponentInChildren<Text>(true) : nullptr; }

Button* CreateIconButton(const std::string& name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vec2 size) {
  Image* img = CreateImage(name, parent, std::move(sprite), size);
  // Keeps the icon undistorted when the requested size has other proportions than the sprite.
  img->preserveAspect = true;
  auto* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(img);
  return b;
}

// The mask is created before the panel and so precedes it among the root's children. The mask
// field is filled in only when withMask is true. Callers put their content into body.
WindowParts CreateWindow(const std::string& name, GameObject* parent, const std::string& title, Vec2 size,
                         bool withMask) {
  WindowParts w;
  w.root = CreateUiObject(name, parent);
  RT(w.root)->Fill();
  if (withMask) w.mask = CreateMask("mask", w.root);
  w.bg = CreatePanel("bg", w.root, size, "panel");
  w.bg->raycastTarget = true;
  // The title bar takes 55% of the window's width, at least 360, but always leaves 80 free. A
  // width of 1000 gives 550; a width of 400 gives 320, since the last limit wins.
  w.titleBar = CreatePanel("titleBar", w.bg->gameObject(), {std::min(size.x - 80, std::max(360.f, size.x * 0.55f)), 76},
                           "title_bar");
  // Positive offsets point up and right, so the title bar and the close button reach out over the
  // panel's edge.
  Place(w.titleBar, Anchor::Top, {0, 30});
  w.textTitle = CreateText("textTitle", w.titleBar->gameObject(), title, Skin::TitleSize, Skin::TextLight);
  RT(w.textTitle->gameObject())->Fill().SetOffsets({44, 4}, {-44, -4});
  w.textTitle->bold = true;
  w.btnClose = CreateIconButton("btnClose", w.bg->gameObject(), Skin::Get("close"), {72, 72});
  Place(w.btnClose, Anchor::TopRight, {22, 22});
  w.body = CreateUiObject("body", w.bg->gameObject());
  // The larger inset at the top leaves room for the title bar. A 1000 x 600 window has a body of
  // 928 x 494.
  RT(w.body)->Fill().SetOffsets({36, 36}, {-36, -70});
  return w;
}

// Builds one of two forms. A plain row uses the whole row as background and a faint overlay as its
// mark. The other form has a box at the left with the label beside it, and the mark is a dot when
// a group is given, otherwise a check.
Toggle* CreateToggle(const std::string& name, GameObject* parent, const std::string& label, ToggleGroup* group,
                     Vec2 size, bool plainRow) {
  GameObject* go = CreateUiObject(name, parent, size);
  Toggle* t;
  if (plainRow) {
    Image* bg = go->AddComponent<Image>();
    bg->sprite = Skin::Get("list_item");
    bg->type = Image::Type::Sliced;
    t = go->AddComponent<Toggle>();
    t->targetGraphic = Ref<Graphic>(bg);
    Image* mark = CreateImage("Checkmark", go, Skin::Get("panel_dark"), {0, 0}, Color{1, 1, 1, 0.25f});
    mark->type = Image::Type::Sliced;
    RT(mark->gameObject())->Fill().SetOffsets({3, 3}, {-3, -3});
    t->graphic = Ref<Graphic>(mark);
    Text* txt = CreateText("Label", go, label, Skin::BodySize, Skin::Ink, TextAlign::MiddleLeft);
    RT(txt->gameObject())->Fill().SetOffsets({20, 0}, {-12, 0});
  } else {
    Image* hit = go->AddComponent<Image>();
    hit->color = Color{1, 1, 1, 0.001f};  // the whole row takes the click
    t = go->AddComponent<Toggle>();
    // The box follows the row's height up to 56. A row 72 high gets a box of 56 with the label
    // starting at 70; a row 40 high gets 40 and 54.
    float box = std::min(size.y, 56.f);
    Image* bg = CreateImage("Background", go, Skin::Get("toggle_box"), {box, box});
    Place(bg, Anchor::Left, {0, 0});
    t->targetGraphic = Ref<Graphic>(bg);
    Image* mark = CreateImage("Checkmark", bg->gameObject(), Skin::Get(group ? "radio_dot" : "toggle_check"), {box, box});
    t->graphic = Ref<Graphic>(mark);
    Text* txt = CreateText("Label", go, label, Skin::BodySize, Skin::Ink, TextAlign::MiddleLeft);
    RT(txt->gameObject())->Fill().SetOffsets({box + 14, 0}, {0, 0});
  }
  t->SetIsOnWithoutNotify(false);
  // The toggle is already off at this point, so the call above returns before it updates the mark.
  // The mark has to be hidden here.
  if (t->graphic) t->graphic->setEnabled(false);
  // The toggle joins while off, so it does not turn off the one already on. A new group therefore
  // starts with none on until the caller picks one.
  if (group) t->SetGroup(group);
  return t;
}

Slider* CreateSlider(const std::string& name, GameObject* parent, Vec2 size, float mn, float mx, float value) {
  GameObject* go = CreateUiObject(name, parent, size);
  Image* hit = go->AddComponent<Image>();
  // Almost transparent, so the slider's whole rectangle takes presses and not just the thin track.
  hit->color = Color{1, 1, 1, 0.001f};
  Image* track = CreateImage("Background", go, Skin::Get("slider_track"), {0, 0});
  track->type = Image::Type::Sliced;
  // A quarter of the height is cut off above and below: a slider 40 high has a track of 20.
  RT(track->gameObject())->Fill().SetOffsets({0, size.y * 0.25f}, {0, -size.y * 0.25f});
  GameObject* fillArea = CreateUiObject("Fill Area", go);
  RT(fillArea)->Fill().SetOffsets({4, size.y * 0.25f}, {-4, -size.y * 0.25f});
  Image* fill = CreateImage("Fill", fillArea, Skin::Get("slider_fill"), {0, 0});
  fill->type = Image::Type::Sliced;
  // Slider moves these anchors to show the value. With a zero size delta the fill covers exactly
  // the span between them.
  RT(fill->gameObject())->SetAnchors({0, 0}, {0, 1}).SetSizeDelta({0, 0});
  GameObject* handleArea = CreateUiObject("Handle Slide Area", go);
  // Half a handle's width is kept free at both ends, so the handle stays within the slider at the
  // lowest and highest value. In a 300 x 40 slider it travels from 20 to 280. Slider measures the
  // pointer along this same area, which keeps the handle under the pointer.
  RT(handleArea)->Fill().SetOffsets({size.y * 0.5f, 0}, {-size.y * 0.5f, 0});
  Image* handle = CreateImage("Handle", handleArea, Skin::Get("slider_handle"), {size.y, 0});
  RT(handle->gameObject())->SetAnchors({0, 0}, {0, 1}).SetSizeDelta({size.y, 0});
  handle->preserveAspect = true;
  auto* s = go->AddComponent<Slider>();
  s->targetGraphic = Ref<Graphic>(handle);
  s->fillRect = Ref<RectTransform>(RT(fill->gameObject()));
  s->handleRect = Ref<RectTransform>(RT(handle->gameObject()));
  // The range has to be set before the value, which is clamped to it. With the default range of 0
  // to 1, a value of 50 would be cut to 1.
  s->minValue = mn;
  s->maxValue = mx;
  s->SetValueWithoutNotify(value);
  s->UpdateVisuals();
  return s;
}

// Nests the content inside a clipping viewport, and the viewport inside a panel, with a scrollbar
// for each direction asked for. Rows or columns belong in the content object, whose layout group
// arranges them.
ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, Vec2 size, bool vertical, bool horizontal) {
  Image* bg = CreatePanel(name, parent, size, "panel_dark");
  GameObject* go = bg->gameObject();
  auto* sr = go->AddComponent<ScrollRect>();
  sr->vertical = vertical;
  sr->horizontal = horizontal;
  float bar = 22;
  GameObject* view = CreateUiObject("Viewport", go);
  // Space for a bar is taken only on the sides that have one. With a vertical bar the viewport
  // ends 36 from the right edge, while the bar covers 30 to 8, leaving a gap of 6.
  RT(view)->Fill().SetOffsets({10, horizontal ? 10 + bar : 10}, {vertical ? -14 - bar : -10, -10});
  view->AddComponent<RectMask2D>();
  GameObject* content = CreateUiObject("Content", view);
  if (vertical) {
    // The content starts with no height, and the fitter sets it from the children's layout.
    RT(content)->SetAnchorPreset(Anchor::StretchTop).SetHeight(0);
    auto* g = AddVerticalLayout(content, 8, {6, 6, 6, 6}, TextAlign::UpperCenter);
    // With vertical scrolling alone, children are stretched to the content's width. When it also
    // scrolls sideways they keep their own widths, and the fitter widens the content to match.
    g->childControlWidth = !horizontal;
    g->childForceExpandWidth = !horizontal;
    AddFitter(content, horizontal, true);
  } else {
    RT(content)->SetAnchorPreset(Anchor::StretchLeft).SetWidth(0);
    auto* g = AddHorizontalLayout(content, 8, {6, 6, 6, 6}, TextAlign::MiddleLeft);
    g->childControlHeight = true;
    g->childForceExpandHeight = true;
    AddFitter(content, true, false);
  }
  sr->viewport = Ref<RectTransform>(RT(view));
  sr->content = Ref<RectTransform>(RT(content));
  auto makeBar = [&](bool vert) {
    Image* track = CreateImage(vert ? "Scrollbar Vertical" : "Scrollbar Horizontal", go, Skin::Get("scroll_track"), {bar, bar});
    track->type = Image::Type::Sliced;
    if (vert) RT(track->gameObject())->SetAnchorPreset(Anchor::StretchRight).SetWidth(bar).SetOffsets({-bar - 8, 10}, {-8, -10});
    else RT(track->gameObject())->SetAnchorPreset(Anchor::StretchBottom).SetHeight(bar).SetOffsets({10, 8}, {-10, 8 + bar});
    GameObject* area = CreateUiObject("Sliding Area", track->gameObject());
    RT(area)->Fill();
    Image* handle = CreateImage("Handle", area, Skin::Get("scroll_handle"), {0, 0});
    handle->type = Image::Type::Sliced;
    RT(handle->gameObject())->Fill();
    auto* sb = track->gameObject()->AddComponent<Scrollbar>();
    sb->direction = vert ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight;
    sb->handleRect = Ref<RectTransform>(RT(handle->gameObject()));
    sb->targetGraphic = Ref<Graphic>(handle);
    // The listener outlives this function, so it holds its own copies of the handle and the flag.
    // It does nothing once the scroll view is gone. The bar's value is passed on unchanged as the
    // normalised position, so the bar's direction has to agree with the scroll view's.
    Ref<ScrollRect> ref(sr);
    sb->onValueChanged.AddListener([ref, vert](float v) {
      if (!ref) return;
      if (vert) ref->setVerticalNormalizedPosition(v);
      else ref->setHorizontalNormalizedPosition(v);
    });
    return sb;
  };
  if (vertical) sr->verticalScrollbar = Ref<Scrollbar>(makeBar(true));
  if (horizontal) sr->horizontalScrollbar = Ref<Scrollbar>(makeBar(false));
  return sr;
}

Dropdown* CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options, Vec2 size) {
  Image* bg = CreatePanel(name, parent, size, "input");
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->targetGraphic = Ref<Graphic>(bg);
  Text* label = CreateText("Label", bg->gameObject(), "", Skin::BodySize, Skin::Ink, TextAlign::MiddleLeft);
  // The wide inset on the right keeps a long caption clear of the arrow, which is 36 wide and set
  // 14 in from the edge.
  RT(label->gameObject())->Fill().SetOffsets({20, 4}, {-56, -4});
  Image* arrow = CreateImage("Arrow", bg->gameObject(), Skin::Get("arrow_down"), {36, 36});
  Place(arrow, Anchor::Right, {-14, 0});
  // The label is linked first, so it is in place when AddOptions runs.
  d->captionText = Ref<Text>(label);
  d->AddOptions(options);
  return d;
}

InputField* CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholderText, Vec2 size) {
  Image* bg = CreatePanel(name, parent, size, "input");
  auto* f = bg->gameObject()->AddComponent<InputField>();
  f->targetGraphic = Ref<Graphic>(bg);
  GameObject* area = CreateUiObject("Text Area", bg->gameObject());
  RT(area)->Fill().SetOffsets({18, 6}, {-18, -6});
  // Both texts below stay on one line, and this mask cuts off what runs past the field.
  area->AddComponent<RectMask2D>();
  Text* ph = CreateText("Placeholder", area, placeholderText, Skin::BodySize, Skin::TextDim, TextAlign::MiddleLeft);
  RT(ph->gameObject())->Fill();
  ph->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  Text* t = CreateText("Text", area, "", Skin::BodySize, Skin::Ink, TextAlign::MiddleLeft);
  RT(t->gameObject())->Fill();
  t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  // Typed tags are shown as plain characters instead of being interpreted. The placeholder,
  // written by the program, keeps rich text.
  t->richText = false;
  f->textComponent = Ref<Text>(t);
  f->placeholder = Ref<Text>(ph);
  return f;
}

VerticalLayoutGroup* AddVerticalLayout(GameObject* go, float spacing, Padding padding, TextAlign align) {
  auto* g = go->AddComponent<VerticalLayoutGroup>();
  g->spacing = spacing;
  g->padding = padding;
  g->childAlignment = align;
  return g;
}
HorizontalLayoutGroup* AddHorizontalLayout(GameObject* go, float spacing, Padding padding, TextAlign align) {
  auto* g = go->AddComponent<HorizontalLayoutGroup>();
  g->spacing = spacing;
  g->padding = padding;
  g->childAlignment = align;
  return g;
}
GridLayoutGroup* AddGridLayout(GameObject* go, Vec2 cell, Vec2 spacing, int columns) {
  auto* g = go->AddComponent<GridLayoutGroup>();
  g->cellSize = cell;
  g->spacing = spacing;
  // With zero or fewer columns the grid keeps its default constraint.
  if (columns > 0) {
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = columns;
  }
  return g;
}
// An axis passed as false is left unconstrained, so its size can still be set by anchors or by
// hand.
ContentSizeFitter* AddFitter(GameObject* go, bool h, bool v) {
  auto* f = go->AddComponent<ContentSizeFitter>();
  f->horizontalFit = h ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained;
  f->verticalFit = v ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained;
  return f;
}
LayoutElement* AddLayoutElement(GameObject* go, float pw, float ph) {
  auto* e = go->AddComponent<LayoutElement>();
  e->preferredWidth = pw;
  e->preferredHeight = ph;
  return e;
}

}  // namespace eng::ui
