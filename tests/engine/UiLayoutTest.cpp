/*
 * Checks where layout groups and a size fitter put widgets, and how large they make them. A test
 * builds a small tree, runs Pass() and compares rectangles measured from the parent's top-left
 * corner, so expected numbers read like a page: padding first, then sizes and spacing. Some tests
 * then change a setting or add a child and run a second pass.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/LayoutGroup.h"

using namespace eng;
using namespace eng::ui;

using UiLayout = UiFixture;

namespace {
// A child's rectangle relative to the parent's top-left corner: x right, y down.
Rect FromTopLeft(GameObject* child) {
  RectTransform* p = RT(child->parent());
  RectTransform* c = RT(child);
  Rect pr = p->rect();
  Vec2 lp = child->transform().localPosition.xy();
  Rect cr = c->rect();
  // Positions are relative to the parent's pivot and rectangles to their own. With central pivots,
  // a 100 wide child at x -5 in a 400 wide parent gives -5 - 50 + 200 = 145.
  float left = lp.x + cr.x - pr.x;
  // Canvas y points up, so the distance down is the parent's top edge minus the child's.
  float top = pr.yMax() - (lp.y + cr.yMax());
  return {left, top, cr.w, cr.h};
}
void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
  EXPECT_NEAR(a.w, b.w, 0.01f);
  EXPECT_NEAR(a.h, b.h, 0.01f);
}
}  // namespace

TEST_F(UiLayout, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
  GameObject* list = CreateUiObject("list", root, {400, 600});
  // The padding is left, right, top, bottom: 400 - 20 - 30 leaves the inner width of 350.
  auto* g = AddVerticalLayout(list, 10, {20, 30, 40, 0}, TextAlign::UpperCenter);
  GameObject* a = CreateUiObject("a", list, {100, 50});
  GameObject* b = CreateUiObject("b", list, {200, 80});
  GameObject* off = CreateUiObject("off", list, {100, 100});
  off->SetActive(false);
  GameObject* c = CreateUiObject("c", list, {50, 20});
  Pass();
  // Inner width 350 starting at 20; children centred in it.
  ExpectRect(FromTopLeft(a), {20 + (350 - 100) / 2.f, 40, 100, 50});
  ExpectRect(FromTopLeft(b), {20 + (350 - 200) / 2.f, 100, 200, 80});
  // The inactive child takes neither a slot nor a gap: 40 + 50 + 10 + 80 + 10 = 190.
  ExpectRect(FromTopLeft(c), {20 + (350 - 50) / 2.f, 190, 50, 20});
  EXPECT_NEAR(g->Preferred(1), 40 + 50 + 10 + 80 + 10 + 20, 0.01f);

  // Switched off, the group leaves its children where they are.
  g->setEnabled(false);
  RT(a)->SetAnchoredPosition({0, 0});
  Pass();
  EXPECT_NEAR(RT(a)->anchoredPosition().x, 0, 1e-4f);
}

TEST_F(UiLayout, HorizontalGroupControlsAndExpandsChildren) {
  GameObject* row = CreateUiObject("row", root, {620, 100});
  auto* g = AddHorizontalLayout(row, 20, {10, 10, 10, 10});
  // With control on, the group sets the children's sizes from their layout elements; these
  // children are made without a size of their own.
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = g->childForceExpandHeight = true;
  GameObject* a = CreateUiObject("a", row);
  AddLayoutElement(a, 100, 30);
  GameObject* b = CreateUiObject("b", row);
  AddLayoutElement(b, 200, 30);
  Pass();
  // 600 inner - 20 spacing - 300 preferred = 280 free, split evenly.
  ExpectRect(FromTopLeft(a), {10, 10, 240, 80});
  ExpectRect(FromTopLeft(b), {10 + 240 + 20, 10, 340, 80});

  // Without expansion the children keep their preferred widths and align right.
  g->childForceExpandWidth = false;
  g->childAlignment = TextAlign::MiddleRight;
  Pass();
  // The inner right edge is 620 - 10 = 610 and the row fills leftwards from it. Heights stay at 80
  // because only the width stopped expanding.
  ExpectRect(FromTopLeft(b), {610 - 200, 10, 200, 80});
  ExpectRect(FromTopLeft(a), {610 - 200 - 20 - 100, 10, 100, 80});
}

TEST_F(UiLayout, GridFillsRowsByColumnCount) {
  GameObject* grid = CreateUiObject("grid", root, {1000, 1000});
  AddGridLayout(grid, {100, 50}, {10, 5}, 3);
  std::vector<GameObject*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(CreateUiObject("c" + std::to_string(i), grid, {1, 1}));
  Pass();
  ExpectRect(FromTopLeft(cells[0]), {0, 0, 100, 50});
  ExpectRect(FromTopLeft(cells[2]), {220, 0, 100, 50});
  // Index 4 is row 1, column 1: x 100 + 10, y 50 + 5. The cell size replaces the 1 by 1 the
  // children were made with.
  ExpectRect(FromTopLeft(cells[4]), {110, 55, 100, 50});
  ExpectRect(FromTopLeft(cells[6]), {0, 110, 100, 50});
  auto* g = grid->GetComponent<GridLayoutGroup>();
  EXPECT_NEAR(g->Preferred(0), 320, 0.01f);
  // Seven cells in three columns need three rows: 3 * 50 + 2 * 5 = 160.
  EXPECT_NEAR(g->Preferred(1), 160, 0.01f);
}

TEST_F(UiLayout, ContentSizeFitterGrowsAListToItsChildren) {
  GameObject* content = CreateUiObject("content", root, {300, 10});
  // Anchored at the top, the list grows downwards, which the last check relies on.
  RT(content)->SetAnchorPreset(Anchor::Top);
  AddVerticalLayout(content, 4, {0, 0, 6, 6});
  // Fits the height only; the width stays at 300.
  AddFitter(content, false, true);
  for (int i = 0; i < 5; ++i) CreateUiObject("item", content, {300, 40});
  Pass();
  EXPECT_NEAR(RT(content)->size().y, 6 + 5 * 40 + 4 * 4 + 6, 0.01f);
  // Another item makes it taller on the next pass; the top edge stays put.
  float top = RT(content)->ScreenRect().y;
  CreateUiObject("item", content, {300, 40});
  Pass();
  EXPECT_NEAR(RT(content)->size().y, 6 + 6 * 40 + 5 * 4 + 6, 0.01f);
  EXPECT_NEAR(RT(content)->ScreenRect().y, top, 0.05f);
}

TEST_F(UiLayout, WrappedTextGetsItsHeightFromTheGroupWidth) {
  GameObject* col = CreateUiObject("col", root, {200, 800});
  auto* g = AddVerticalLayout(col, 0);
  // The group must settle the width before it asks for the height, since the number of wrapped
  // lines depends on it.
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = true;
  Text* one = CreateText("one", col, "短", 30);
  Text* many = CreateText("many", col, "这是一段很长很长的文字，要折成好几行才能放下", 30);
  Pass();
  float h1 = RT(one->gameObject())->size().y, hn = RT(many->gameObject())->size().y;
  EXPECT_GT(h1, 0);
  EXPECT_GE(hn, 3 * h1 - 1);  // 22 characters of about 30 units in 200 units: at least three lines
  EXPECT_NEAR(RT(many->gameObject())->size().x, 200, 0.01f);
}
