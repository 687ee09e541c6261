/*
 * Checks how anchors, pivot, offsets, size and scale resolve to a rectangle in window pixels, and
 * how points convert back from there. Each test hangs its widgets under the fixture's root canvas,
 * so expected pixels are canvas units times 2/3. Layout input has y up while screen results have y
 * down, which is why a negative anchored y shows up as a larger screen y.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/RectTransform.h"

using namespace eng;
using namespace eng::ui;

namespace {
void ExpectRectNear(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
  EXPECT_NEAR(a.w, b.w, 0.05f);
  EXPECT_NEAR(a.h, b.h, 0.05f);
}
}  // namespace

using UiRect = UiFixture;

TEST_F(UiRect, CanvasFitsTheReferenceAndScalesWithTheWindow) {
  // Both axes give the same ratio, 1280/1920 = 720/1080 = 2/3, so the canvas keeps exactly its
  // reference size and covers the whole window.
  EXPECT_NEAR(canvas->scaleFactor(), 2 / 3.f, 1e-4f);
  EXPECT_NEAR(canvas->size().x, 1920, 0.1f);
  EXPECT_NEAR(canvas->size().y, 1080, 0.1f);
  ExpectRectNear(RT(root)->ScreenRect(), {0, 0, 1280, 720});
}

// Anchors and pivot are fractions with y up, so {0, 1} is the top-left. Position and size delta
// are in canvas units, and the expected rectangle is given by its top-left corner.
struct PlaceCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta;
  Rect expectScreen;  // window pixels, y down
};

TEST_F(UiRect, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  const float k = 2 / 3.f;
  // In the bottom-right case the pivot lies 40 units left of and 40 above the canvas corner, and
  // the 100 x 50 box extends left and up from it. Its left edge is therefore 140 units from the
  // right and its top edge 90 from the bottom. Under stretch anchors the size delta is added to
  // the anchored span: 1920 - 100 = 1820 wide, leaving 50 on each side.
  const PlaceCase cases[] = {
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {10 * k, 20 * k, 200 * k, 100 * k}},
      {"centre, pivot centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150},
       {640 - 150 * k, 360 - 75 * k, 300 * k, 150 * k}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {100, 50},
       {1280 - 140 * k, 720 - 90 * k, 100 * k, 50 * k}},
      {"stretch all with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60},
       {50 * k, 30 * k, 1820 * k, 1020 * k}},
      {"stretch top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {0, 10 * k, 1280, 80 * k}},
      {"pivot off centre moves the box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100},
       {640, 360 - 100 * k, 100 * k, 100 * k}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = CreateUiObject("w", root);
    RectTransform* rt = RT(go);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetSizeDelta(c.sizeDelta);
    // Set the pivot before the position so the position is the pivot's.
    rt->SetPivot(c.pivot).SetAnchoredPosition(c.anchoredPos);
    ExpectRectNear(rt->ScreenRect(), c.expectScreen);
  }
}

TEST_F(UiRect, CornerOffsetsAndSizeAgreeWithAnchoredPositionAndSizeDelta) {
  GameObject* go = CreateUiObject("w", root);
  RectTransform* rt = RT(go);
  // The first offset moves the bottom-left corner from its anchor and the second the top-right
  // one. The width loses 20 + 40 and the height 30 + 50.
  rt->SetAnchors({0, 0}, {1, 1}).SetOffsets({20, 30}, {-40, -50});
  EXPECT_NEAR(rt->size().x, 1920 - 60, 1e-3f);
  EXPECT_NEAR(rt->size().y, 1080 - 80, 1e-3f);
  EXPECT_NEAR(rt->offsetMin().x, 20, 1e-3f);
  EXPECT_NEAR(rt->offsetMax().y, -50, 1e-3f);
  // Changing the pivot keeps the rectangle where it was.
  Rect before = rt->ScreenRect();
  rt->SetPivot({0, 1});
  ExpectRectNear(rt->ScreenRect(), before);
  // SetSize under stretch anchors sets the rectangle's real size.
  rt->SetSize({500, 200});
  // The anchors span 1920 units, so a real width of 500 corresponds to a size delta of -1420.
  EXPECT_NEAR(rt->size().x, 500, 1e-3f);
  EXPECT_NEAR(rt->rect().w, 500, 1e-3f);
}

TEST_F(UiRect, ChildrenFollowAParentThatResizes) {
  GameObject* panel = CreateUiObject("panel", root, {400, 300});
  GameObject* corner = CreateUiObject("corner", panel, {40, 40});
  RT(corner)->SetAnchorPreset(Anchor::TopRight);
  // The resize comes after the child is placed, so a position computed only once would still read
  // 200, 150.
  RT(panel)->SetSize({800, 600});
  // The child's pivot (its top-right corner) sits on the panel's top-right corner.
  Vec2 local = RT(corner)->transform().localPosition.xy();
  EXPECT_NEAR(local.x, 400, 1e-3f);
  EXPECT_NEAR(local.y, 300, 1e-3f);
}

TEST_F(UiRect, NegativeScaleMirrorsAWidgetAndItsChildren) {
  GameObject* panel = CreateUiObject("panel", root, {400, 200});
  GameObject* child = CreateUiObject("child", panel, {50, 50});
  RT(child)->SetAnchoredPosition({100, 0});
  Rect normal = RT(child)->ScreenRect();
  // Makes sure the child is off centre, at about 707 pixels; at the centre, mirroring would not
  // move it.
  EXPECT_GT(normal.center().x, 640);
  panel->transform().localScale = {-1, 1, 1};
  Rect mirrored = RT(child)->ScreenRect();
  EXPECT_NEAR(mirrored.center().x, 640 - (normal.center().x - 640), 0.05f);
  // The mirrored rectangle must keep a positive width although the scale is negative.
  EXPECT_NEAR(mirrored.w, normal.w, 0.05f);
  // Hits follow the mirrored place.
  EXPECT_TRUE(RT(child)->ContainsScreenPoint(mirrored.center()));
  // The child is about 33 pixels wide and its two places are about 133 apart, so the old centre
  // lies outside the mirrored rectangle.
  EXPECT_FALSE(RT(child)->ContainsScreenPoint(normal.center()));
}

TEST_F(UiRect, WorldScreenAndLocalConversionsRoundTrip) {
  GameObject* panel = CreateUiObject("panel", root, {400, 200});
  RT(panel)->SetAnchoredPosition({300, -120});
  // Scale and rotation are combined with an offset so that the inverse conversion has to undo all
  // three.
  panel->transform().localScale = {2, 2, 1};
  panel->transform().localRotation = 30;
  RectTransform* rt = RT(panel);
  const Vec2 locals[] = {{0, 0}, {100, 50}, {-200, -100}, {37.5f, -12}};
  for (Vec2 l : locals) {
    Vec2 s = rt->LocalToScreen(l);
    Vec2 back = rt->ScreenToLocal(s);
    EXPECT_NEAR(back.x, l.x, 0.01f);
    EXPECT_NEAR(back.y, l.y, 0.01f);
    Vec2 w = rt->LocalToWorld(l);
    Vec2 wb = Canvas::ScreenToWorld(Canvas::WorldToScreen(w));
    EXPECT_NEAR(wb.x, w.x, 1e-4f);
    EXPECT_NEAR(wb.y, w.y, 1e-4f);
  }
  // The pivot of an unrotated, unscaled widget lands where its anchored position says.
  GameObject* plain = CreateUiObject("plain", root, {10, 10});
  RT(plain)->SetAnchoredPosition({300, -120});
  Vec2 s = RT(plain)->LocalToScreen({0, 0});
  // 300 units right is 200 pixels, and 120 units down is 80 pixels added to the screen y.
  EXPECT_NEAR(s.x, 640 + 200, 0.01f);
  EXPECT_NEAR(s.y, 360 + 80, 0.01f);
}
