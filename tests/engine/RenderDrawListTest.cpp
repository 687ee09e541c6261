// A frame without pixels walks only the drawables that are not pixels-only, from a list of their
// own. Whatever happens to a drawable between frames or during one, that list must name exactly the
// drawables the full list would walk, in the same order, and what such a frame records must be what
// a frame with pixels records. Asleep drawables are in neither list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

// Records its name; unless given one, all share one sort key, so they draw in the order they were
// made.
class Label : public Drawable {
 public:
  // Making a Label is enough to have the renderer walk it; no test here registers one by hand.
  explicit Label(std::string n) : name(std::move(n)) {}
  std::string name;
  SortKey key;
  std::function<void()> duringDraw;  // run once, from its next Draw
  // It is always willing to draw, so a label missing from a frame was left out by the renderer's
  // lists and not by its own choice.
  bool WantsDraw() const override { return true; }
  SortKey GetSortKey() const override { return key; }
  void Draw(RenderContext&) override {
    // The prefix lets Frame tell the labels' records from other texts.
    Renderer::RecordText("L:" + name, {});
    // The callback is moved out before it runs, so it may set a new one or change the lists
    // freely. A moved-from std::function has an unspecified value, so the member is also set to
    // null to keep it from running twice.
    if (auto f = std::move(duringDraw)) {
      duringDraw = nullptr;
      f();
    }
  }
};

class RenderDrawList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before the skip check, and TearDown follows even a skipped test, so both must work
    // without a ready renderer.
    App::InitForTests(true);
    World::Clear();
    if (!Renderer::Ready()) GTEST_SKIP() << "no renderer";
  }
  void TearDown() override {
    // The labels belong to this map and not to the world, so they are destroyed here by hand. The
    // screenshot switch is static and would otherwise carry over into the next test.
    labels.clear();
    Renderer::SetDrawOnlyForScreenshots(false);
    World::Clear();
  }

 public:
  // The pointer is good until the label is dropped or its name is made again. In that last case
  // the new label exists before the old one is destroyed.
  Label* Make(const std::string& n) { return (labels[n] = std::make_unique<Label>(n)).get(); }
  // Destroys the label at once, even in the middle of a frame; an unknown name does nothing.
  void Drop(const std::string& n) { labels.erase(n); }
  // The labels one frame records, with pixels or without.
  std::vector<std::string> Frame(bool pixels) {
    Renderer::SetDrawOnlyForScreenshots(!pixels);
    Renderer::RenderFrame();
    std::vector<std::string> out;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const DrawnText& t : Renderer::FrameTexts())
      if (t.text.rfind("L:", 0) == 0) out.push_back(t.text.substr(2));
    return out;
  }
  // Ordered by name, not by age, so tests that need the order of making keep a list of their own.
  std::map<std::string, std::unique_ptr<Label>> labels;
};

using Names = std::vector<std::string>;

TEST_F(RenderDrawList, FramesWithoutPixelsWalkWhatTheFullListWould) {
  struct Case {
    const char* what;
    std::function<void(RenderDrawList&)> change;
    Names withoutPixels;  // the next frame, made without pixels
    Names withPixels;     // the frame after it, with pixels
  };
  // The numbers start at 1000 to give names of one length, m1000 to m1599 for 600 labels; dropMany
  // must get the same count to find them all.
  auto many = [](RenderDrawList& t, int n) {
    for (int i = 0; i < n; ++i) t.Make("m" + std::to_string(1000 + i));
  };
  auto dropMany = [](RenderDrawList& t, int n) {
    for (int i = 0; i < n; ++i) t.Drop("m" + std::to_string(1000 + i));
  };
  // Each case starts from a, b and c, already walked once without pixels. The two expected lists
  // differ where a label is pixels-only, or where a change made during the first frame shows only
  // in the second.
  const Case cases[] = {
      {"one added", [](RenderDrawList& t) { t.Make("d"); }, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"one removed", [](RenderDrawList& t) { t.Drop("b"); }, {"a", "c"}, {"a", "c"}},
      {"one made pixels-only", [](RenderDrawList& t) { Renderer::SetPixelsOnly(t.labels["b"].get(), true); },
       {"a", "c"}, {"a", "b", "c"}},
      {"pixels-only and back, a frame between: in its place, not last",
       [](RenderDrawList& t) {
         // The frame between lets the list without a settle, and d is made before a returns. A
         // label simply added at the end would come out as b, c, d, a.
         Renderer::SetPixelsOnly(t.labels["a"].get(), true);
         t.Frame(false);
         t.Make("d");
         Renderer::SetPixelsOnly(t.labels["a"].get(), false);
       },
       {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"pixels-only and back before a frame",
       [](RenderDrawList& t) {
         Renderer::SetPixelsOnly(t.labels["b"].get(), true);
         Renderer::SetPixelsOnly(t.labels["b"].get(), false);
       },
       {"a", "b", "c"}, {"a", "b", "c"}},
      {"marked not pixels-only twice: walked once",
       [](RenderDrawList& t) {
         // Nothing changes in value here, so neither call may enter b a second time.
         Renderer::SetPixelsOnly(t.labels["b"].get(), false);
         Renderer::SetPixelsOnly(t.labels["b"].get(), false);
       },
       {"a", "b", "c"}, {"a", "b", "c"}},
      {"the last one made pixels-only, then one added, then it comes back",
       [](RenderDrawList& t) {
         Renderer::SetPixelsOnly(t.labels["c"].get(), true);
         // While c is out, d becomes the newest entry, and c must still come back in front of it.
         t.Make("d");
         Renderer::SetPixelsOnly(t.labels["c"].get(), false);
       },
       {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"pixels-only, then removed",
       [](RenderDrawList& t) {
         Renderer::SetPixelsOnly(t.labels["b"].get(), true);
         t.Drop("b");
       },
       {"a", "c"}, {"a", "c"}},
      {"one in the place of a hole made pixels-only",
       [](RenderDrawList& t) {
         t.Drop("a");
         Renderer::SetPixelsOnly(t.labels["c"].get(), true);
       },
       {"b"}, {"b", "c"}},
      {"holes closed as one is added, then one behind them switched",
       [&](RenderDrawList& t) {
         // 600 labels go while four stay, so the list is almost all holes when d arrives. The
         // switches after it work only if c and a are found at their places after the move.
         many(t, 600);
         t.Frame(false);
         dropMany(t, 600);
         t.Make("d");  // closes the holes: every slot moves
         Renderer::SetPixelsOnly(t.labels["c"].get(), true);
         Renderer::SetPixelsOnly(t.labels["a"].get(), true);
         Renderer::SetPixelsOnly(t.labels["a"].get(), false);
       },
       {"a", "b", "d"}, {"a", "b", "c", "d"}},
      {"destroyed mid-frame by one drawn before it",
       [](RenderDrawList& t) { t.labels["a"]->duringDraw = [&t] { t.Drop("c"); }; }, {"a", "b"}, {"a", "b"}},
      {"made pixels-only mid-frame: drawn in that frame still",
       [](RenderDrawList& t) {
         // The walk under way keeps b, but the case cannot show b leaving, because the next frame
         // has pixels and draws it anyway.
         t.labels["a"]->duringDraw = [&t] { Renderer::SetPixelsOnly(t.labels["b"].get(), true); };
       },
       {"a", "b", "c"}, {"a", "b", "c"}},
      {"added mid-frame: drawn from the next frame",
       [](RenderDrawList& t) { t.labels["b"]->duringDraw = [&t] { t.Make("d"); }; }, {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"one put to sleep", [](RenderDrawList& t) { Renderer::SetAsleep(t.labels["b"].get(), true); }, {"a", "c"},
       {"a", "c"}},
      {"asleep and woken, a frame between: in its place, not last",
       [](RenderDrawList& t) {
         Renderer::SetAsleep(t.labels["a"].get(), true);
         t.Frame(true);
         t.Make("d");
         Renderer::SetAsleep(t.labels["a"].get(), false);
       },
       {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"pixels-only, asleep and woken: still pixels-only",
       [](RenderDrawList& t) {
         // Sleeping and pixels-only are separate states: waking b must not put it back among those
         // walked without pixels.
         Renderer::SetPixelsOnly(t.labels["b"].get(), true);
         Renderer::SetAsleep(t.labels["b"].get(), true);
         t.Frame(true);
         Renderer::SetAsleep(t.labels["b"].get(), false);
       },
       {"a", "c"}, {"a", "b", "c"}},
      {"pixels-only switched while asleep",
       [](RenderDrawList& t) {
         Renderer::SetAsleep(t.labels["c"].get(), true);
         Renderer::SetPixelsOnly(t.labels["c"].get(), true);
         Renderer::SetPixelsOnly(t.labels["c"].get(), false);
         Renderer::SetAsleep(t.labels["c"].get(), false);
         // Waking a label that is already awake must not enter it twice.
         Renderer::SetAsleep(t.labels["c"].get(), false);
       },
       {"a", "b", "c"}, {"a", "b", "c"}},
      {"asleep, then removed",
       [](RenderDrawList& t) {
         Renderer::SetAsleep(t.labels["b"].get(), true);
         t.Drop("b");
       },
       {"a", "c"}, {"a", "c"}},
      {"many asleep and woken in another order, holes closed between",
       [&](RenderDrawList& t) {
         many(t, 600);
         // Put to sleep from the last to the first and woken below from the first on, every second
         // one only. The 600 dropped at the end are therefore half awake and half asleep, and both
         // kinds have to leave cleanly.
         for (int i = 599; i >= 0; --i) Renderer::SetAsleep(t.labels["m" + std::to_string(1000 + i)].get(), true);
         t.Frame(true);
         Renderer::SetAsleep(t.labels["b"].get(), true);
         for (int i = 0; i < 600; i += 2) Renderer::SetAsleep(t.labels["m" + std::to_string(1000 + i)].get(), false);
         Renderer::SetAsleep(t.labels["b"].get(), false);
         dropMany(t, 600);
       },
       {"a", "b", "c"}, {"a", "b", "c"}},
      {"put to sleep mid-frame: drawn in that frame still",
       [](RenderDrawList& t) {
         // The first frame still draws c, which comes after a; the second shows that the sleep
         // took effect.
         t.labels["a"]->duringDraw = [&t] { Renderer::SetAsleep(t.labels["c"].get(), true); };
       },
       {"a", "b", "c"}, {"a", "b"}},
      {"woken mid-frame: drawn from the next frame",
       [](RenderDrawList& t) {
         // Here a sleeps before the frame starts, so waking it from b's Draw is too late for that
         // frame.
         Renderer::SetAsleep(t.labels["a"].get(), true);
         t.labels["b"]->duringDraw = [&t] { Renderer::SetAsleep(t.labels["a"].get(), false); };
       },
       {"b", "c"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the labels are renewed between cases. The renderer is not reset, so each case also runs
    // on whatever the earlier ones left in its lists.
    labels.clear();
    Make("a"), Make("b"), Make("c");
    // Brings the lists up to date before the change, so the case tests an update and not a first
    // build.
    ASSERT_EQ(Frame(false), (Names{"a", "b", "c"}));
    c.change(*this);
    EXPECT_EQ(Frame(false), c.withoutPixels);
    EXPECT_EQ(Frame(true), c.withPixels);
  }
}

// Drawables woken in any order, among holes left by others that went and behind new ones, take
// their places again: with equal keys every frame draws the awake ones in the order they were made.
TEST_F(RenderDrawList, WokenDrawablesGoBackToTheirPlaces) {
  // These two are the model the renderer is held to: made keeps the age order, asleep the names to
  // leave out.
  std::vector<std::string> made;
  std::set<std::string> asleep;
  int next = 0;
  auto add = [&] {
    std::string n = "w" + std::to_string(1000 + next++);
    Make(n);
    made.push_back(n);
  };
  for (int i = 0; i < 300; ++i) add();
  // A fixed seed gives the same numbers on every run, so a failing round can be repeated.
  std::mt19937 rng(11);
  // Needs a non-empty list. Each round drops 6 and adds 4, so the 300 labels shrink only to 276
  // after 12 rounds.
  auto pick = [&] { return made[rng() % made.size()]; };
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // Mixes large and small batches: rounds 0, 3, 6 and 9 make 120 picks to put to sleep, rounds
    // 1, 5 and 9 wake up to 200, and the others change only a few.
    const int sleeps = round % 3 == 0 ? 120 : 15, wakes = round % 4 == 1 ? 200 : 10;
    for (int k = 0; k < sleeps; ++k) {
      // The same label can be picked again, so this also puts sleeping ones to sleep a second
      // time; the set takes the name once.
      std::string n = pick();
      Renderer::SetAsleep(labels[n].get(), true);
      asleep.insert(n);
    }
    std::vector<std::string> toWake(asleep.begin(), asleep.end());
    // The set gives names in the order they were made, so they are shuffled first, and cutting the
    // list afterwards leaves a random choice.
    std::shuffle(toWake.begin(), toWake.end(), rng);
    if ((int)toWake.size() > wakes) toWake.resize((size_t)wakes);
    for (const std::string& n : toWake) {
      Renderer::SetAsleep(labels[n].get(), false);
      asleep.erase(n);
    }
    for (int k = 0; k < 6; ++k) {
      std::string n = pick();
      Drop(n);
      // The dropped label may have been asleep, so it has to leave both lists of the model.
      asleep.erase(n);
      made.erase(std::find(made.begin(), made.end(), n));
    }
    for (int k = 0; k < 4; ++k) add();
    Names want;
    for (const std::string& n : made)
      if (!asleep.count(n)) want.push_back(n);
    // Which kind of frame comes first alternates, so each kind is at times the one that meets the
    // fresh changes.
    EXPECT_EQ(Frame(round % 2 == 0), want);
    EXPECT_EQ(Frame(round % 2 != 0), want);
  }
}

// Sorting starts from the last frame's order; whatever changed since, the order drawn is the one
// of the keys, equal keys in the order the drawables were made.
TEST_F(RenderDrawList, DrawOrderIsTheKeysOrderWhateverChangedSinceTheLastFrame) {
  std::vector<std::string> made;  // names in the order they were made
  int next = 0;
  auto add = [&] {
    std::string n = "n" + std::to_string(100 + next++);
    // The counter has already moved on, so the first label gets order 1 and the fifth gets 0; 40
    // labels over five orders give many ties.
    Make(n)->key.order = next % 5;
    made.push_back(n);
  };
  for (int i = 0; i < 40; ++i) add();
  std::mt19937 rng(7);
  auto pick = [&] { return made[rng() % made.size()]; };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Run in this order each round, each on the result of the one before. Turning the keys round
  // maps orders 1 and 2 to -3 or -2 and -6 or -5, so unequal orders swap while equal ones may
  // split. The last change restores default keys, which keeps the orders from growing round after
  // round.
  const Change changes[] = {
      {"nothing", [] {}},
      {"a few keys move", [&] { for (int k = 0; k < 3; ++k) labels[pick()]->key.order = (int)(rng() % 7); }},
      {"every key turned round", [&] { for (auto& [n, l] : labels) l->key.order = -l->key.order * 3 + (int)(rng() % 2); }},
      {"a group and a layer change", [&] {
         // The two picks are independent, so the group and the layer may change on different
         // labels.
         labels[pick()]->key.group = (long)(rng() % 3);
         labels[pick()]->key.layer = (int)(rng() % 2);
       }},
      {"some go, some come", [&] {
         for (int k = 0; k < 4; ++k) {
           std::string n = pick();
           Drop(n);
           made.erase(std::find(made.begin(), made.end(), n));
         }
         for (int k = 0; k < 5; ++k) add();
       }},
      {"all keys equal", [&] { for (auto& [n, l] : labels) l->key = {}; }},
  };
  for (int round = 0; round < 4; ++round)
    for (const Change& c : changes) {
      SCOPED_TRACE(c.what);
      c.apply();
      Names want = made;
      // Starts from the order of making, and the stable sort keeps it among equal keys, which is
      // the tie rule the renderer must follow.
      std::stable_sort(want.begin(), want.end(),
                       [&](const std::string& a, const std::string& b) { return labels[a]->key < labels[b]->key; });
      EXPECT_EQ(Frame(round % 2 == 0), want);
      // Nothing changed since the frame just before, so sorting an already sorted list must leave
      // it as it is.
      EXPECT_EQ(Frame(false), want);
    }
}

// Sprites and world texts are walked only while they are active and enabled (the others are kept
// asleep): whatever switches one, a frame draws exactly those that are, and a frame without pixels
// records the texts of those that are.
TEST_F(RenderDrawList, SpritesAndTextsDrawExactlyWhileActiveAndEnabled) {
  Renderer::SetCountPixels(true);
  // Without a font no text is added, and the count expected below stays 0.
  const bool withTexts = Fonts::Available();
  auto white = Assets::White();
  std::mt19937 rng(5);
  // May be called again on the same object, which then carries several sprites. The font check
  // comes first, so without a font the random sequence runs differently.
  auto dress = [&](GameObject* go) {
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    s->sortingOrder = (int)(rng() % 3);
    if (withTexts && rng() % 2) go->AddComponent<TextMesh>()->text = "甲";
  };
  // Pointers only, without ownership: whatever is destroyed has to be taken out of here first.
  std::vector<GameObject*> objects;
  auto make = [&](GameObject* parent, bool active) {
    auto* go = GameObject::Create("o" + std::to_string(objects.size()), parent);
    go->SetActive(active);
    dress(go);  // added while it may be asleep
    objects.push_back(go);
  };
  // The first two are roots and the others hang under a random earlier object; numbers 2 and 5
  // start inactive.
  for (int i = 0; i < 6; ++i) make(i < 2 ? nullptr : objects[rng() % objects.size()], i % 3 != 2);
  auto pick = [&] { return objects[rng() % objects.size()]; };
  // An object counts as below itself, and a null start gives false. The move step relies on both:
  // it refuses an object's own subtree but allows a move to the root.
  auto below = [](const GameObject* go, const GameObject* above) {
    for (; go; go = go->parent())
      if (go == above) return true;
    return false;
  };
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"an object switched", [&] { auto* go = pick(); go->SetActive(!go->activeSelf()); }},
      {"a sprite or text switched",
       [&] {
         auto* go = pick();
         // Every object in the list needs a sprite, or c would be null; one that also has a text
         // gets that switched instead about half the time.
         Component* c = go->GetComponent<SpriteRenderer>();
         if (auto* t = go->GetComponent<TextMesh>(); t && rng() % 2) c = t;
         c->setEnabled(!c->enabled());
       }},
      {"switched off and on before the frame",
       [&] {
         // Two switches on the same component leave its state as it was, whether it started on or
         // off.
         auto* c = pick()->GetComponent<SpriteRenderer>();
         c->setEnabled(!c->enabled());
         c->setEnabled(!c->enabled());
       }},
      {"an object moved", [&] {
         auto* go = pick();
         auto* to = rng() % 4 ? pick() : nullptr;
         // Hanging an object under itself or its own child would make a loop of parents, so such a
         // move is dropped.
         if (!below(to, go)) go->SetParent(to);
       }},
      {"an object copied", [&] {
         // Only the top of the copy enters the list. Objects below it are never picked, but the
         // search for components further down still counts them.
         auto* go = pick();
         auto* to = rng() % 2 ? pick() : nullptr;
         objects.push_back(Templates::Clone(go, to));  // into its own tree too
       }},
      {"one made", [&] { make(rng() % 3 ? pick() : nullptr, rng() % 2); }},
      {"one dressed", [&] { dress(pick()); }},
      {"an object destroyed", [&] {
         // The object and everything below it are freed at once: forget them before.
         GameObject* victim = pick();
         // This follows parent pointers, so it must be done while the victim's tree still exists.
         // Afterwards the list is filled up to three objects, because pick would divide by zero on
         // an empty one.
         objects.erase(std::remove_if(objects.begin(), objects.end(), [&](GameObject* g) { return below(g, victim); }),
                       objects.end());
         GameObject::DestroyImmediate(victim);
         while (objects.size() < 3) make(nullptr, true);
       }},
  };
  for (int round = 0; round < 120; ++round) {
    const Step& step = steps[rng() % (sizeof steps / sizeof steps[0])];
    SCOPED_TRACE(std::to_string(round) + ": " + step.what);
    step.apply();
    // Built from the components found and not from the objects list, so it includes second sprites
    // and the children of copies.
    std::set<const Drawable*> want;
    size_t texts = 0;
    for (auto* s : GameObject::FindObjectsOfType<SpriteRenderer>(true))
      if (s->isActiveAndEnabled()) want.insert(s);
    for (auto* t : GameObject::FindObjectsOfType<TextMesh>(true))
      if (t->isActiveAndEnabled()) want.insert(t), ++texts;
    Renderer::SetDrawOnlyForScreenshots(false);
    Renderer::RenderFrame();
    std::set<const Drawable*> drew;
    // A drawable may appear in more than one record, and the set counts it once; those that drew
    // no triangles are left out.
    for (const DrawnPixels& p : Renderer::FramePixels())
      if (p.drawable && p.triangles > 0) drew.insert(p.drawable);
    EXPECT_EQ(drew, want);
    Renderer::SetDrawOnlyForScreenshots(true);
    Renderer::RenderFrame();
    // Only the number is compared here, as the texts are all the same.
    EXPECT_EQ(Renderer::FrameTexts().size(), texts);
  }
  // TearDown does not switch this off, so the test has to.
  Renderer::SetCountPixels(false);
}

// World texts among sprites: a frame without pixels records the same texts, in the same order and
// with the same rectangles, as a frame that draws everything.
TEST_F(RenderDrawList, TextsOfAFrameWithoutPixelsAreThoseOfAFullFrame) {
  if (!Fonts::Available()) GTEST_SKIP() << "no font";
  auto* unit = GameObject::Create("unit");
  unit->AddComponent<SortingGroup>()->sortingOrder = 3;
  std::vector<TextMesh*> texts;
  // The empty text is there on purpose: nothing may be recorded for it until a step adds to it.
  const char* words[] = {"甲", "乙丙", "", "丁", "戊己庚", "辛"};
  for (int i = 0; i < 6; ++i) {
    auto* go = GameObject::Create("t" + std::to_string(i), i % 2 ? unit : nullptr);
    go->transform().localPosition = {i * 0.7f - 2, (i % 3) * 0.5f, 0};
    auto* sprite = GameObject::Create("s", go)->AddComponent<SpriteRenderer>();
    sprite->sortingOrder = 6 - i;
    auto* t = go->AddComponent<TextMesh>();
    t->text = words[i];
    // Gives the orders 0, 2, 1, 0, 2, 1, so the texts do not draw in the order they were made. The
    // sprites get 6 down to 1 and fall among them.
    t->sortingOrder = (i * 5) % 3;
    texts.push_back(t);
  }
  texts[3]->gameObject()->SetActive(false);
  // Returns a copy, so the list of one frame outlives the next one that is rendered.
  auto frame = [&](bool pixels) {
    Renderer::SetDrawOnlyForScreenshots(!pixels);
    Renderer::RenderFrame();
    return Renderer::FrameTexts();
  };
  // Each step changes what the next one draws: a text shown again, one that grows, one moved into
  // the group and out, one switched off and on, the group's object put to sleep and woken.
  const std::function<void(int)> steps[] = {
      [&](int) { texts[3]->gameObject()->SetActive(true); },
      [&](int i) { texts[i % 6]->text += "壬"; },
      [&](int i) { texts[4]->gameObject()->SetParent(i % 2 ? nullptr : unit); },
      [&](int i) { texts[5]->setEnabled(i % 2 == 0); },
      [&](int i) { unit->SetActive(i % 3 != 1); },
  };
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step);
    size_t shown = 0;
    // Worked out from the components and not from a frame, so two frames lacking the same text
    // still fail. It starts at 4, with one text empty and one inactive, and is 5 after the first
    // changes.
    for (auto* t : texts) shown += t->isActiveAndEnabled() && !t->text.empty();
    std::vector<DrawnText> full = frame(true), bare = frame(false);
    // Has to stop on a wrong size, because the loop below indexes both lists.
    ASSERT_EQ(full.size(), shown);
    ASSERT_EQ(bare.size(), shown);
    for (size_t i = 0; i < full.size(); ++i) {
      EXPECT_EQ(bare[i].text, full[i].text);
      // Exact equality is meant: leaving out the pixels must not move a text at all.
      EXPECT_EQ(bare[i].screenRect, full[i].screenRect) << full[i].text;
    }
    // Applied after the comparison, so they prepare the next step. The third pass adds a character
    // to the empty text, which shows from then on.
    for (auto& change : steps) change(step);
  }
}

}  // namespace
