/*
 * Opens a tooltip next to a UI item and keeps it on the screen. ShowTipBox instantiates the
 * configured template, fills in the text, forces a layout so that the corners it reads are
 * current, and places the box. It then measures the box again and shifts it sideways if it sticks
 * out. The house template is built here and must be registered before it can be instantiated.
 */
#include "foundation/widgets/TipBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"

namespace GameScripts::UI {
using namespace eng::ui;

void TipBox::Show(const std::string& content) {
  if (auto* t = text.get()) t->text = content;
}

TipBox* TipBox::ShowTipBox(const std::string& content, RectTransform* item, eng::GameObject* parent) {
  if (!item || !parent) return nullptr;
  auto* go = eng::Templates::Instantiate(Config::GameConfig::Instance().tipBox, parent);
  auto* box = go ? go->GetComponent<TipBox>() : nullptr;
  if (!box) {
    eng::Log::Warn("no tip box template '" + Config::GameConfig::Instance().tipBox + "'");
    if (go) eng::GameObject::Destroy(go);
    return nullptr;
  }
  box->Show(content);
  Canvas::ForceUpdateCanvases();
  eng::Vec2 corners[4];
  item->GetWorldCorners(corners);
  eng::Vec2 centreWorld = (corners[0] + corners[2]) * 0.5f;
  eng::Vec2 screen = Canvas::WorldToScreen(centreWorld);
  float screenH = Canvas::ScreenSize().y;
  char buf[64];
  std::snprintf(buf, sizeof buf, "screenPos: (%.1f, %.1f)", screen.x, screenH - screen.y);
  eng::Log::Info(buf);
  float itemH = item->size().y;
  // Screen y counted from the bottom, as the placement rule reads it.
  bool upperHalf = screenH - screen.y >= screenH * 0.5f;
  auto* rt = RT(go);
  eng::Vec2 itemInParent{0, 0};
  // The item's centre becomes an offset from the parent's centre, because the box is anchored to
  // the middle of the parent. If the item is the parent itself, the offset stays zero.
  if (auto* prt = parent->GetComponent<RectTransform>(); prt && prt != item) {
    itemInParent = prt->WorldToLocal(centreWorld);
    eng::Rect pr = prt->rect();
    itemInParent = itemInParent - pr.center();
  }
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot lies on the edge that faces the item, so the box grows away from it whatever its
  // height: for an item 80 high, that edge is 40 from the item's centre.
  if (upperHalf) {
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition(itemInParent + eng::Vec2{0, -itemH / 2});
  } else {
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition(itemInParent + eng::Vec2{0, itemH / 2});
  }
  // Kept on the screen: beside an item near the left or right edge the box moves inwards.
  Canvas::ForceUpdateCanvases();
  eng::Vec2 boxCorners[4];
  rt->GetWorldCorners(boxCorners);
  const eng::Vec2 a = Canvas::WorldToScreen(boxCorners[0]), b = Canvas::WorldToScreen(boxCorners[2]);
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x), screenW = Canvas::ScreenSize().x;
  // A box from x = -30 to 390 gives dx = 30; one from 1530 to 1950 on a screen 1920 wide gives
  // -30. A box wider than the screen is not moved.
  const float dx = left < 0 ? -left : (right > screenW ? screenW - right : 0);
  if (dx != 0 && right - left <= screenW) {
    // dx is in screen units but the anchored position is in the parent's, so two points dx apart
    // are converted and their difference is added.
    const eng::Vec2 w0 = Canvas::ScreenToWorld(a), w1 = Canvas::ScreenToWorld({a.x + dx, a.y});
    auto* prt = parent->GetComponent<RectTransform>();
    const eng::Vec2 d = prt ? prt->WorldToLocal(w1) - prt->WorldToLocal(w0) : w1 - w0;
    rt->SetAnchoredPosition(rt->anchoredPosition() + d);
  }
  return box;
}

namespace {
// The house tip box: a parchment slip whose height follows its text.
eng::GameObject* BuildTipBox(eng::GameObject* parent) {
  auto* panel = CreatePanel("tipBox", parent, {420, 90}, "tooltip");
  auto* go = panel->gameObject();
  panel->raycastTarget = false;
  AddVerticalLayout(go, 0, Padding{22, 22, 16, 18}, eng::TextAlign::UpperCenter)->childControlHeight = true;
  auto* fit = AddFitter(go, false, true);
  (void)fit;
  auto* text = CreateText("text", go, "", Skin::SmallSize + 2, Skin::TextLight, eng::TextAlign::UpperLeft, {376, 40});
  auto* box = go->AddComponent<TipBox>();
  box->text = eng::Ref<Text>(text);
  box->rectTransform = eng::Ref<RectTransform>(RT(go));
  return go;
}
}  // namespace

void RegisterTipBoxTemplate() { eng::Templates::Register("tipBox", BuildTipBox); }

}  // namespace GameScripts::UI
