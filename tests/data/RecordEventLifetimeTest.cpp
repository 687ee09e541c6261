// A record's change event drops the handler of a destroyed screen instead of calling into it.
#include <gtest/gtest.h>

#include "data/records/RecordEvent.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"

namespace {
struct CounterLabel : eng::Component {
  int shown = 0;
  void OnChanged(int v) { shown = v; }
};
}  // namespace

// Both labels subscribe to the same event, then one owner is destroyed and the world stepped
// before the second Invoke. After that the test no longer reads the destroyed label.
TEST(RecordEventLifetime, HandlerOfADestroyedOwnerIsDroppedAndOthersStay) {
  eng::App::InitForTests(false, 0.1f);
  eng::World::Clear();
  GameScripts::GameData::RecordEvent<int> onChanged;
  auto* dying = eng::GameObject::Create("dying")->AddComponent<CounterLabel>();
  auto* staying = eng::GameObject::Create("staying")->AddComponent<CounterLabel>();
  onChanged.On(GameScripts::Handler<int>(dying, &CounterLabel::OnChanged));
  onChanged.On(GameScripts::Handler<int>(staying, &CounterLabel::OnChanged));
  onChanged.Invoke(1);
  eng::GameObject::Destroy(dying->gameObject());
  eng::App::Step(1);
  onChanged.Invoke(2);
  EXPECT_EQ(staying->shown, 2);
  // Two handlers were added, so a count of 1 shows that the dead one left the list instead of just
  // being skipped.
  EXPECT_EQ(onChanged.HandlerCount(), 1);
  eng::World::Clear();
}
