/*
 * Walks one Ref and one RefMemo through a chain of changes and compares their answers after each.
 * Both live through the whole chain, so each step starts from what the earlier ones left behind,
 * and the order of steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "foundation/RefMemo.h"

using namespace eng;
using GameScripts::RefMemo;

namespace {
class Probe : public Component {};

class RefMemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
  }
  void TearDown() override { World::Clear(); }
};
}  // namespace

// The memo answers what the Ref's get() answers after every kind of change a kept Ref goes through.
TEST_F(RefMemoTest, AnswersAsTheRefDoesAfterEachChange) {
  Probe* a = GameObject::Create("a")->AddComponent<Probe>();
  Probe* b = GameObject::Create("b")->AddComponent<Probe>();
  Probe* c = GameObject::Create("c")->AddComponent<Probe>();
  Ref<Probe> r;
  RefMemo<Probe> memo;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Steps without a change ask the memo again for what it already answered. Returning to a after
  // b, and destroying a target without touching r, catch a memo that keeps a stale answer.
  std::vector<Step> steps = {
      {"empty", [] {}},
      {"set", [&] { r = Ref<Probe>(a); }},
      {"asked again", [] {}},
      {"pointed elsewhere", [&] { r = Ref<Probe>(b); }},
      {"pointed back", [&] { r = Ref<Probe>(a); }},
      {"component destroyed, end of frame not reached", [&] { GameObject::Destroy(a); }},
      {"end of frame", [] { World::FlushDestroys(); }},
      {"pointed at another", [&] { r = Ref<Probe>(c); }},
      {"its object destroyed at once", [&] { GameObject::DestroyImmediate(c->gameObject()); }},
      {"pointed at a live one", [&] { r = Ref<Probe>(b); }},
      {"reset", [&] { r.reset(); }},
  };
  for (auto& s : steps) {
    s.change();
    // The expected value is whatever r.get() gives at that moment, so the test fixes agreement,
    // not when a destroyed component starts to read as null.
    EXPECT_EQ(memo.get(r), r.get()) << s.what;
  }
}
