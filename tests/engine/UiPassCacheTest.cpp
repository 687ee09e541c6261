// The canvas pass keeps, per widget, the components it reads and its children's RectTransforms, and a
// world text keeps its last layout. Whatever changes between two passes must show at the next one
// (or at once where the engine reads rectangles directly): these cases change one thing each after
// a pass that filled the caches and check that the result is the fresh one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiTestUtil.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

using UiPassCache = UiFixture;

namespace {
// Top edge of a child below its parent's top, in canvas units.
float TopOf(GameObject* child) {
  Rect pr = RT(child->parent())->rect();
  return pr.yMax() - (child->transform().localPosition.y + RT(child)->rect().yMax());
}
}  // namespace

TEST_F(UiPassCache, ChangesBetweenPassesShowAtTheNextPass) {
  struct Case {
    const char* what;
    // Builds on a list (vertical group, 10 apart) of a (height 50) and b (height 80), after a pass.
    std::function<void(GameObject* list, GameObject* a, GameObject* b)> change;
    float bTop;  // where b's top is after the next pass
  };
  const Case cases[] = {
      {"nothing changes", [](GameObject*, GameObject*, GameObject*) {}, 60},
      {"a child joins before b",
       [](GameObject* list, GameObject*, GameObject*) {
         GameObject* n = CreateUiObject("n", list, {100, 30});
         n->transform().SetSiblingIndex(1);
       },
       100},
      {"a goes inactive", [](GameObject*, GameObject* a, GameObject*) { a->SetActive(false); }, 0},
      {"a is destroyed and a new child takes its place",
       [](GameObject* list, GameObject* a, GameObject*) {
         GameObject::DestroyImmediate(a);
         GameObject* n = CreateUiObject("a2", list, {100, 20});
         n->transform().SetSiblingIndex(0);
       },
       30},
      {"a moves to another parent",
       [](GameObject* list, GameObject* a, GameObject*) { a->SetParent(list->parent(), false); }, 0},
      {"a gets a layout element that ignores the layout",
       [](GameObject*, GameObject* a, GameObject*) { a->AddComponent<LayoutElement>()->ignoreLayout = true; }, 0},
      {"a's size changes", [](GameObject*, GameObject* a, GameObject*) { RT(a)->SetSize({100, 70}); }, 80},
      {"the group is switched off and another one added",
       [](GameObject* list, GameObject*, GameObject*) {
         list->GetComponent<VerticalLayoutGroup>()->setEnabled(false);
         auto* g = list->AddComponent<VerticalLayoutGroup>();
         g->spacing = 40;
       },
       90},
      {"the group is destroyed and another one added",
       [](GameObject* list, GameObject*, GameObject*) {
         GameObject::Destroy(list->GetComponent<VerticalLayoutGroup>());
         World::FlushDestroys();
         list->AddComponent<VerticalLayoutGroup>()->spacing = 0;
       },
       50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* list = CreateUiObject("list", root, {400, 600});
    AddVerticalLayout(list, 10, {}, TextAlign::UpperLeft);
    GameObject* a = CreateUiObject("a", list, {100, 50});
    GameObject* b = CreateUiObject("b", list, {100, 80});
    Pass();
    EXPECT_NEAR(TopOf(b), 60, 0.01f);
    c.change(list, a, b);
    Pass();
    EXPECT_NEAR(TopOf(b), c.bTop, 0.01f);
    while (root->transform().childCount() > 0) GameObject::DestroyImmediate(root->children().back().get());
  }
}

TEST_F(UiPassCache, ParentResizedOrChangedShowsAtOnce) {
  GameObject* panel = CreateUiObject("panel", root, {400, 300});
  GameObject* fill = CreateUiObject("fill", panel);
  RT(fill)->Fill();
  Pass();
  EXPECT_NEAR(RT(fill)->rect().w, 400, 0.01f);
  // Read without a pass: the rectangle follows the parent at once.
  RT(panel)->SetSize({250, 120});
  EXPECT_NEAR(RT(fill)->rect().w, 250, 0.01f);
  EXPECT_NEAR(RT(fill)->rect().h, 120, 0.01f);
  // A new parent of another size.
  GameObject* other = CreateUiObject("other", root, {90, 60});
  fill->SetParent(other, false);
  EXPECT_NEAR(RT(fill)->rect().w, 90, 0.01f);
  // The parent loses its RectTransform: an empty parent rectangle.
  GameObject::Destroy(other->GetComponent<RectTransform>());
  World::FlushDestroys();
  EXPECT_NEAR(RT(fill)->rect().w, 0, 0.01f);
}

TEST_F(UiPassCache, GroupsMasksAndGraphicsAddedAfterAPassCount) {
  GameObject* panel = CreateUiObject("panel", root, {400, 300});
  GameObject* icon = CreateUiObject("icon", panel, {100, 100});
  auto* img = icon->AddComponent<Image>();
  Pass();
  EXPECT_FLOAT_EQ(img->groupAlpha_, 1);
  bool has = true;
  ClipRectOf(RT(icon), has);
  EXPECT_FALSE(has);

  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.25f;
  panel->AddComponent<RectMask2D>();
  auto* label = icon->AddComponent<Text>();
  Pass();
  EXPECT_FLOAT_EQ(img->groupAlpha_, 0.25f);
  EXPECT_FLOAT_EQ(label->groupAlpha_, 0.25f);
  EXPECT_EQ(label->stamp_, Canvas::PassStamp()) << "the new graphic is in the pass";
  EXPECT_FLOAT_EQ(GroupStateOf(RT(icon)).alpha, 0.25f);
  ClipRectOf(RT(icon), has);
  EXPECT_TRUE(has);

  GameObject::Destroy(group);
  World::FlushDestroys();
  Pass();
  EXPECT_FLOAT_EQ(img->groupAlpha_, 1);
}

TEST(TextMeshLayout, ChangedTextOrStyleIsLaidOutAgain) {
  App::InitForTests(false);
  World::Clear();
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  GameObject* go = GameObject::Create("label");
  auto* t = go->AddComponent<TextMesh>();
  t->text = "甲";
  auto drawn = [&]() -> Rect {
    Renderer::RenderFrame();
    for (const DrawnText& d : Renderer::FrameTexts())
      if (d.text == t->text) return d.screenRect;
    ADD_FAILURE() << "not drawn: " << t->text;
    return {};
  };
  Rect one = drawn();
  EXPECT_EQ(drawn(), one) << "the same text draws the same";
  t->text = "甲乙丙";
  Rect three = drawn();
  EXPECT_GT(three.w, one.w * 2.5f);
  t->fontSize *= 2;
  Rect big = drawn();
  EXPECT_GT(big.h, three.h * 1.5f);
  t->maxWidth = one.w * 2 / 100.f;  // two glyphs of the old size: wraps at the new one
  Rect wrapped = drawn();
  EXPECT_GT(wrapped.h, big.h * 1.5f);
  t->color = Color{1, 0, 0, 0.5f};
  EXPECT_EQ(drawn(), wrapped) << "a colour keeps the layout";
  // Dropping the glyph cache (a new font) lays out again rather than drawing from gone pages.
  Fonts::SetFontPath(Fonts::FontPath());
  EXPECT_EQ(drawn(), wrapped);
  World::Clear();
}

TEST(TextMeshSortKey, FollowsItsGroupWhileOtherObjectsMove) {
  App::InitForTests(false);
  World::Clear();
  auto* unitA = GameObject::Create("unitA");
  auto* unitB = GameObject::Create("unitB");
  auto* elsewhere = GameObject::Create("elsewhere");
  auto* grpA = unitA->AddComponent<SortingGroup>();
  auto* name = GameObject::Create("name", GameObject::Create("body", unitA));
  auto* t = name->AddComponent<TextMesh>();
  t->text = "甲";
  EXPECT_EQ(t->GetSortKey().group, grpA->id());

  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<long()> group;  // the group the key must name afterwards
  };
  SortingGroup* grpB = nullptr;
  const Step steps[] = {
      {"an unrelated object changes its parent",
       [&] { GameObject::Create("spark")->SetParent(elsewhere); }, [&] { return grpA->id(); }},
      {"the text's body moves to another unit",
       [&] { name->parent()->SetParent(unitB); }, [] { return 0L; }},
      {"the other unit gets a group",
       [&] { grpB = unitB->AddComponent<SortingGroup>(); }, [&] { return grpB->id(); }},
      {"an unrelated object moves again", [&] { GameObject::Create("spark2")->SetParent(elsewhere); },
       [&] { return grpB->id(); }},
      {"the body goes back", [&] { name->parent()->SetParent(unitA); }, [&] { return grpA->id(); }},
      {"the first unit's group is destroyed",
       [&] {
         GameObject::Destroy(grpA);
         World::FlushDestroys();
       },
       [] { return 0L; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(t->GetSortKey().group, s.group());
  }
  World::Clear();
}

namespace {
// Names of the objects of the graphics in draw order (bottom first), as of the last pass.
std::string DrawOrder() {
  std::string s;
  auto top = Canvas::GraphicsTopmostFirst();
  for (auto it = top.rbegin(); it != top.rend(); ++it) s += (s.empty() ? "" : " ") + (*it)->gameObject()->name;
  return s;
}
// A group that runs a pass of its own from inside the outer one (a screen reading its rectangles).
class PassingGroup : public VerticalLayoutGroup {
 public:
  void Arrange() override {
    VerticalLayoutGroup::Arrange();
    if (!inside_) {
      inside_ = true;
      Canvas::ForceUpdateCanvases();
      inside_ = false;
    }
  }

 private:
  bool inside_ = false;
};
}  // namespace

// The pass keeps last pass's draw list and the handles in it where the same graphic comes again:
// every change to which graphics draw, and in what order, must show at the next pass; and placing
// reaches every widget, inactive ones too, whatever was written to its position meanwhile.
TEST_F(UiPassCache, DrawOrderAndPlacesFollowEveryChange) {
  struct Case {
    const char* what;
    std::function<void(GameObject* panel, GameObject* a, GameObject* b)> change;
    const char* order;
  };
  const Case cases[] = {
      {"nothing changes", [](GameObject*, GameObject*, GameObject*) {}, "a b"},
      {"b goes first", [](GameObject*, GameObject*, GameObject* b) { b->transform().SetSiblingIndex(0); }, "b a"},
      {"a goes inactive", [](GameObject*, GameObject* a, GameObject*) { a->SetActive(false); }, "b"},
      {"a graphic joins at the end",
       [](GameObject* panel, GameObject*, GameObject*) {
         CreateUiObject("c", panel, {10, 10})->AddComponent<Image>();
       },
       "a b c"},
      {"a is destroyed and a new graphic takes its place",
       [](GameObject* panel, GameObject* a, GameObject*) {
         GameObject::DestroyImmediate(a);
         GameObject* n = CreateUiObject("n", panel, {10, 10});
         n->AddComponent<Image>();
         n->transform().SetSiblingIndex(0);
       },
       "n b"},
      {"a's graphic is destroyed and another one added",
       [](GameObject*, GameObject* a, GameObject*) {
         GameObject::Destroy(a->GetComponent<Image>());
         World::FlushDestroys();
         a->AddComponent<Text>();
       },
       "a b"},
      {"a world object under b carries a graphic",
       [](GameObject*, GameObject*, GameObject* b) {
         GameObject* w = GameObject::Create("w", b);
         GameObject::Create("wi", w)->AddComponent<Image>();
       },
       "a b wi"},
      {"a pass runs inside the pass",
       [](GameObject* panel, GameObject*, GameObject*) { panel->AddComponent<PassingGroup>(); }, "a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* panel = CreateUiObject("panel", root, {400, 300});
    GameObject* a = CreateUiObject("a", panel, {100, 50});
    a->AddComponent<Image>();
    GameObject* b = CreateUiObject("b", panel, {100, 80});
    b->AddComponent<Image>();
    Pass();
    EXPECT_EQ(DrawOrder(), "a b");
    c.change(panel, a, b);
    Pass();
    EXPECT_EQ(DrawOrder(), c.order);
    while (root->transform().childCount() > 0) GameObject::DestroyImmediate(root->children().back().get());
  }

  // Written positions are put back, under an inactive parent as well; a widget that turns from a
  // fixed size to a stretched one follows its parent's size at once.
  GameObject* panel = CreateUiObject("panel", root, {400, 300});
  GameObject* hidden = CreateUiObject("hidden", panel, {100, 100});
  GameObject* inner = CreateUiObject("inner", hidden, {40, 40});
  RT(inner)->SetAnchoredPosition({12, 0});
  hidden->SetActive(false);
  Pass();
  inner->transform().localPosition.x = 999;
  hidden->transform().localPosition.x = 999;
  Pass();
  EXPECT_FLOAT_EQ(inner->transform().localPosition.x, 12);
  EXPECT_FLOAT_EQ(hidden->transform().localPosition.x, 0);
  EXPECT_NEAR(RT(inner)->rect().w, 40, 0.01f);
  RT(inner)->SetAnchors({0, 0}, {1, 1});
  EXPECT_NEAR(RT(inner)->rect().w, 140, 0.01f);
  RT(hidden)->SetSize({60, 60});
  EXPECT_NEAR(RT(inner)->rect().w, 100, 0.01f);
  EXPECT_NEAR(RT(inner)->size().y, 100, 0.01f);
}

// A draw skips looking for masks when its pass saw none above the graphic: a mask that comes or goes
// between passes must show at the next pass's draw.
TEST_F(UiPassCache, MasksThatComeOrGoShowAtTheNextDraw) {
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  GameObject* outer = CreateUiObject("outer", root, {200, 200});
  GameObject* panel = CreateUiObject("panel", outer, {100, 100});
  auto* label = CreateText("far", panel, "远处", 30, Color::White(), TextAlign::MiddleCenter, {120, 40});
  RT(label->gameObject())->SetAnchoredPosition({400, 0});  // outside both panels
  auto drawn = [&] {
    Pass();
    Renderer::RenderFrame();
    for (const DrawnText& d : Renderer::FrameTexts())
      if (d.text == "远处") return true;
    return false;
  };
  ASSERT_TRUE(drawn());
  struct Step {
    const char* what;
    std::function<void()> change;
    bool shown;
  };
  const Step steps[] = {
      {"a mask on the parent", [&] { panel->AddComponent<RectMask2D>(); }, false},
      {"the mask is switched off", [&] { panel->GetComponent<RectMask2D>()->setEnabled(false); }, true},
      {"the mask is destroyed",
       [&] {
         GameObject::Destroy(panel->GetComponent<RectMask2D>());
         World::FlushDestroys();
       },
       true},
      {"a mask on the grandparent", [&] { outer->AddComponent<RectMask2D>(); }, false},
      {"the label moves out from under it", [&] { label->gameObject()->SetParent(root, false); }, true},
      {"a mask on the label itself that leaves nothing",
       [&] { label->gameObject()->AddComponent<RectMask2D>()->padding[2] = 500; }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(drawn(), s.shown);
  }
}

namespace {
// What a fresh walk of the tree gives as the draw order: the graphics of the active objects, depth
// first, each object's before its children's (world objects under widgets included).
void FreshOrder(GameObject* go, std::string& s) {
  if (!go->activeInHierarchy()) return;
  for (Graphic* g : go->GetComponents<Graphic>()) s += (s.empty() ? "" : " ") + g->gameObject()->name;
  for (auto& ch : go->children()) FreshOrder(ch.get(), s);
}
// Every widget below `go`, inactive ones too, as placing reaches them (through RectTransforms only).
void Widgets(GameObject* go, std::vector<GameObject*>& out) {
  for (auto& ch : go->children())
    if (ch->GetComponent<RectTransform>()) {
      out.push_back(ch.get());
      Widgets(ch.get(), out);
    }
}
}  // namespace

// The pass keeps the shape of the tree it walked and reuses it while every object in it still has
// the same children, components and active state. Each step changes what decides the walk, in ways
// no single version of the engine counts (sibling order, activity deep below an inactive parent, an
// object gaining or losing its RectTransform, a world object under a widget coming and going); after
// each, a pass over scribbled positions must give the draw order of a fresh walk and put every
// widget where placing it from scratch puts it.
TEST_F(UiPassCache, AKeptTreeShapeFollowsEveryChangeOfIt) {
  GameObject* shown = CreateUiObject("shown", root, {600, 400});
  GameObject* hidden = CreateUiObject("hidden", root, {300, 300});
  GameObject* inner = CreateUiObject("inner", hidden, {200, 200});
  GameObject* deep = CreateUiObject("deep", inner, {50, 50});
  RT(deep)->SetAnchoredPosition({7, -3});
  deep->AddComponent<Image>();
  GameObject* a = CreateUiObject("a", shown, {100, 40});
  a->AddComponent<Image>();
  GameObject* b = CreateUiObject("b", shown, {120, 60});
  b->AddComponent<Image>();
  RT(b)->SetAnchorPreset(Anchor::TopRight);
  GameObject* bare = GameObject::Create("bare", hidden);  // no RectTransform
  hidden->SetActive(false);
  GameObject* world = nullptr;

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing changes", [] {}},
      {"the siblings swap", [&] { b->transform().SetSiblingIndex(0); }},
      {"the object without a RectTransform gets one, under the inactive parent",
       [&] { RT(bare)->SetAnchorPreset(Anchor::BottomLeft).SetAnchoredPosition({5, 5}); }},
      {"the inactive parent goes active", [&] { hidden->SetActive(true); }},
      {"deep inside it, a widget goes inactive", [&] { inner->SetActive(false); }},
      {"a widget moves from the active part into the inactive one", [&] { a->SetParent(inner, false); }},
      {"a world object under a widget", [&] {
         world = GameObject::Create("world", b);
         GameObject::Create("worldPic", world)->AddComponent<Image>();
       }},
      {"the world object goes inactive", [&] { world->SetActive(false); }},
      {"the world object comes back", [&] { world->SetActive(true); }},
      {"the world object is destroyed", [&] { GameObject::DestroyImmediate(world); }},
      {"a widget loses its RectTransform",
       [&] {
         GameObject::Destroy(bare->GetComponent<RectTransform>());
         World::FlushDestroys();
       }},
      {"the inner widget comes back with a graphic added while it was away",
       [&] {
         inner->AddComponent<Image>();
         inner->SetActive(true);
       }},
      {"a widget is destroyed and one like it made in its place",
       [&] {
         GameObject::DestroyImmediate(deep);
         deep = CreateUiObject("deep2", inner, {50, 50});
         deep->AddComponent<Image>();
       }},
      {"a widget moves to another parent at the same place in the list",
       [&] {
         GameObject* other = CreateUiObject("other", shown, {80, 80});
         b->SetParent(other, false);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    std::vector<GameObject*> all;
    Widgets(root, all);
    for (GameObject* w : all) w->transform().localPosition = {999, 999, w->transform().localPosition.z};
    Pass();
    std::string fresh;
    FreshOrder(root, fresh);
    EXPECT_EQ(DrawOrder(), fresh);
    std::vector<Vec2> placed;
    for (GameObject* w : all) placed.push_back(w->transform().localPosition.xy());
    RT(root)->ApplyTree();  // placing from scratch
    for (size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(all[i]->name);
      EXPECT_FLOAT_EQ(placed[i].x, all[i]->transform().localPosition.x);
      EXPECT_FLOAT_EQ(placed[i].y, all[i]->transform().localPosition.y);
    }
  }
}

// Layout from the kept tree: a fitter and a group that were inactive when the tree was kept run once
// they are active, and a group that joins an unchanged object is found.
TEST_F(UiPassCache, AKeptTreeShapeRunsTheLayoutOfWhatBecameActive) {
  GameObject* panel = CreateUiObject("panel", root, {400, 600});
  GameObject* list = CreateUiObject("list", panel, {400, 10});
  AddVerticalLayout(list, 10, {}, TextAlign::UpperLeft);
  auto* fit = list->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  CreateUiObject("x", list, {100, 50});
  CreateUiObject("y", list, {100, 80});
  panel->SetActive(false);
  Pass();
  EXPECT_NEAR(RT(list)->size().y, 10, 0.01f) << "an inactive fitter does not run";
  panel->SetActive(true);
  Pass();
  EXPECT_NEAR(RT(list)->size().y, 140, 0.01f);
  GameObject* row = CreateUiObject("row", panel, {400, 100});
  GameObject* p = CreateUiObject("p", row, {30, 30});
  GameObject* q = CreateUiObject("q", row, {30, 30});
  Pass();
  EXPECT_NEAR(q->transform().localPosition.x, p->transform().localPosition.x, 0.01f) << "no group yet";
  AddHorizontalLayout(row, 5, {}, TextAlign::UpperLeft);
  Pass();
  EXPECT_NEAR(q->transform().localPosition.x - p->transform().localPosition.x, 35, 0.01f);
}

// A widget's sort key takes its canvas's layer index, kept by the canvas: a new layer name and a new
// list of layers both show at the next key.
TEST_F(UiPassCache, SortLayerFollowsTheCanvasNameAndTheLayerList) {
  const std::vector<std::string> before = SortingLayers::Names();
  auto* img = CreateUiObject("icon", root, {10, 10})->AddComponent<Image>();
  Pass();
  SortingLayers::Set({"Back", "Mid", "Front"});
  EXPECT_EQ(img->GetSortKey().layer, SortingLayers::IndexOf("Default"));
  canvas->sortingLayerName = "Front";
  EXPECT_EQ(img->GetSortKey().layer, SortingLayers::IndexOf("Front"));
  SortingLayers::Set({"Front", "Back"});
  EXPECT_EQ(img->GetSortKey().layer, SortingLayers::IndexOf("Front"));
  canvas->sortingLayerName = "Nowhere";
  EXPECT_EQ(img->GetSortKey().layer, SortingLayers::IndexOf("Default"));
  SortingLayers::Set(before);
}
