/*
 * Fixes the JSON form of saved records: exact text when writing, and filling of existing objects
 * when reading. Each fixture lists its members once in Describe, a template over the visitor, and
 * ToJson and FromJsonInto both work through that list. Most tests write a record and compare the
 * text, or read a literal into a record that already holds values to see what is kept, replaced or
 * appended. The later part covers stats and observable values, which need JsonAdapters.h.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/Json.h"

using namespace GameScripts::Json;

namespace fixture {

// Food is 5 rather than 2, so a mix-up between an enum's number and its position would show.
enum class Kind { Gold = 0, Wood = 1, Food = 5 };
// The names serve as map keys in the text, while a plain enum member is written as its number.
GS_JSON_ENUM_NAMES(Kind, {Kind::Gold, "Gold"}, {Kind::Wood, "Wood"}, {Kind::Food, "Food"})

struct Part {
  std::string id;
  int n = 0;
  bool operator==(const Part&) const = default;
  template <class V>
  void Describe(V& v) {
    v.Field("id", id);
    v.Field("n", n);
  }
};

// Holds one member of each supported shape. Several defaults are not zero, so a member left alone
// by reading can be told from one that was cleared.
struct Rec {
  int level = 3;
  float ratio = 1;
  double big = 2.5;
  bool on = true;
  std::string name = "关羽";
  Kind kind = Kind::Wood;
  std::map<Kind, int> counts;
  std::map<int, std::string> byId;
  std::vector<Part> parts;
  std::vector<int> slots;
  std::optional<Part> maybe;
  std::shared_ptr<Part> ptr;
  Part inner;
  int displayLevel = 7;
  std::function<void()> updateFunc;
  // The order of these calls is the order of members in the text.
  template <class V>
  void Describe(V& v) {
    v.Field("level", level);
    v.Field("ratio", ratio);
    v.Field("big", big);
    v.Field("on", on);
    v.Field("name", name);
    v.Field("kind", kind);
    v.Field("counts", counts);
    v.Field("byId", byId);
    v.Field("parts", parts);
    // Array replaces the list on reading, whereas a list given to Field is appended to.
    v.Array("slots", slots);
    v.Field("maybe", maybe);
    v.Field("ptr", ptr);
    v.Field("inner", inner);
    v.NotSaved("displayLevel", displayLevel);
    // A function has no saved form: it is written as null even when set.
    v.Field("updateFunc", updateFunc);
    // Computed on writing and ignored on reading, since there is no member to set.
    v.Property("Power", [this] { return level * 2; });
  }
};

// A record whose constructor fills a list: reading appends to it.
struct Defaults {
  std::vector<Part> parts{Part{"preset", 1}};
  Part inner{"keep", 9};
  int untouched = 42;
  template <class V>
  void Describe(V& v) {
    v.Field("parts", parts);
    v.Field("inner", inner);
    v.Field("untouched", untouched);
  }
};

}  // namespace fixture

using namespace fixture;

TEST(SaveJson, WritesMembersInDeclaredOrderWithTheSavedForms) {
  Rec r;
  // Food is listed first, but std::map sorts by key, so Gold comes first in the text.
  r.counts = {{Kind::Food, 2}, {Kind::Gold, 10}};
  r.byId = {{7, "x"}};
  r.parts = {{"a", 1}};
  r.slots = {4, 5};
  r.updateFunc = [] {};
  EXPECT_EQ(ToJson(r),
            R"({"level":3,"ratio":1.0,"big":2.5,"on":true,"name":"关羽","kind":1,)"
            R"("counts":{"Gold":10,"Food":2},"byId":{"7":"x"},"parts":[{"id":"a","n":1}],"slots":[4,5],)"
            R"("maybe":null,"ptr":null,"inner":{"id":"","n":0},"updateFunc":null,"Power":6})");
}

TEST(SaveJson, FloatsAlwaysCarryADecimalPartAndReadBackExactly) {
  // The text is the shortest that reads back to the same float, with a decimal part forced in even
  // before an exponent: 1e20 becomes 1.0e+20.
  struct Case {
    float f;
    const char* text;
  } cases[] = {{1.0f, "1.0"}, {0.1f, "0.1"}, {-0.5f, "-0.5"}, {100.0f, "100.0"}, {1e20f, "1.0e+20"},
               {3.4028235e38f, "3.4028235e+38"}, {1.17549435e-38f, "1.1754944e-38"}};
  for (auto& c : cases) {
    std::string s = ToJson(c.f);
    EXPECT_EQ(s, c.text);
    EXPECT_EQ(FromJson<float>(s), c.f) << s;
  }
  EXPECT_EQ(ToJson(3.0), "3.0");
  EXPECT_EQ(ToJson(0.1), "0.1");
}

TEST(SaveJson, RoundTripKeepsEveryValue) {
  Rec r;
  r.level = -12;
  r.ratio = 0.3f;
  r.big = 1e-7;
  r.on = false;
  // A quote, a backslash and control characters must survive escaping, next to text outside ASCII.
  r.name = "a\"b\\c\n\t中文";
  r.kind = Kind::Food;
  r.counts = {{Kind::Wood, 3}, {Kind::Food, -1}};
  r.byId = {{-2, "负"}, {30, ""}};
  r.parts = {{"p", 2}, {"q", 3}};
  r.slots = {9};
  r.maybe = Part{"m", 4};
  r.ptr = std::make_shared<Part>(Part{"s", 5});
  r.inner = {"i", 6};
  Rec back = FromJson<Rec>(ToJson(r));
  EXPECT_EQ(back.level, -12);
  EXPECT_EQ(back.ratio, 0.3f);
  EXPECT_EQ(back.big, 1e-7);
  EXPECT_FALSE(back.on);
  EXPECT_EQ(back.name, r.name);
  EXPECT_EQ(back.kind, Kind::Food);
  EXPECT_EQ(back.counts, r.counts);
  EXPECT_EQ(back.byId, r.byId);
  EXPECT_EQ(back.parts, r.parts);
  EXPECT_EQ(back.slots, r.slots);
  EXPECT_EQ(back.maybe, r.maybe);
  ASSERT_TRUE(back.ptr);
  EXPECT_EQ(*back.ptr, *r.ptr);
  EXPECT_EQ(back.inner, r.inner);
  // Comparing the texts also covers Power and the unset function, which have no check of their own
  // above.
  EXPECT_EQ(ToJson(back), ToJson(r));
}

TEST(SaveJson, ReadingFillsInPlaceIgnoresUnknownAndKeepsMissing) {
  Defaults d;
  // Unknown members are skipped whole, including nested ones, and the members after them are still
  // read.
  FromJsonInto(R"({"zzz":{"deep":[1,2]},"parts":[{"id":"read","n":2}],"inner":{"n":5},"other":true})", d);
  ASSERT_EQ(d.parts.size(), 2u);  // the constructor's element stays, the read one is appended
  EXPECT_EQ(d.parts[0], (Part{"preset", 1}));
  EXPECT_EQ(d.parts[1], (Part{"read", 2}));
  EXPECT_EQ(d.inner, (Part{"keep", 5}));  // nested member set on the existing object
  EXPECT_EQ(d.untouched, 42);
}

TEST(SaveJson, ArraysAreReplacedAndMapsSetByKey) {
  Rec r;
  r.slots = {1, 2, 3};
  r.counts = {{Kind::Gold, 1}, {Kind::Wood, 2}};
  // Gold is not in the text and keeps 1, Wood goes from 2 to 20, and Food is added.
  FromJsonInto(R"({"slots":[8],"counts":{"Wood":20,"Food":5}})", r);
  EXPECT_EQ(r.slots, std::vector<int>{8});
  EXPECT_EQ(r.counts, (std::map<Kind, int>{{Kind::Gold, 1}, {Kind::Wood, 20}, {Kind::Food, 5}}));
}

TEST(SaveJson, NotSavedAndReadOnlyMembersAreNeverRead) {
  Rec r;
  // The ignored members come before level, which must still be read.
  FromJsonInto(R"({"displayLevel":99,"Power":1000,"updateFunc":null,"level":4})", r);
  EXPECT_EQ(r.displayLevel, 7);
  EXPECT_EQ(r.level, 4);
  EXPECT_EQ(ToJson(r).find("displayLevel"), std::string::npos);
}

TEST(SaveJson, EnumsReadFromIntegersOrNames) {
  Rec r;
  FromJsonInto(R"({"kind":5})", r);
  EXPECT_EQ(r.kind, Kind::Food);
  FromJsonInto(R"({"kind":"Gold"})", r);
  EXPECT_EQ(r.kind, Kind::Gold);
}

TEST(SaveJson, WrongShapesFailNamingTheMember) {
  // The error text has to contain this word, so that a broken save points at the member at fault.
  // For lists that includes the index: parts[1] is the second element. The last row's number
  // exceeds the int range and must fail, not wrap.
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"level":)", "not valid JSON"},
      {R"([1,2])", "expected an object"},
      {R"({"level":"three"})", "level"},
      {R"({"level":1.5})", "level"},
      {R"({"on":1})", "on"},
      {R"({"counts":{"Silver":1}})", "Silver"},
      {R"({"parts":[{"id":"a"},{"id":7}]})", "parts[1]"},
      {R"({"kind":"Stone"})", "kind"},
      {R"({"level":99999999999})", "level"},
  };
  for (auto& c : cases) {
    // A fresh record per row, since a failed read may have set some members already.
    Rec r;
    try {
      FromJsonInto(c.text, r);
      ADD_FAILURE() << "no failure for " << c.text;
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.text << " -> " << e.what();
    }
  }
}

TEST(SaveJson, TextWithBrokenUtf8StillWritesValidJson) {
  // The bytes FF and FE cannot occur in UTF-8; each one is written as its own replacement
  // character U+FFFD, and the valid text around them stays.
  std::string bad = "ok\xff\xfe中";
  std::string s = ToJson(bad);
  EXPECT_EQ(FromJson<std::string>(s), "ok\xEF\xBF\xBD\xEF\xBF\xBD中");
  EXPECT_EQ(ToJson(std::string("\x01")), "\"\\u0001\"");
}

TEST(SaveJson, NullsEmptyPointersAndContainers) {
  Rec r;
  r.ptr = std::make_shared<Part>();
  r.maybe = Part{};
  r.parts = {{"x", 1}};
  // Null clears a member, unlike a missing one, which is kept: the list loses its element and the
  // name its default.
  FromJsonInto(R"({"ptr":null,"maybe":null,"parts":null,"name":null})", r);
  EXPECT_FALSE(r.ptr);
  EXPECT_FALSE(r.maybe);
  EXPECT_TRUE(r.parts.empty());
  EXPECT_EQ(r.name, "");
}

// ---- stats and observable values
#include "foundation/save/JsonAdapters.h"

namespace fixture {
struct Hero {
  // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  GameScripts::PropertyControllerInt attack{0, -2147483647 - 1, 2147483647};
  GameScripts::PropertyControllerFloat speed{1.5f, 0.f, 10.f};
  GameScripts::Observerable<int> gold{0};
  template <class V>
  void Describe(V& v) {
    v.Field("attack", attack);
    v.Field("speed", speed);
    v.Field("gold", gold);
  }
};
}  // namespace fixture

TEST(SaveJson, StatsAreTheirModifierListsAndReadBackEqual) {
  using GameScripts::PropertyChangeType;
  Hero h;
  // Set before the modifiers, so each Add stores a scaled sum: 15 after the first, 21 after the
  // second.
  h.attack.ratio = 0.5f;
  h.attack.Add(PropertyChangeType::Attach, 30);
  h.attack.Add(PropertyChangeType::Equip, 12);  // stored value scaled: floor(0.5 * 42) = 21
  h.speed.Set(PropertyChangeType::Buff, 0.25f);
  h.gold = 88;
  std::string text = ToJson(h);
  EXPECT_EQ(text,
            R"({"attack":{"min":-2147483648,"max":2147483647,"ratio":0.5,"properties":[{"type":0,"value":0},)"
            R"({"type":9,"value":30},{"type":6,"value":12}],"Value":21},)"
            R"("speed":{"min":0.0,"max":10.0,"ratio":1.0,"properties":[{"type":0,"value":1.5},{"type":4,"value":0.25}],)"
            R"("Value":1.75},"gold":{"Value":88}})");
  // Loading the same file into a fresh record, and loading it again, gives the written stat.
  Hero back;
  // Read twice on purpose: the modifier list must be replaced, because appending would leave more
  // than three entries and a larger sum.
  FromJsonInto(text, back);
  FromJsonInto(text, back);
  EXPECT_EQ(ToJson(back), text);
  EXPECT_EQ(back.attack.Properties().size(), 3u);
  EXPECT_EQ(back.attack.Value(), 21);
  EXPECT_EQ(back.gold.Value(), 88);
}

TEST(SaveJson, BadStatLeavesTheStatAsItWas) {
  Hero h;
  h.attack.Add(GameScripts::PropertyChangeType::Talent, 5);
  // min is valid and comes before the broken modifier, yet it must not be applied either: a stat
  // is changed only once all of it has been read.
  EXPECT_THROW(FromJsonInto(R"({"attack":{"min":0,"properties":[{"type":"x","value":1}]}})", h), JsonError);
  EXPECT_EQ(h.attack.Value(), 5);
  EXPECT_EQ(h.attack.Properties().size(), 2u);
  EXPECT_EQ(h.attack.min, -2147483647 - 1);
}

namespace fixture {
struct Counters {
  eng::ReactiveProperty<int> gold{5};
  eng::ReactiveProperty<bool> unlocked;
  template <class V>
  void Describe(V& v) {
    v.Field("gold", gold);
    v.Field("unlocked", unlocked);
  }
};
}  // namespace fixture

TEST(SaveJson, ReactiveCellsAreValueAndHasValue) {
  auto c = std::make_shared<Counters>();
  c->gold = 12;
  std::string text = ToJson(c);
  EXPECT_EQ(text, R"({"gold":{"Value":12,"HasValue":true},"unlocked":{"Value":false,"HasValue":true}})");
  auto back = std::make_shared<Counters>();
  std::vector<int> seen;
  auto sub = back->gold.Subscribe([&](const int& v) { seen.push_back(v); });
  // HasValue is written but has no effect on reading: the value 30 is taken although the text says
  // false. The existing cell is filled in place, so the subscription made before still hears of
  // it.
  FromJsonInto(R"({"gold":{"Value":30,"HasValue":false},"unlocked":{"Value":true}})", back);
  EXPECT_EQ(back->gold.Value(), 30);
  EXPECT_TRUE(back->unlocked.Value());
  // The 5 comes from subscribing, which reports the current value at once, and the 30 from the
  // load.
  EXPECT_EQ(seen, (std::vector<int>{5, 30}));
  sub.Dispose();
}
