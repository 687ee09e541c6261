/*
 * Pins down constant data that other code relies on by position or value. The dialogue tables are
 * walked line by line for speaker order and text content, with a few exact entries checked as
 * anchors. The layer constants are checked against each other, so that name, number, mask and 2D
 * filter of a layer agree.
 */
#include "foundation/GameConst.h"

#include <gtest/gtest.h>

#include "foundation/Layers.h"
#include "foundation/Scenes.h"
#include "foundation/Tags.h"
#include "foundation/tools/StringTools.h"

using namespace GameScripts;

TEST(GameConstTest, DialogueTablesAlternateAndHoldChineseText) {
  ASSERT_EQ(GameConst::GeneralTalks().size(), 28u);
  ASSERT_EQ(GameConst::DutyTalks().size(), 53u);
  for (auto* table : {&GameConst::GeneralTalks(), &GameConst::DutyTalks()}) {
    for (auto& d : *table) {
      ASSERT_GE(d.size(), 2u);
      for (size_t i = 0; i < d.size(); ++i) {
        // Speakers take turns starting with 0, so a three-line dialogue has targets 0, 1, 0.
        EXPECT_EQ(d[i].targetIndex, (int)(i % 2)) << d[0].content;
        auto& line = d[i].content;
        // Emoji tags are "[" number name "]".
        if (auto tag = Tools::StringTools::GetRegion(line, "[", "]")) {
          // Stops here on an empty tag, since front() on an empty string is undefined.
          ASSERT_FALSE(tag->empty());
          EXPECT_TRUE(tag->front() >= '0' && tag->front() <= '9') << line;
          EXPECT_GT(Tools::StringTools::GetChineseCount(*tag), 0) << line;
        } else {
          EXPECT_GT(Tools::StringTools::GetChineseCount(line), 0) << line;
        }
      }
    }
  }
  auto& first = GameConst::DutyTalks()[0];
  EXPECT_EQ(first[0].content, "给你一万两在城里带着面具裸奔一圈，你肯吗？");
  // A whole line may be just an emoji tag: a digit, then a Chinese name.
  EXPECT_EQ(first[2].content, "[1社会]");
  EXPECT_FALSE(GameConst::EmojiNames().empty());
}

TEST(GameConstTest, LayersScenesTags) {
  struct Row {
    const char* name;
    int number;
    uint32_t mask;
    ContactFilter2D filter;
  };
  for (auto& r : std::vector<Row>{{Layers::DEFAULT, 0, Layers::DEFAULT_MASK, Layers::DEFAULT_FILTER2D},
                                  {Layers::WATER, 4, Layers::WATER_MASK, Layers::WATER_FILTER2D},
                                  {Layers::HIT_BOX, 9, Layers::HIT_BOX_MASK, Layers::HIT_BOX_FILTER2D},
                                  {Layers::COLLIDER_BUTTON, 14, Layers::COLLIDER_BUTTON_MASK,
                                   Layers::COLLIDER_BUTTON_FILTER2D}}) {
    EXPECT_EQ(Layers::NameToLayer(r.name), r.number);
    // The mask is the single bit at the layer's number, so layer 4 gives 16 and layer 9 gives 512.
    EXPECT_EQ(r.mask, 1u << r.number);
    EXPECT_TRUE(r.filter.useLayerMask);
    EXPECT_FALSE(r.filter.useTriggers);
    EXPECT_TRUE(r.filter.Accepts(r.number));
    // Probes one layer outside the filter: layer 0 for most rows, and layer 1 for the default
    // layer, whose own number is 0.
    EXPECT_FALSE(r.filter.Accepts(r.number == 0 ? 1 : 0));
  }
  EXPECT_EQ(Layers::HIT_BOX_MASK, 1u << Layers::HIT_BOX_INT);
  EXPECT_STREQ(Layers::IGNORE_RAYCAST, "Ignore Raycast");
  EXPECT_STREQ(Scenes::LOADING_SCENE, "LoadingScene");
  EXPECT_STREQ(Tags::GAME_CONTROLLER, "GameController");
  EXPECT_EQ(GameConst::TalentUpgradeNeedRound[2], 4);
  EXPECT_EQ(GameConst::ShopEquipQualityWeights[2], 8);
}
