/*
 * Checks the bus that calls handlers by event name: which handlers an emission reaches, what
 * registering and removing do to a name, and what happens when a handler changes the bus or throws
 * during an emission. Listeners write their calls as tagged text into a log, and the tests compare
 * the whole log, so order and missing calls count too. The bus is static and its handlers point at
 * local objects of a test. Each test therefore takes its handlers off again before those objects
 * go out of scope.
 */
#include "foundation/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace GameScripts;

namespace {
// A subscriber that records its calls; names are unique per test so the process-wide bus starts clean.
struct Listener {
  // Not owned, and shared by the listeners of a test, so the log also shows the order between
  // them.
  std::vector<std::string>* log;
  std::string tag;
  void OnInt(int v) { log->push_back(tag + ":int" + std::to_string(v)); }
  // The bool is converted to a number as text, so true is logged as "bool1".
  void OnBool(bool v) { log->push_back(tag + ":bool" + std::to_string(v)); }
  void OnThree(int a, int b, int c) { log->push_back(tag + ":" + std::to_string(a + b + c)); }
  void OnText(const std::string& s) { log->push_back(tag + ":" + s); }
  void OnOther(int v) { log->push_back(tag + ":other" + std::to_string(v)); }
};
}  // namespace

TEST(EventBusTest, EmitReachesOnlyExactSignature) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  EventBus::On("ebExact", Handler<int>(&a, &Listener::OnInt));
  // C++ would convert a bool to an int without a word, but the bus compares the argument types and
  // drops the call.
  EventBus::Emit("ebExact", true);        // bool to an int handler: nothing
  EventBus::Emit("ebExact", 1.5f);        // float: nothing
  EventBus::Emit("ebNobody", 3);          // unknown name: nothing
  EventBus::Emit("ebExact", 7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:int7"}));
  EventBus::RemoveEventHandles("ebExact");
}

TEST(EventBusTest, RegistrationRulesTable) {
  // Each case: steps then the expected calls of one int emission and one bool emission.
  struct Case {
    const char* name;
    // A plain function pointer, so the steps cannot capture anything and are handed the two
    // listeners instead.
    void (*steps)(Listener&, Listener&);
    std::vector<std::string> expected;
    // Whether the bus still knows the name after the steps and both emissions.
    bool nameRemains;
  };
  std::vector<Case> cases = {
      {"two owners in order",
       [](Listener& a, Listener& b) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         EventBus::On("ebRules", Handler<int>(&b, &Listener::OnInt));
       },
       {"a:int1", "b:int1"}, true},
      {"another signature replaces",
       [](Listener& a, Listener& b) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         // A name has one signature at a time. This registration throws out the int handler, so
         // the int emission reaches nobody and only the bool one is logged.
         EventBus::On("ebRules", Handler<bool>(&b, &Listener::OnBool));
       },
       {"b:bool1"}, true},
      {"off with another signature drops the name",
       [](Listener& a, Listener& b) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         // The second listener was never registered, yet the differing signature alone is enough
         // to remove the name with the first one's handler.
         EventBus::Off("ebRules", Handler<bool>(&b, &Listener::OnBool));
       },
       {}, false},
      {"registered twice is called twice, one off leaves one",
       [](Listener& a, Listener&) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         // Registrations are not merged: two entries exist, and one removal takes away a single
         // one.
         EventBus::Off("ebRules", Handler<int>(&a, &Listener::OnInt));
       },
       {"a:int1"}, true},
      {"off of an unregistered handler changes nothing",
       [](Listener& a, Listener& b) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         EventBus::Off("ebRules", Handler<int>(&b, &Listener::OnInt));   // other owner
         EventBus::Off("ebRules", Handler<int>(&a, &Listener::OnOther)); // other operation
       },
       {"a:int1"}, true},
      {"off of the last handler removes the name",
       [](Listener& a, Listener&) {
         EventBus::On("ebRules", Handler<int>(&a, &Listener::OnInt));
         EventBus::Off("ebRules", Handler<int>(&a, &Listener::OnInt));
       },
       {}, false},
      {"lambda handlers are identified by owner and operation name",
       [](Listener& a, Listener&) {
         // The handlers run after this function has returned, so they keep a copy of the log
         // pointer rather than a reference to a parameter.
         auto* log = a.log;
         EventBus::On("ebRules", Handler<int>(&a, "count", [log](int v) { log->push_back("l" + std::to_string(v)); }));
         EventBus::On("ebRules", Handler<int>(&a, "keep", [log](int v) { log->push_back("k" + std::to_string(v)); }));
         // The empty lambda differs from the registered one and still matches, because only owner
         // and operation name are compared.
         EventBus::Off("ebRules", Handler<int>(&a, "count", [](int) {}));
       },
       {"k1"}, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    c.steps(a, b);
    // Both types are emitted in every case, so a handler left over with the wrong signature would
    // show up in the log.
    EventBus::Emit("ebRules", 1);
    EventBus::Emit("ebRules", true);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(EventBus::Has("ebRules"), c.nameRemains);
    // Has to happen inside the loop: the next pass uses the same name, and the listeners end with
    // this one.
    EventBus::RemoveEventHandles("ebRules");
  }
}

TEST(EventBusTest, GameKeysFixArgumentTypes) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  EventBus::On(EventBus::onTreasureItemCollected, Handler<int, int, int>(&a, &Listener::OnThree));
  EventBus::On(EventBus::onRoleEditorCharacterChanged, Handler<std::string>(&a, &Listener::OnText));
  // The listener logs the sum, 10 + 20 + 3 = 33, which shows that all three arguments arrived.
  EventBus::Emit(EventBus::onTreasureItemCollected, 10, 20, 3);
  EventBus::Emit(EventBus::onRoleEditorCharacterChanged, "{\"Hair\":\"1\"}");  // literal becomes std::string
  EventBus::Emit("onRoleEditorCharacterChanged", "raw literal");               // string form, same type
  EXPECT_EQ(log, (std::vector<std::string>{"a:33", "a:{\"Hair\":\"1\"}", "a:raw literal"}));
  EventBus::Off(EventBus::onTreasureItemCollected, Handler<int, int, int>(&a, &Listener::OnThree));
  EventBus::Off(EventBus::onRoleEditorCharacterChanged, Handler<std::string>(&a, &Listener::OnText));
  EXPECT_FALSE(EventBus::Has(EventBus::onTreasureItemCollected.name));
  // The key carries its own identifier as text, which is why the string form above reached the
  // handler registered through the key.
  EXPECT_STREQ(EventBus::onRoleDead.name, "onRoleDead");
}

TEST(EventBusTest, ChangesDuringEmissionApplyFromTheNextOne) {
  std::vector<std::string> log;
  Listener b{&log, "b"};
  int owner = 0;
  EventBus::On("ebDuring", Handler<int>(&owner, "adder", [&](int v) {
                 log.push_back("adder" + std::to_string(v));
                 // The emission under way does not see this handler: b misses the 1 and gets the
                 // 2. The adder removes itself as well, so it is absent from the second emission.
                 EventBus::On("ebDuring", Handler<int>(&b, &Listener::OnInt));
                 EventBus::Off("ebDuring", Handler<int>(&owner, "adder", [](int) {}));
               }));
  EventBus::Emit("ebDuring", 1);
  EventBus::Emit("ebDuring", 2);
  EXPECT_EQ(log, (std::vector<std::string>{"adder1", "b:int2"}));
  EventBus::RemoveEventHandles("ebDuring");
}

TEST(EventBusTest, ThrowingHandlerEndsEmissionAndLeavesBusIntact) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, c{&log, "c"};
  int thrower = 0;
  EventBus::On("ebThrow", Handler<int>(&a, &Listener::OnInt));
  EventBus::On("ebThrow", Handler<int>(&thrower, "boom", [](int) { throw std::runtime_error("handler failed"); }));
  EventBus::On("ebThrow", Handler<int>(&c, &Listener::OnInt));
  // The exception passes through Emit to the caller, and the handler registered after the throwing
  // one is not called for this emission.
  EXPECT_THROW(EventBus::Emit("ebThrow", 1), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a:int1"}));
  // Throwing does not unregister anyone; the failing handler stays until it is taken off by owner
  // and name.
  EXPECT_EQ(EventBus::HandlerCount("ebThrow"), 3);
  EventBus::Off("ebThrow", Handler<int>(&thrower, "boom", [](int) {}));
  log.clear();
  // Both remaining handlers are reached again, so the broken-off emission left nothing behind that
  // blocks the next one.
  EventBus::Emit("ebThrow", 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:int2", "c:int2"}));
  EventBus::RemoveEventHandles("ebThrow");
}
