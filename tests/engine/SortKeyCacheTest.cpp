// A sprite's sort key follows its nearest sorting group and its layer's index through every change
// that can move them (a group made or destroyed, a new parent, a new list of layers), although
// the sprite looks them up only when one of those happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

TEST(SortKeyCache, KeyFollowsGroupsParentsAndLayers) {
  App::InitForTests(false);
  World::Clear();
  SortingLayers::Set({"Back", "Unit", "Front"});
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* go = GameObject::Create("sprite", a);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sortingLayerName = "Unit";
  sr->sortingOrder = 7;
  SortKey k = sr->GetSortKey();
  EXPECT_EQ(k.layer, SortingLayers::IndexOf("Unit"));
  EXPECT_EQ(k.order, 7);
  EXPECT_EQ(k.group, 0);

  auto* grp = a->AddComponent<SortingGroup>();
  grp->sortingLayerName = "Front";
  grp->sortingOrder = 3;
  k = sr->GetSortKey();
  EXPECT_EQ(k.group, grp->id()) << "a group made above the sprite";
  EXPECT_EQ(k.layer, SortingLayers::IndexOf("Front"));
  EXPECT_EQ(k.innerLayer, SortingLayers::IndexOf("Unit"));

  go->SetParent(b);
  EXPECT_EQ(sr->GetSortKey().group, 0) << "moved out from under the group";
  go->SetParent(a);
  EXPECT_EQ(sr->GetSortKey().group, grp->id()) << "moved back";
  grp->setEnabled(false);
  EXPECT_EQ(sr->GetSortKey().group, 0) << "a disabled group does not count";
  grp->setEnabled(true);

  SortingLayers::Set({"Unit", "Back", "Front"});
  go->SetParent(b);
  EXPECT_EQ(sr->GetSortKey().layer, SortingLayers::IndexOf("Unit")) << "a new list of layers";
  sr->sortingLayerName = "Back";
  EXPECT_EQ(sr->GetSortKey().layer, SortingLayers::IndexOf("Back")) << "a new layer name";

  go->SetParent(a);
  GameObject::Destroy(a->GetComponent<SortingGroup>());
  App::Step();
  EXPECT_EQ(sr->GetSortKey().group, 0) << "the group destroyed";
  SortingLayers::Set({});
  World::Clear();
}

// The cache keeps the objects above a sprite only up to its group's object: what happens higher up
// leaves the key alone, what happens below (or to a chain without a group, or one longer than the
// cache keeps in place) is seen.
TEST(SortKeyCache, KeyFollowsMovesAboveAndBelowTheGroup) {
  App::InitForTests(false);
  World::Clear();
  SortingLayers::Set({"Back", "Unit", "Front"});
  // root -> top -> g0 (group) -> c1 -> ... -> c9 -> sprite; `other` (group) elsewhere.
  auto* root = GameObject::Create("root");
  auto* top = GameObject::Create("top", root);
  auto* g0 = GameObject::Create("g0", top);
  auto* grp = g0->AddComponent<SortingGroup>();
  grp->sortingLayerName = "Front";
  std::vector<GameObject*> chain{g0};
  for (int i = 1; i <= 9; ++i) chain.push_back(GameObject::Create("c" + std::to_string(i), chain.back()));
  auto* go = GameObject::Create("sprite", chain.back());
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sortingLayerName = "Unit";
  auto* otherGo = GameObject::Create("other", root);
  auto* other = otherGo->AddComponent<SortingGroup>();
  other->sortingLayerName = "Back";
  auto* loose = GameObject::Create("loose");
  EXPECT_EQ(sr->GetSortKey().group, grp->id());

  struct Case {
    const char* what;
    GameObject* moved;
    GameObject* to;
    long group;  // 0: none
  };
  const Case cases[] = {
      {"the group's object moved higher up", top, otherGo, grp->id()},
      {"the group's object moved back", top, root, grp->id()},
      {"a middle object moved under the other group", chain[5], otherGo, other->id()},
      {"moved back under the group", chain[5], chain[4], grp->id()},
      {"the sprite moved out of every group", go, loose, 0},
      {"the sprite moved back, far below the group", go, chain[9], grp->id()},
      {"a middle object moved to a chain without a group", chain[8], loose, 0},
      {"the chain without a group moved under the other group", loose, otherGo, other->id()},
      {"moved back under the group", chain[8], chain[7], grp->id()},
      {"the sprite moved right under the other group", go, otherGo, other->id()},
  };
  for (const Case& c : cases) {
    c.moved->SetParent(c.to);
    SortKey k = sr->GetSortKey();
    EXPECT_EQ(k.group, c.group) << c.what;
    EXPECT_EQ(k.layer, SortingLayers::IndexOf(c.group == grp->id() ? "Front" : c.group ? "Back" : "Unit")) << c.what;
  }
  grp->sortingLayerName = "Back";
  go->SetParent(chain[9]);
  EXPECT_EQ(sr->GetSortKey().layer, SortingLayers::IndexOf("Back")) << "the group's new layer";
  SortingLayers::Set({});
  World::Clear();
}

// A new layer name is seen whatever its length and wherever it differs from the one before
// (names of the same length that differ in one character only).
TEST(SortKeyCache, KeyFollowsLayerNamesOfAnyLength) {
  App::InitForTests(false);
  World::Clear();
  std::vector<std::string> names;
  for (size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 24})
    for (size_t at : {size_t{0}, n / 2, n - 1}) {
      std::string a(n, 'x'), b(n, 'x');
      a[at] = 'a', b[at] = 'b';
      if (std::find(names.begin(), names.end(), a) == names.end()) names.push_back(a);
      if (std::find(names.begin(), names.end(), b) == names.end()) names.push_back(b);
    }
  SortingLayers::Set(names);
  auto* top = GameObject::Create("top");
  auto* grp = top->AddComponent<SortingGroup>();
  auto* go = GameObject::Create("sprite", top);
  auto* sr = go->AddComponent<SpriteRenderer>();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    sr->sortingLayerName = names[i];
    grp->sortingLayerName = names[names.size() - 1 - i];
    SortKey k = sr->GetSortKey();
    EXPECT_EQ(k.innerLayer, SortingLayers::IndexOf(names[i]));
    EXPECT_EQ(k.layer, SortingLayers::IndexOf(names[names.size() - 1 - i]));
  }
  SortingLayers::Set({});
  World::Clear();
}
