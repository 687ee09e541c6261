/*
 * Sends pointer and wheel input through a small widget tree and checks which widget hears what,
 * and in which order. Tests build widgets under the fixture's root, run Pass(), then press, move
 * and release at points given in canvas units and turned into screen points by ToScreen. Listeners
 * append tagged strings to a shared log, so order can be compared as well as presence. Changes to
 * the tree or to a CanvasGroup are followed by another Pass() before the next click.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"

using namespace eng;
using namespace eng::ui;

using UiEvents = UiFixture;

namespace {
struct Log {
  std::vector<std::string> v;
  void operator()(const std::string& s) { v.push_back(s); }
  bool Has(const std::string& s) const { return std::find(v.begin(), v.end(), s) != v.end(); }
  int Count(const std::string& s) const { return (int)std::count(v.begin(), v.end(), s); }
};
// The handlers keep a reference to the log, so it must outlive the events sent to the widget; the
// tag is copied into each of them. Without `drag` the three drag handlers stay unset, which leaves
// a widget that takes presses but has no answer to a drag.
PointerListener* Listen(GameObject* go, Log& log, const std::string& tag, bool drag) {
  auto* l = go->AddComponent<PointerListener>();
  l->onDown = [&log, tag](PointerEventData&) { log(tag + ".down"); };
  l->onUp = [&log, tag](PointerEventData&) { log(tag + ".up"); };
  l->onEnter = [&log, tag](PointerEventData&) { log(tag + ".enter"); };
  l->onExit = [&log, tag](PointerEventData&) { log(tag + ".exit"); };
  l->onClick = [&log, tag](PointerEventData&) { log(tag + ".click"); };
  if (drag) {
    l->onBeginDrag = [&log, tag](PointerEventData&) { log(tag + ".begin"); };
    l->onDrag = [&log, tag](PointerEventData&) { log(tag + ".drag"); };
    l->onEndDrag = [&log, tag](PointerEventData&) { log(tag + ".end"); };
  }
  return l;
}
}  // namespace

TEST_F(UiEvents, ClickNeedsPressAndReleaseOnTheSameButton) {
  int clicks = 0;
  Button* b = CreateButton("btnSure", root, "确定", {200, 80});
  b->onClick.AddListener([&] { ++clicks; });
  Pass();
  Vec2 c = ToScreen({0, 0});
  Click(c);
  EXPECT_EQ(clicks, 1);
  // Pressed on the button, released elsewhere: no click, but the button is let go.
  Down(c);
  EXPECT_TRUE(b->isPointerDown());
  // The button reaches 100 units sideways and 40 up from the centre, so this point is well off it.
  Move(ToScreen({500, 300}));
  Up(ToScreen({500, 300}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->isPointerDown());
  // The secondary button does not click a button.
  Down(c, 1);
  Up(c, 1);
  EXPECT_EQ(clicks, 1);
  // Not interactable: no click; listeners can all be removed.
  b->interactable = false;
  // The button's own flag counts at once, with no pass in between.
  Click(c);
  EXPECT_EQ(clicks, 1);
  b->interactable = true;
  b->onClick.RemoveAllListeners();
  Click(c);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, PressedWidgetCapturesThePointerAndDragEndsOutside) {
  Log log;
  Image* card = CreateImage("card", root, nullptr, {200, 200});
  Listen(card->gameObject(), log, "card", true);
  Image* other = CreateImage("other", root, nullptr, {200, 200});
  // Spans x 500 to 700 while the card spans -100 to 100, so the jump to `far` leaves one and lands
  // on the other in a single move.
  RT(other->gameObject())->SetAnchoredPosition({600, 0});
  Listen(other->gameObject(), log, "other", false);
  Pass();
  Vec2 start = ToScreen({0, 0}), far = ToScreen({600, 0});
  Move(start);
  Down(start);
  Move(start + Vec2{3, 0});  // below the threshold: no drag yet
  EXPECT_FALSE(log.Has("card.begin"));
  Move(far);
  Up(far);
  std::vector<std::string> cardEvents;
  // rfind with position 0 matches a prefix only. The other widget's events are dropped here so
  // that the exact comparison does not depend on how the two widgets' events interleave.
  for (auto& e : log.v)
    if (e.rfind("card.", 0) == 0) cardEvents.push_back(e);
  // The release that ended the drag is not a click, and the card got its end-drag outside.
  EXPECT_EQ(cardEvents, (std::vector<std::string>{"card.enter", "card.down", "card.exit", "card.begin",
                                                  "card.drag", "card.up", "card.end"}));
  EXPECT_FALSE(log.Has("other.click"));
  // The release goes to the widget that took the press, not to the one under the pointer; entering
  // still follows the pointer, as the next check shows.
  EXPECT_FALSE(log.Has("other.up"));
  EXPECT_TRUE(log.Has("other.enter"));
}

TEST_F(UiEvents, DraggingFromAButtonInsideADraggableListIsNotAClick) {
  Log log;
  int clicks = 0;
  Image* list = CreateImage("list", root, nullptr, {600, 600});
  auto* l = list->gameObject()->AddComponent<PointerListener>();
  // The handlers sit on the list and not on the button, so a drag begun on the button has to be
  // handed up to its parent.
  l->onBeginDrag = [&](PointerEventData&) { log("list.begin"); };
  l->onEndDrag = [&](PointerEventData&) { log("list.end"); };
  Button* item = CreateButton("item", list->gameObject(), "第一项", {400, 80});
  item->onClick.AddListener([&] { ++clicks; });
  Pass();
  Vec2 p = ToScreen({0, 0});
  Move(p);
  Down(p);
  EXPECT_TRUE(item->isPointerDown());
  Move(p + Vec2{0, 40});
  EXPECT_TRUE(log.Has("list.begin"));
  EXPECT_FALSE(item->isPointerDown());  // the list took the press over
  // Going back to the starting point makes press and release fall on the same button, so nothing
  // but the drag in between can rule out the click.
  Move(p);
  Up(p);  // released back over the button
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.Has("list.end"));
  // A plain tap still clicks.
  Click(p);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, EnterAndExitFollowTheTopmostWidget) {
  Log log;
  Image* back = CreateImage("back", root, nullptr, {400, 400});
  Listen(back->gameObject(), log, "back", false);
  Image* front = CreateImage("front", back->gameObject(), nullptr, {100, 100});
  Listen(front->gameObject(), log, "front", false);
  Pass();
  // The back widget reaches 200 units from the centre and the front one 50: x 150 is over the back
  // alone, 0 is over both and 900 is over neither.
  Move(ToScreen({150, 0}));
  Move(ToScreen({0, 0}));
  Move(ToScreen({150, 0}));
  Move(ToScreen({900, 0}));
  // The parent stays entered while the pointer is over its child.
  EXPECT_EQ(log.v, (std::vector<std::string>{"back.enter", "front.enter", "front.exit", "back.exit"}));
}

TEST_F(UiEvents, BlockingWidgetsHideWhatIsBehindThem) {
  int clicks = 0;
  Button* b = CreateButton("btn", root, "下面", {200, 80});
  b->onClick.AddListener([&] { ++clicks; });
  // Made after the button, so it lies on top. It has no handlers and is half transparent, yet it
  // still stops the pointer.
  Image* cover = CreateImage("cover", root, nullptr, {400, 400}, Color{0, 0, 0, 0.5f});
  Pass();
  Vec2 c = ToScreen({0, 0});
  // A bare move updates what the pointer is over without pressing anything, which is what the next
  // check reads.
  Input::InjectPointer({PointerEvent::Move, 0, c, {}});
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_EQ(EventSystem::Raycast(c), cover->gameObject());
  Click(c);
  EXPECT_EQ(clicks, 0);
  // A group that does not block lets the pointer through.
  cover->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Pass();
  Click(c);
  EXPECT_EQ(clicks, 1);
  // Nothing under the pointer: the world gets it.
  Input::InjectPointer({PointerEvent::Move, 0, ToScreen({900, 500}), {}});
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  // A non-interactable group keeps the button from clicking.
  b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Pass();
  Click(c);
  EXPECT_EQ(clicks, 1);
  // The button's own flag is true again only in name here: it was never cleared, and the answer
  // comes from the group on its object.
  EXPECT_FALSE(b->IsInteractable());
}

TEST_F(UiEvents, MasksClipHitsAndLaterSiblingsAreOnTop) {
  GameObject* view = CreateUiObject("view", root, {200, 200});
  view->AddComponent<RectMask2D>();
  int clicks = 0;
  Button* inside = CreateButton("inside", view, "行", {200, 80});
  // The mask reaches y 100 and the button covers 160 to 240, so the click below hits the button's
  // centre but falls wholly outside the mask.
  RT(inside->gameObject())->SetAnchoredPosition({0, 200});  // outside the mask
  inside->onClick.AddListener([&] { ++clicks; });
  Image* a = CreateImage("a", root, nullptr, {100, 100});
  RT(a->gameObject())->SetAnchoredPosition({500, 0});
  Image* b = CreateImage("b", root, nullptr, {100, 100});
  RT(b->gameObject())->SetAnchoredPosition({500, 0});
  Pass();
  Click(ToScreen({0, 200}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Raycast(ToScreen({500, 0})), b->gameObject());
  // First among the siblings means drawn first, so `a`, at the same place, is now on top.
  b->gameObject()->SetSiblingIndex(0);
  Pass();
  EXPECT_EQ(EventSystem::Raycast(ToScreen({500, 0})), a->gameObject());
}

TEST_F(UiEvents, WheelAndDropReachTheirHandlers) {
  Log log;
  Image* target = CreateImage("target", root, nullptr, {300, 300});
  RT(target->gameObject())->SetAnchoredPosition({500, 0});
  auto* t = target->gameObject()->AddComponent<PointerListener>();
  // pointerDrag names the object being dragged, here the card, and not the target that receives
  // the drop.
  t->onDrop = [&](PointerEventData& e) { log("drop:" + (e.pointerDrag ? e.pointerDrag->name : std::string("?"))); };
  t->onScroll = [&](PointerEventData& e) { log(e.scrollDelta.y > 0 ? "scroll.up" : "scroll.down"); };
  Image* card = CreateImage("card", root, nullptr, {100, 100});
  Listen(card->gameObject(), log, "card", true);
  Pass();
  Move(ToScreen({500, 0}));
  Wheel({0, 1});
  EXPECT_TRUE(log.Has("scroll.up"));
  Move(ToScreen({0, 0}));
  Down(ToScreen({0, 0}));
  // This point is on neither widget: the card ends at x 50 and the target starts at 350. The drag
  // is under way before the pointer reaches the target.
  Move(ToScreen({250, 0}));
  Move(ToScreen({500, 0}));
  Up(ToScreen({500, 0}));
  EXPECT_TRUE(log.Has("drop:card"));
  auto drop = std::find(log.v.begin(), log.v.end(), "drop:card");
  auto end = std::find(log.v.begin(), log.v.end(), "card.end");
  // Both iterators point into the same vector, so comparing them compares the order of the events.
  // A drop handler can thus run while the drag is still open.
  EXPECT_LT(drop, end);  // drop first, then end-drag
}
