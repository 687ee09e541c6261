// GameConst: fixed limits, weights, text separators, quality names, boss taunts and the two camp
// dialogue tables. Unlike the tuning constants of the data layer these never change at run time.
//
// A dialogue is a list of lines in speaking order, alternating between talker 0 and talker 1 and
// starting with 0. A line may be, or contain, an emoji tag "[" + number + name + "]" (e.g.
// "[16谢谢]"), shown as the picture of that name instead of a speech bubble.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace GameScripts {

class GameConst {
 public:
  struct TalkContent {
    std::string content;
    int targetIndex = 0;  // which of the two talkers says it (0 or 1)
  };
  using Dialogue = std::vector<TalkContent>;

  static constexpr const char* appName = "Drovn";
  static constexpr eng::Vec3 skeletalCharacterDieRotate{0, 0, 90};
  static constexpr eng::Vec3 skeletalCharacterIdleRotate{0, 0, 0};
  static constexpr float dashLimitTime = 6.0f;
  static constexpr std::array<std::array<const char*, 2>, 3> bossTaunts{{
      {"你瞅啥？", "瞅你咋地！"},
      {"杀杀杀", "都得死"},
      {"为阻止主角升级我必须杀了你！", "那你倒是去杀主角啊捅我干嘛？"},
  }};
  static constexpr int teamCount = 2;
  static constexpr float armyGap = 7.0f;
  static constexpr float CornerGap = 4.0f;
  static constexpr int armyViewCount = 3;
  static constexpr int trainCountPerRound = 2;
  static constexpr int limitGeneralTrainCountPerRound = 3;
  static constexpr int shopItemCount = 4;
  static constexpr std::array<int, 4> ShopEquipQualityWeights{0, 0, 8, 2};
  static constexpr std::array<int, 4> ShopEquipLevelWeights{0, 6, 3, 1};
  static constexpr int roundItemCount = 4;
  static constexpr std::array<int, 3> TalentUpgradeNeedRound{2, 3, 4};
  static constexpr std::array<const char*, 4> GeneralQualityStr{"普通", "名将", "史诗", "神话"};
  // Separators. ItemSplitSign holds two characters; either one splits (the second is the
  // full-width colon, three bytes in UTF-8, so split with StringTools::Split, not by bytes).
  static constexpr std::array<std::string_view, 1> ArraySplitSign{"|"};
  static constexpr std::array<std::string_view, 2> ItemSplitSign{":", "："};
  static constexpr std::array<std::string_view, 1> LineSplitSign{"\n"};
  static constexpr std::array<std::string_view, 1> VarSplitSign{">"};
  static constexpr int GeneralLimitCount = 4;
  static constexpr int obstacleGroundIndex = 2;
  static constexpr int LongPressTimeMs = 300;
  static constexpr std::array<const char*, 4> SpecialNumbers{"〇", "Ⅰ", "Ⅱ", "Ⅲ"};

  // 28 dialogues among the generals in the camp.
  static const std::vector<Dialogue>& GeneralTalks();
  // 53 dialogues between the two generals on duty.
  static const std::vector<Dialogue>& DutyTalks();
  // Every emoji name the dialogues use (the pictures "图标/表情包/<name>.png" must exist).
  static std::vector<std::string> EmojiNames();
};

}  // namespace GameScripts
