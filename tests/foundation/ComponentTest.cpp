// Reusable scene components: frame players, arrangements, text limits, movers and the clickable
// world object (which a heads-up display under the scene's content does not block).
#include "engine/automation/Automation.h"
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"
#include "foundation/Layers.h"
#include "foundation/components/Arrangements.h"
#include "foundation/components/Collider2dButton.h"
#include "foundation/components/FlutterText.h"
#include "foundation/components/FramePlayers.h"
#include "foundation/components/Movers.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"

using namespace GameScripts;

namespace {

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    // Input, event system, assets and scene manager are process-wide, so whatever an earlier test
    // left in them is cleared before each one.
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    Managers::SceneMgr::Reset();
  }
  void TearDown() override {
    Managers::SceneMgr::Reset();
    eng::Input::Reset();
    eng::World::Clear();
  }
};

TEST_F(ComponentTest, SpriteFramesCompleteAfterTheirPassesAndHide) {
  auto* go = eng::GameObject::Create("fx");
  auto* sr = go->AddComponent<eng::SpriteRenderer>();
  auto* player = go->AddComponent<SpriteFramePlayer>();
  player->sp = eng::Ref<eng::SpriteRenderer>(sr);
  FramePlayData d;
  for (int i = 0; i < 4; ++i) d.frames.push_back(std::make_shared<eng::Sprite>());
  d.interval = 0.1f;
  // Zero loops still means one full pass: four frames of 0.1 seconds, hence an end between 0.4 and
  // 0.5 seconds.
  d.loopCount = 0;
  d.hideWhenFinished = true;
  float completedAt = -1, start = 0;
  int events = 0;
  // Due at 0.15 seconds, in the middle of the second frame, and expected once in the pass.
  d.eventDatas.push_back({[&] { ++events; }, 0.15f});
  d.onComplete = [&] { completedAt = eng::Time::time(); };
  player->Restart(d);
  start = eng::Time::time();
  // Restart shows the first frame at once, before the engine has made a step.
  EXPECT_EQ(sr->sprite, d.frames[0]);
  // The bound keeps the test from hanging if onComplete never comes; completedAt then stays at -1
  // and the next assertion fails.
  for (int i = 0; i < 40 && completedAt < 0; ++i) eng::App::Step();
  ASSERT_GE(completedAt, 0);
  EXPECT_GT(completedAt - start, 0.4f);
  EXPECT_LT(completedAt - start, 0.5f);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(ComponentTest, LayoutPlacesChildrenFromItsCorner) {
  struct Case {
    // Children run away from the chosen corner: to the right and down from the upper left, to the
    // left and up from the lower right. The lower right starts at 30 + 1 and 40 + 1, so one cell
    // further on is 29 and 43.
    Layout::Corner corner;
    Layout::Axis axis;
    eng::Vec2 child4;
  };
  // Origin (padding chosen by the corner) + offset (1, 1): upper-left (left 10, top 20).
  const Case cases[] = {
      {Layout::Corner::UpperLeft, Layout::Axis::Horizontal, {11 + 2, 21 - 2}},
      {Layout::Corner::LowerRight, Layout::Axis::Horizontal, {31 - 2, 41 + 2}},
      {Layout::Corner::UpperLeft, Layout::Axis::Vertical, {11 + 2, 21 - 2}},
      {Layout::Corner::UpperRight, Layout::Axis::Vertical, {31 - 2, 21 - 2}},
  };
  for (auto& c : cases) {
    auto* host = eng::GameObject::Create("layout");
    auto* root = eng::GameObject::Create("root", host);
    for (int i = 0; i < 6; ++i) eng::GameObject::Create("m" + std::to_string(i), root);
    auto* l = host->AddComponent<Layout>();
    l->root = root->ref();
    l->corner = c.corner;
    l->axis = c.axis;
    l->count = 3;
    l->spacing = {2, 2};
    l->padding = {10, 30, 20, 40};
    l->offset = {1, 1};
    l->Aligin();
    // With three to a group, child 4 is the second in the second group. That is one cell along
    // both axes, so rows and columns put it in the same place.
    auto p = root->children()[4]->transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, c.child4.x) << (int)c.corner << "/" << (int)c.axis;
    EXPECT_FLOAT_EQ(p.y, c.child4.y) << (int)c.corner << "/" << (int)c.axis;
    EXPECT_FALSE(l->HasRest());
    // Six children at three to a group fill two groups, so a limit of three groups leaves room for
    // more.
    l->limitGroupCount = 3;
    EXPECT_TRUE(l->HasRest());
    // Removed at once, since no engine step runs between the cases to carry out a deferred
    // destruction.
    eng::GameObject::DestroyImmediate(host);
  }
}

TEST_F(ComponentTest, ArounderPlacesRingsFromTheAppearAngle) {
  auto* host = eng::GameObject::Create("ring");
  auto* a = host->AddComponent<Arounder>();
  a->root = host->ref();
  a->radius = 2;
  // Angles grow counter-clockwise: 90 degrees gives (0, 2), 180 gives (-2, 0). The fifth child
  // comes full circle to the first one's place, and only the sixth moves out to radius 3.
  a->perRotation = 90;
  a->increaseRadiusRatio = 1;
  a->aroundAppearPos = Arounder::AroundAppearPos::Right;  // starts at 90 degrees
  for (int i = 0; i < 6; ++i) a->Add(eng::GameObject::Create("c"));
  a->Assign();
  const eng::Vec2 want[] = {{0, 2}, {-2, 0}, {0, -2}, {2, 0}, {0, 2}, {0, 3}};  // the sixth opens ring two
  for (int i = 0; i < 6; ++i) {
    auto p = host->children()[i]->transform().localPosition;
    // The places come from sines and cosines, so zero is only reached to within rounding.
    EXPECT_NEAR(p.x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(p.y, want[i].y, 1e-4f) << i;
  }
}

TEST_F(ComponentTest, TextLimitterBreaksEveryLimitCharacters) {
  // One limiter serves all cases; the limit is read at each conversion, so changing it in between
  // is enough.
  TextMeshLimitter l;
  struct Case {
    // The limit counts characters, not bytes, of which a Chinese character takes several. A text
    // that fills its last line exactly gets no break at the end: eight letters at limit four have
    // one break, not two.
    int limit;
    std::string in, out;
  };
  const Case cases[] = {
      {5, "一二三四五六七八九十", "一二三四五\n六七八九十"},
      {5, "一二三四五六七八九十甲", "一二三四五\n六七八九十\n甲"},
      {4, "abcdefgh", "abcd\nefgh"},
      {4, "暴击", "暴击"},
  };
  for (auto& c : cases) {
    l.limitLength = c.limit;
    EXPECT_EQ(l.Convert(c.in), c.out);
  }
}

TEST_F(ComponentTest, FollowerClosesAFixedShareEachFrame) {
  auto* target = eng::GameObject::Create("target");
  target->transform().localPosition = {10, 0, 0};
  auto* f = eng::GameObject::Create("f")->AddComponent<Follower>();
  f->target = target->ref();
  // The share is taken of the distance still left: half of 10 leads to 5, then half of the
  // remaining 5 leads to 7.5. The steps shrink as the target comes nearer.
  f->speed = 0.5f;
  eng::App::Step();
  EXPECT_NEAR(f->transform().localPosition.x, 5, 1e-4f);
  eng::App::Step();
  EXPECT_NEAR(f->transform().localPosition.x, 7.5f, 1e-4f);
}

TEST_F(ComponentTest, AreaRandomMoverStaysInItsBox) {
  auto* areaGo = eng::GameObject::Create("area");
  areaGo->transform().localPosition = {5, 5, 0};
  auto* box = areaGo->AddComponent<eng::BoxCollider2D>();
  // Centred at (5, 5), the box spans x from 3 to 7 and y from 4 to 6, which are the bounds checked
  // below.
  box->size = {4, 2};
  auto* m = eng::GameObject::Create("walker")->AddComponent<AreaRandomMover>();
  m->speed = 3;
  m->Open(box);
  for (int i = 0; i < 300; ++i) {
    // The bounds are checked from the first frame on, so the walker has to be inside the box by
    // then and not on its way there.
    eng::App::Step();
    auto p = m->transform().localPosition;
    ASSERT_GE(p.x, 3 - 1e-3f);
    ASSERT_LE(p.x, 7 + 1e-3f);
    ASSERT_GE(p.y, 4 - 1e-3f);
    ASSERT_LE(p.y, 6 + 1e-3f);
  }
}

// A scene laid out as the scenes should be: the heads-up display under `content`, screens under
// `uiRoot`. A world button answers a click unless a window or the message box is in front.
TEST_F(ComponentTest, WorldButtonIsBlockedOnlyByWhatIsReallyInFront) {
  auto f = UI::Widgets::BuildSceneFrame("scene", eng::Color::Black());
  auto* scene = f.sceneObject->AddComponent<Scene::SceneBase>();
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  eng::ui::CreateButton("hudButton", f.content, "技能");  // stays open all scene long
  auto* world = eng::GameObject::Create("door");
  world->layer = Layers::COLLIDER_BUTTON_INT;
  world->AddComponent<eng::BoxCollider2D>()->size = {2, 2};
  auto* btn = world->AddComponent<Collider2dButton>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  eng::App::Step();
  auto clickCentre = [&] {
    eng::Vec2 c = eng::ui::Canvas::ScreenSize() * 0.5f;
    // Press and release go into separate input frames. The button is then updated by hand, so one
    // call of this lambda stands for one whole click without an engine step.
    eng::Input::BeginFrame();
    eng::Input::InjectPointer({eng::PointerEvent::Down, 0, c, {}});
    eng::Input::BeginFrame();
    eng::Input::InjectPointer({eng::PointerEvent::Up, 0, c, {}});
    btn->Update();
  };
  // The permanent button under the content does not count as a front layer; otherwise the world
  // button could never be clicked during the scene.
  EXPECT_FALSE(f.ui->HasFrontLayer());
  clickCentre();
  EXPECT_EQ(clicks, 1);
  auto* box = UI::MessageBox::Of(*f.ui);
  UI::ContentInfo page;
  page.title = "提示";
  page.yesBtn = [] {};
  box->Show(page);
  clickCentre();
  EXPECT_EQ(clicks, 1);  // the message box is in front
  // Pressing yes runs the page's empty handler and closes the box, after which the same click
  // reaches the door again.
  box->yesBtn->Press();
  clickCentre();
  EXPECT_EQ(clicks, 2);
  // Scripts find the world button on screen by its name, around the screen's centre.
  eng::App::Step();
  const eng::ClickTarget* found = nullptr;
  for (auto& t : eng::Automation::ClickTargets())
    if (t.object == world) found = &t;
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->screenRect.Contains(eng::ui::Canvas::ScreenSize() * 0.5f));
}

}  // namespace
