// The choice panel takes one press: a double tap, or a tap on the other option after the first,
// neither draws again nor resolves again.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "story/PlotChoice.h"

namespace {
using namespace GameScripts::Game::Plot;

// Counts log entries, not occurrences: an entry that holds the text twice adds one.
int CountLog(const std::string& needle) {
  int n = 0;
  for (auto& e : eng::Log::Recent())
    if (e.text.find(needle) != std::string::npos) ++n;
  return n;
}

TEST(PlotChoiceTest, TheFirstPressDecidesAndLocksBothOptions) {
  eng::App::InitForTests(false, 0.02f);
  eng::World::Clear();
  eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
  // Lines from earlier tests would otherwise be counted below.
  eng::Log::ClearHistory();
  auto* canvas = eng::ui::CreateCanvas("Canvas");
  auto* panel = PlotChoice::Create(canvas->gameObject());
  panel->gameObject()->SetActive(true);
  // The text is made of key>value lines; the value of 方式 becomes the button's label. Neither
  // option lists anything that adds to the success rate, so it stays at 0 % and the outcome does
  // not hang on the draw.
  auto result = panel->Setup("方式>甲\n奖励>金:200", "方式>乙");
  ASSERT_FALSE(result.IsDone());
  EXPECT_EQ(panel->optionA->btnText->text, "甲");
  EXPECT_EQ(panel->optionA->totalIncrease->text, "最终成功率: 0%");
  auto press = [](PlotChoiceItem* item) { item->optionBtn->onClick.Invoke(); };
  press(panel->optionA.get());
  ASSERT_TRUE(result.IsDone());
  EXPECT_FALSE(result.Result().has_value()) << "0 % always fails";
  // The double tap, then the tap on the other option. Three presses in all must leave a single
  // "plot choice:" entry in the log.
  press(panel->optionA.get());
  press(panel->optionB.get());
  EXPECT_TRUE(panel->optionA->locked());
  EXPECT_TRUE(panel->optionB->locked());
  EXPECT_FALSE(panel->optionB->optionBtn->interactable);
  EXPECT_EQ(CountLog("plot choice:"), 1);
  eng::World::Clear();
}

}  // namespace
