// Small widgets on a hand-stepped engine: index switchers, the joystick with keys, tooltips by long
// press, the count badge, the one-shot selector and the bars.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "foundation/widgets/Bars.h"
#include "foundation/widgets/DescItem.h"
#include "foundation/widgets/Joystick.h"
#include "foundation/widgets/LongPressDesc.h"
#include "foundation/widgets/Reminder.h"
#include "foundation/widgets/Selector.h"
#include "foundation/widgets/TextButton.h"
#include "foundation/widgets/TipBox.h"

using namespace GameScripts::UI;
using eng::Vec2;

namespace {

// Fixture that gives each test an empty world with one canvas, whose object is the parent for the
// widgets. Nothing advances on its own: animations and timers move only when a test steps the
// engine. The world, the input, the event system and the random source are reached through static
// calls, so they are put back around each test to keep one test's state out of the next.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    canvas = eng::ui::CreateCanvas("Canvas");
    root = canvas->gameObject();
  }
  // The tip box hangs on a static of DescItem, so it is destroyed explicitly, while the world
  // still exists. The random source goes back to nullptr because a test may have installed its
  // own.
  void TearDown() override {
    DescItem::DestroyBox();
    eng::ui::EventSystem::Reset();
    eng::Input::Reset();
    eng::Random::SetSource(nullptr);
    eng::World::Clear();
  }
  // Runs as many engine steps as fit the given time. The divisor must equal the step passed to
  // InitForTests. Rounding matters: a float quotient just under a whole number would lose a step
  // if truncated, and a half goes up, so 0.25 s is 12.5 and runs 13 steps.
  void Seconds(float s) { eng::App::Step((int)std::lround(s / 0.02f)); }
  // Screen point of a widget's centre.
  Vec2 Centre(eng::GameObject* go) {
    // Widgets are often placed in the same frame, so the layout is brought up to date before the
    // rectangle is read.
    eng::ui::Canvas::ForceUpdateCanvases();
    return eng::ui::RT(go)->ScreenRect().center();
  }
  eng::ui::Canvas* canvas = nullptr;
  eng::GameObject* root = nullptr;
};

// Each call makes a separate object, so comparing pointers tells one sprite from another.
std::shared_ptr<eng::Sprite> Sprite() { return std::make_shared<eng::Sprite>(); }

TEST_F(WidgetTest, IndexSwitchersClearOutOfRangeAndWrap) {
  auto* img = eng::ui::CreateImage("img", root, nullptr);
  auto* alter = img->gameObject()->AddComponent<AlterImage>();
  alter->image = eng::Ref<eng::ui::Image>(img);
  alter->sprites = {Sprite(), Sprite(), Sprite()};
  struct Case {
    int index;
    int shown;  // -1: cleared
  };
  // With three sprites, 3 is the first index past the end and -1 lies before the start. The valid
  // 2 comes last because the Increase() after the loop must start from the final index to show the
  // wrap to 0.
  for (Case c : {Case{1, 1}, Case{3, -1}, Case{-1, -1}, Case{2, 2}}) {
    alter->Index(c.index);
    EXPECT_EQ(img->sprite, c.shown < 0 ? nullptr : alter->sprites[c.shown]) << c.index;
  }
  alter->Increase();  // from 2
  EXPECT_EQ(alter->Index(), 0);
  EXPECT_EQ(img->sprite, alter->sprites[0]);
  // The fake source returns one less than the upper bound, which pins the pick to the last of the
  // three sprites. The index was 0 before, so reading 2 proves that Random() moved it.
  eng::Random::SetSource([](double lo, double hi, bool) { return hi - 1; });
  alter->Random();
  EXPECT_EQ(alter->Index(), 2);

  auto* sr = eng::GameObject::Create("sr")->AddComponent<eng::SpriteRenderer>();
  auto* colours = sr->gameObject()->AddComponent<AlterSpriteColor>();
  colours->spriteRen = eng::Ref<eng::SpriteRenderer>(sr);
  colours->colors = {eng::Color::Black(), eng::Color{1, 0, 0, 1}};
  colours->Index(1);
  EXPECT_EQ(sr->color, (eng::Color{1, 0, 0, 1}));
  // For a colour, cleared means white: the red set just before must not stay.
  colours->Index(5);
  EXPECT_EQ(sr->color, eng::Color::White());

  auto* text = eng::ui::CreateText("t", root, "旧");
  auto* texts = text->gameObject()->AddComponent<AlterText>();
  texts->text = eng::Ref<eng::ui::Text>(text);
  texts->contents = {"甲", "乙"};
  texts->Index(1);
  EXPECT_EQ(text->text, "乙");
  texts->Index(2);
  EXPECT_EQ(text->text, "");
}

// The position in gameObjects is the index, so "骑兵" selects 1. An unknown name changes neither the
// index nor what is visible, whereas an index of -1 hides every object.
TEST_F(WidgetTest, ObjectSwitchShowsExactlyOneAndKeepsItOnAnUnknownName) {
  auto* holder = eng::GameObject::Create("holder");
  auto* sw = holder->AddComponent<AlterGameObject>();
  for (auto n : {"步兵", "骑兵", "弓兵"}) sw->gameObjects.push_back(eng::GameObject::Create(n, holder)->ref());
  sw->ChangeByName("骑兵");
  EXPECT_EQ(sw->Index(), 1);
  sw->ChangeByName("象兵");
  EXPECT_EQ(sw->Index(), 1);
  std::vector<bool> active;
  for (auto& g : sw->gameObjects) active.push_back(g->activeSelf());
  EXPECT_EQ(active, (std::vector<bool>{false, true, false}));
  sw->Index(-1);
  for (auto& g : sw->gameObjects) EXPECT_FALSE(g->activeSelf());
}

// Keys add to the stick's direction, and the sum is neither clamped nor scaled to unit length: a
// stick at 0.5 plus D gives 1.5, and W with D gives (1, 1). Opposite keys cancel.
TEST_F(WidgetTest, JoystickAddsOneUnitPerKeyWithoutNormalising) {
  auto* pad = eng::ui::CreateUiObject("pad", root, {240, 240});
  auto* stick = pad->AddComponent<VirtualStick>();
  auto* joy = pad->AddComponent<Joystick>();
  joy->joystick = eng::Ref<VirtualStick>(stick);
  struct Case {
    Vec2 stick;
    std::vector<eng::Key> keys;
    Vec2 want;
  };
  const Case cases[] = {
      {{0, 0}, {eng::Key::W, eng::Key::D}, {1, 1}},
      {{0.5f, 0}, {eng::Key::D, eng::Key::W}, {1.5f, 1}},
      {{0, 0}, {eng::Key::Left, eng::Key::Down}, {-1, -1}},
      {{0, 0}, {eng::Key::A, eng::Key::D}, {0, 0}},
      {{0.3f, -0.4f}, {}, {0.3f, -0.4f}},
  };
  for (auto& c : cases) {
    // Releases the keys of the previous case, which would otherwise still count in this one.
    eng::Input::Reset();
    stick->SetDirection(c.stick);
    for (auto k : c.keys) eng::Input::InjectKey(k, true);
    eng::App::Step();
    Vec2 d = joy->dir();
    EXPECT_NEAR(d.x, c.want.x, 1e-5f);
    EXPECT_NEAR(d.y, c.want.y, 1e-5f);
  }
  // The last case left the stick at (0.3, -0.4), so a zero here can only come from the disabled
  // component.
  joy->setEnabled(false);
  EXPECT_EQ(joy->dir(), (Vec2{0, 0}));
}

// The offset from the centre is divided by the radius: 50 of 100 canvas units gives 0.5. Events
// carry screen pixels, hence the factor px on each offset. Letting go returns the direction to
// exactly zero.
TEST_F(WidgetTest, StickFollowsThePointerWithinItsRadius) {
  auto* pad = eng::ui::CreateUiObject("pad", root, {240, 240});
  auto* stick = pad->AddComponent<VirtualStick>();
  stick->radius = 100;
  auto* bg = eng::ui::CreateImage("bg", pad, nullptr, {240, 240});
  stick->background = bg->gameObject()->ref();
  Vec2 c = Centre(pad);
  float px = canvas->scaleFactor();  // screen pixels per canvas unit
  eng::ui::EventSystem::Dispatch(eng::PointerEvent::Move, 0, c + Vec2{50 * px, 0}, {});
  eng::ui::EventSystem::Dispatch(eng::PointerEvent::Down, 0, c + Vec2{50 * px, 0}, {});
  EXPECT_NEAR(stick->Direction().x, 0.5f, 0.02f);
  eng::ui::EventSystem::Dispatch(eng::PointerEvent::Move, 0, c + Vec2{0, -300 * px}, {});
  EXPECT_NEAR(stick->Direction().y, 1.f, 0.02f);  // screen y down is stick y up; clamped to 1
  eng::ui::EventSystem::Dispatch(eng::PointerEvent::Up, 0, c, {});
  EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

// Adds items that show a description on a long press, with helpers that press and release at an
// item's centre through the event system, so the real pointer path is exercised.
struct DescFixture : WidgetTest {
  DescItem* MakeItem(const std::string& name, const std::string& text, Vec2 pos) {
    auto* img = eng::ui::CreateImage(name, root, nullptr, {160, 160});
    eng::ui::Place(img, eng::ui::Anchor::Center, pos);
    auto* d = img->gameObject()->AddComponent<DescItem>();
    d->Setup(text, root);
    img->gameObject()->AddComponent<LongPressDesc>()->descItem = eng::Ref<DescItem>(d);
    return d;
  }
  void Press(DescItem* d) {
    Vec2 c = Centre(d->gameObject());
    eng::ui::EventSystem::Dispatch(eng::PointerEvent::Move, 0, c, {});
    eng::ui::EventSystem::Dispatch(eng::PointerEvent::Down, 0, c, {});
  }
  void Release(DescItem* d) { eng::ui::EventSystem::Dispatch(eng::PointerEvent::Up, 0, Centre(d->gameObject()), {}); }
};

TEST_F(DescFixture, LongPressOpensTheTipAndAShortOneDoesNot) {
  auto* item = MakeItem("item", "长按说明", {0, 0});
  Press(item);
  // Held for 13 steps, or 0.26 s, which is still too short. The 0.2 s after the release would
  // bring the total to 0.46 s, so a timer that ran on without the finger would be caught.
  Seconds(0.25f);
  Release(item);
  Seconds(0.2f);
  EXPECT_FALSE(DescItem::IsShowing());
  Press(item);
  Seconds(0.36f);
  ASSERT_TRUE(DescItem::IsShowing());
  EXPECT_EQ(DescItem::tipBox->text->text, "长按说明");
  // The tip closes on the release itself; no step is run before the check.
  Release(item);
  EXPECT_FALSE(DescItem::IsShowing());
}

// While a's box is open, a press on b that is long enough elsewhere leaves the same box in place.
// Destroying b then closes it, although the box belongs to a.
TEST_F(DescFixture, OneBoxAtATimeAndDestroyingAnyItemClosesIt) {
  auto* a = MakeItem("a", "甲", {-300, 0});
  auto* b = MakeItem("b", "乙", {300, 0});
  a->Show();
  auto* first = DescItem::tipBox.get();
  Press(b);
  Seconds(0.5f);
  EXPECT_EQ(DescItem::tipBox.get(), first);  // the long press on b opened nothing
  eng::GameObject::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(DescItem::IsShowing());
}

// The box touches the item's edge: 80 is half the item's height of 160. At y = 300 the pivot is
// the box's top edge, placed at 220; at y = -300 it is the bottom edge, placed at -220.
TEST_F(DescFixture, BoxHangsBelowAnItemInTheUpperHalfAndStandsAboveOneBelow) {
  struct Case {
    float y;
    float pivotY;
    float offsetY;
  };
  for (Case c : {Case{300, 1, -80}, Case{-300, 0, 80}}) {
    auto* item = MakeItem("item", "说明", {0, c.y});
    item->Show();
    auto* rt = eng::ui::RT(DescItem::tipBox->gameObject());
    EXPECT_FLOAT_EQ(rt->pivot().y, c.pivotY);
    EXPECT_NEAR(rt->anchoredPosition().y, c.y + c.offsetY, 0.5f);
    // Closes the box along with its item, so that the next case opens a new one.
    eng::GameObject::DestroyImmediate(item->gameObject());
  }
}

TEST_F(WidgetTest, ReminderWritesTheCountAndReplaysThePop) {
  auto* badge = eng::ui::CreateImage("badge", root, nullptr, {48, 48});
  auto* r = badge->gameObject()->AddComponent<Reminder>();
  r->text = eng::Ref<eng::ui::Text>(eng::ui::CreateText("n", badge->gameObject(), ""));
  r->Show(3);
  EXPECT_EQ(r->text->text, "3");
  EXPECT_EQ(badge->transform().localScale, (eng::Vec3{0, 1, 1}));
  Seconds(0.6f);
  EXPECT_NEAR(badge->transform().localScale.x, 1, 1e-4f);
  // The scale had reached 1, so a 0 straight after this call shows the pop starting over.
  r->Show(4);
  EXPECT_EQ(badge->transform().localScale.x, 0);  // restarted from flat
}

TEST_F(WidgetTest, SelectorCallsWithTheOneBasedNumberAndClearsItsList) {
  auto* host = eng::ui::CreateUiObject("selector", root, {600, 400});
  auto* sel = host->AddComponent<Selector>();
  sel->root = host->ref();
  int chosen = 0;
  sel->Show({"投降", "死战", "撤退"}, [&](int i) { chosen = i; });
  sel->Show({"投降", "死战", "撤退"}, [&](int i) { chosen = i; });  // a second Show replaces the list
  // Three children, not six, with no step in between: the second Show removes the old entries at
  // once. The assertion also guards the index used next.
  ASSERT_EQ(host->children().size(), 3u);
  host->children()[1]->GetComponent<TextButton>()->btn->Press();
  EXPECT_EQ(chosen, 2);
  eng::App::Step();
  EXPECT_TRUE(host->children().empty());
}

// The run lasts 10 s. After 9.5 s nothing has fired; less the 0.2 s taken back, one more second
// makes 10.3 s, past the end. Completion shows completeGo and empties the fill, and the further 2
// s bring no second call.
TEST_F(WidgetTest, ProgressBarCompletesOnceAfterItsCooldown) {
  auto* img = eng::ui::CreateImage("bar", root, nullptr);
  img->type = eng::ui::Image::Type::Filled;
  auto* bar = img->gameObject()->AddComponent<ProgressBar>();
  bar->bar = eng::Ref<eng::ui::Image>(img);
  bar->cd = 10;
  bar->needUpdate = true;
  auto* done = eng::GameObject::Create("done", img->gameObject());
  bar->completeGo = done->ref();
  int completed = 0;
  bar->onComplete.AddListener([&] { ++completed; });
  bar->Reset();
  EXPECT_FALSE(done->activeSelf());
  Seconds(9.5f);
  EXPECT_EQ(completed, 0);
  bar->Increase(0.2f);  // moves the fill back by 0.2 s of the run
  Seconds(1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(done->activeSelf());
  EXPECT_EQ(img->fillAmount, 0);
  Seconds(2.0f);
  EXPECT_EQ(completed, 1);
}

// Each call asks for the full value, but the bar advances by one step of 0.1 at most. Nine calls
// therefore read 90 %, and the tenth replaces the percentage with the caption.
TEST_F(WidgetTest, LoadingProgressStepsToItsClosingCaption) {
  auto* slider = eng::ui::CreateSlider("slider", root);
  auto* host = eng::ui::CreateUiObject("loading", root);
  auto* p = host->AddComponent<LoadingProgress>();
  p->slider = eng::Ref<eng::ui::Slider>(slider);
  p->progress = eng::Ref<eng::ui::Text>(eng::ui::CreateText("progress", host, ""));
  p->step = 0.1f;
  for (int i = 1; i <= 9; ++i) p->Value(1);
  EXPECT_EQ(p->progress->text, "90 %");
  p->Value(1);
  EXPECT_EQ(p->progress->text, "即将进入");
}

}  // namespace
