/*
 * Checks an observable value whose On calls every handler at once, not just the new one, and whose
 * writes notify even when the value is unchanged. Redraw logs each call as tag, new value and old
 * value, so the log shows both the order of the calls and their arguments.
 */
#include "foundation/Observerable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace GameScripts;

namespace {
struct Redraw {
  std::vector<std::string>* log;
  std::string tag;
  void OnChanged(int now, int before) { log->push_back(tag + std::to_string(now) + "/" + std::to_string(before)); }
};
}  // namespace

TEST(ObserverableTest, AssignmentAndRegistrationSequence) {
  std::vector<std::string> log;
  Redraw a{&log, "a"}, b{&log, "b"};
  Observerable<int> gold(5);
  gold.Value(6);  // nobody yet: stored, nothing called
  EXPECT_EQ(gold.Value(), 6);
  EXPECT_TRUE(log.empty());

  gold.On(Observerable<int>::Callback(&a, &Redraw::OnChanged));
  gold.On(Observerable<int>::Callback(&b, &Redraw::OnChanged));  // calls a again too
  gold.Value(6);                                                 // same value: still notifies
  gold = 9;
  // In turn: one call for a's registration, two for b's, two for the write of 6 and two for the
  // write of 9.
  EXPECT_EQ(log, (std::vector<std::string>{"a6/6", "a6/6", "b6/6", "a6/6", "b6/6", "a9/6", "b9/6"}));
}

TEST(ObserverableTest, OffRemovesLastEqualRegistration) {
  std::vector<std::string> log;
  Redraw a{&log, "a"}, never{&log, "n"};
  Observerable<int> v(0);
  v.On(Observerable<int>::Callback(&a, &Redraw::OnChanged));
  v.On(Observerable<int>::Callback(&a, &Redraw::OnChanged));
  v.Off(Observerable<int>::Callback(&never, &Redraw::OnChanged));  // never registered: nothing
  EXPECT_EQ(v.HandlerCount(), 2);
  log.clear();
  v.Value(1);
  EXPECT_EQ(log.size(), 2u);  // registered twice, called twice
  // A freshly built Callback equals the registered ones because it names the same object and
  // method; one of the two entries goes.
  v.Off(Observerable<int>::Callback(&a, &Redraw::OnChanged));
  log.clear();
  v.Value(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2/1"}));
}
