/*
 * Drives toggles, input fields and a slider through their setters and through simulated pointer
 * events, and records the callbacks to check which changes are reported and in what order. Tests
 * that use the pointer call Pass first, so the canvases are updated before any event is
 * dispatched.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using namespace eng::ui;

using UiWidgets = UiFixture;

TEST_F(UiWidgets, ToggleGroupKeepsOneOnAndReportsProgrammaticChanges) {
  GameObject* row = CreateUiObject("row", root);
  auto* g = row->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = CreateToggle("t" + std::to_string(i), row, "项", g);
    t[i]->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
  }
  t[0]->setIsOn(true);
  t[2]->setIsOn(true);
  // The toggle being replaced reports off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_FALSE(t[0]->isOn());
  // The last one on stays on without allowSwitchOff.
  t[2]->setIsOn(false);
  EXPECT_TRUE(t[2]->isOn());
  g->allowSwitchOff = true;
  t[2]->setIsOn(false);
  EXPECT_FALSE(g->AnyTogglesOn());
  t[1]->SetIsOnWithoutNotify(true);
  // The last entry is still the one from switching toggle 2 off, so the silent setter added
  // nothing.
  EXPECT_EQ(log.back(), "2-");
}

TEST_F(UiWidgets, InputFieldEditsByCodePointsWithLimitsAndFilters) {
  InputField* f = CreateInputField("input", root, "请输入");
  std::vector<std::string> changes;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->Insert("张三");
  EXPECT_EQ(f->text(), "张三");
  EXPECT_EQ(f->caretPosition(), 2);
  f->setCaretPosition(1);
  f->Insert("小");
  EXPECT_EQ(f->text(), "张小三");
  // The caret sits after the inserted character, so this removes that one and the forward delete
  // removes the one behind it.
  f->Backspace();
  f->DeleteForward();
  EXPECT_EQ(f->text(), "张");
  EXPECT_EQ(changes, (std::vector<std::string>{"张三", "张小三", "张三", "张"}));
  f->SelectAll();
  f->Insert("关羽");
  EXPECT_EQ(f->text(), "关羽");
  f->characterLimit = 3;
  f->Insert("云长");
  // Only one more code point fits under the limit of 3; the insert is cut short, not refused.
  EXPECT_EQ(f->text(), "关羽云");
  InputField* n = CreateInputField("num", root, "数量");
  n->contentType = InputField::ContentType::IntegerNumber;
  n->Insert("-1a2\n3");
  // The filter drops the letter and the newline one by one and keeps the rest.
  EXPECT_EQ(n->text(), "-123");
  EXPECT_EQ(f->AutomationLabel(), "关羽云");
  EXPECT_EQ(CreateInputField("e", root, "请输入称号")->AutomationLabel(), "请输入称号");
}

TEST_F(UiWidgets, PressFocusesAFieldAndAPressElsewhereEndsTheEdit) {
  InputField* f = CreateInputField("input", root, "请输入", {400, 80});
  std::string ended;
  // The added mark tells a callback with empty text from no callback at all.
  f->onEndEdit.AddListener([&](const std::string& s) { ended = s + "!"; });
  Pass();
  Click(ToScreen({0, 0}));
  EXPECT_TRUE(f->isFocused());
  f->Insert("甲");
  // The field reaches only 200 units to each side of the centre, so this press lands outside it.
  Click(ToScreen({800, 400}));
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "甲!");
}

TEST_F(UiWidgets, SliderFollowsThePointerAndClamps) {
  Slider* s = CreateSlider("slider", root, {600, 60}, 0, 10, 5);
  s->wholeNumbers = true;
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Pass();
  // The handle moves between x = -270 and +270 (half the height inset at each end).
  Vec2 left = ToScreen({-270, 0}), right = ToScreen({270, 0});
  Move(left);
  Down(left);
  EXPECT_EQ(s->value(), 0);
  // 0.3 of the 540-unit travel on a range of 0 to 10 gives 3.
  Move(ToScreen({-270 + 540 * 0.3f, 0}));
  // Far past the end of the track, yet the drag still follows and clamps to 10.
  Move(ToScreen({1000, 0}));
  Up(right);
  // The release adds no entry, because the value is already 10.
  EXPECT_EQ(values, (std::vector<float>{0, 3, 10}));
  s->setValue(42);
  EXPECT_EQ(s->value(), 10);
}
