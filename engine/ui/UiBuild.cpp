#include "engine/ui/UiBuild.h"

namespace eng::ui {

GameObject* CreateUiObject(const std::string& name, GameObject* parent, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RT(go)->SetSizeDelta(size);
  return go;
}

Canvas* CreateCanvas(const std::string& name, int order, const std::string& layer, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  RT(go);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = order;
  c->sortingLayerName = layer;
  c->PlaceRoot();
  return c;
}

Canvas* CreateSubCanvas(const std::string& name, GameObject* parent, int order, const std::string& layer) {
  GameObject* go = CreateUiObject(name, parent);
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
  img->type = Image::Type::Sliced;
  return img;
}

Image* CreateMask(const std::string& name, GameObject* parent, float alpha) {
  Image* img = CreateImage(name, parent, Skin::Get("mask"), {0, 0}, Color{1, 1, 1, alpha});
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
    b->spriteState.disabled = Skin::Get("button_disabled");
  }
  Text* t = CreateText("Text", go, caption, Skin::ButtonSize, captionColor, TextAlign::MiddleCenter);
  RT(t->gameObject())->Fill().SetOffsets({12, 6}, {-12, -6});
  t->bold = style != ButtonStyle::Plain;
  t->shadow = style != ButtonStyle::Plain;
  return b;
}

Text* CaptionOf(Button* b) { return b ? b->gameObject()->GetComponentInChildren<Text>(true) : nullptr; }

Button* CreateIconButton(const std::string& name, GameObject* parent, std::shared_ptr<Sprite> sprite, Vec2 size) {
  Image* img = CreateImage(name, parent, std::move(sprite), size);
  img->preserveAspect = true;
  auto* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(img);
  return b;
}

WindowParts CreateWindow(const std::string& name, GameObject* parent, const std::string& title, Vec2 size,
                         bool withMask) {
  WindowParts w;
  w.root = CreateUiObject(name, parent);
  RT(w.root)->Fill();
  if (withMask) w.mask = CreateMask("mask", w.root);
  w.bg = CreatePanel("bg", w.root, size, "panel");
  w.bg->raycastTarget = true;
  w.titleBar = CreatePanel("titleBar", w.bg->gameObject(), {std::min(size.x - 80, std::max(360.f, size.x * 0.55f)), 76},
                           "title_bar");
  Place(w.titleBar, Anchor::Top, {0, 30});
  w.textTitle = CreateText("textTitle", w.titleBar->gameObject(), title, Skin::TitleSize, Skin::TextLight);
  RT(w.textTitle->gameObject())->Fill().SetOffsets({44, 4}, {-44, -4});
  w.textTitle->bold = true;
  w.btnClose = CreateIconButton("btnClose", w.bg->gameObject(), Skin::Get("close"), {72, 72});
  Place(w.btnClose, Anchor::TopRight, {22, 22});
  w.body = CreateUiObject("body", w.bg->gameObject());
  RT(w.body)->Fill().SetOffsets({36, 36}, {-36, -70});
  return w;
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
  if (columns > 0) {
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = columns;
  }
  return g;
}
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
