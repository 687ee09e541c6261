// A sprite's sort key follows its nearest sorting group and its layer's index through every change
// that can move them (a group made or destroyed, a new parent, a new list of layers), although
// the sprite looks them up only when one of those happened.
#include <gtest/gtest.h>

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
