/*
 * Connects button widgets to what their clicks do: opening a screen, running a callback, reporting
 * a state, paging a scroll view or passing on search text. The page button adds its listeners on
 * enable and removes them by id on disable, while the others only add theirs.
 */
#include "foundation/widgets/TextButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::UI {

void ModuleButton::Awake() {
  if (auto* b = button.get()) {
    b->onClick.AddListener([this] {
      auto* scene = Managers::SceneMgr::CurrentScene();
      if (auto* ui = scene ? scene->uiManager.get() : nullptr) ui->LoadUI(uiName, EmptyArgs());
    });
  }
}

void TextButton::Show(const std::string& content, std::function<void()> onClick) {
  if (auto* t = text.get()) t->text = content;
  if (auto* b = btn.get(); b && onClick) b->onClick.AddListener(std::move(onClick));
}

int StatusButton::Index() const {
  auto* t = text.get();
  return t ? t->Index() : 0;
}

void StatusButton::Index(int value) {
  auto* t = text.get();
  int n = t ? t->Count() : 0;
  // The second modulo brings negatives back into range: with 3 texts, -1 gives (-1 + 3) % 3 = 2,
  // and 4 gives 1. With no texts the value is not wrapped, and the colour lookup has its own
  // bounds check.
  int i = n > 0 ? ((value % n) + n) % n : value;
  if (t) t->Index(i);
  if (auto* im = icon.get(); im && i >= 0 && i < (int)colors.size()) im->color = colors[i];
}

void StatusButton::Start() {
  if (auto* b = button.get()) b->onClick.AddListener([this] { onClick.Invoke(Index()); });
}

void ScrollViewPageButton::OnEnable() {
  auto* sr = scrollRect.get();
  if (!sr) return;
  pageSize = eng::ui::RT(sr->gameObject())->size().y;
  offset = sr->normalizedPosition();
  scrollId_ = sr->onValueChanged.AddListener([this](eng::Vec2 v) { offset = v; });
  if (auto* b = button.get()) clickId_ = b->onClick.AddListener([this] { MovePage(); });
}

void ScrollViewPageButton::OnDisable() {
  if (auto* sr = scrollRect.get()) sr->onValueChanged.RemoveListener(scrollId_);
  if (auto* b = button.get()) b->onClick.RemoveListener(clickId_);
  scrollId_ = clickId_ = 0;
}

void ScrollViewPageButton::MovePage() {
  auto* sr = scrollRect.get();
  // pageSize is measured in OnEnable; if the view had no height then, the click does nothing,
  // which also avoids dividing by zero below.
  if (!sr || pageSize <= 0) return;
  auto* content = sr->content.get();
  float contentH = content ? content->size().y : 0;
  float h = (contentH + contentExpandSize) / pageSize;
  if (h <= 0) return;
  eng::Vec2 p = sr->normalizedPosition();
  // One page is 1/h of the normalized range: with h = 4, Next moves y from 1 to (4 * 1 - 1) / 4 =
  // 0.75 and Prev moves it back to 1.
  p.y = type == PageType::Next ? (h * p.y - 1) / h : (h * p.y + 1) / h;
  sr->setNormalizedPosition(p);
}

bool ScrollViewPageButton::CheckEnd(float pagePercent, eng::Vec2 offset, PageType type) {
  float q = pagePercent * 0.25f;
  return type == PageType::Next ? offset.y < 1 - q : offset.y > q;
}

void Finder::Start() {
  if (auto* b = btnSearch.get())
    b->onClick.AddListener([this] {
      if (onClickSearch) onClickSearch(input.get() ? input->text() : std::string());
    });
}

}  // namespace GameScripts::UI
