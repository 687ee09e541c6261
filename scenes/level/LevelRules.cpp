/*
 * Works out where soldiers stand at the start of a level battle, how many a squad keeps
 * afterwards, and which step of the princess quest moves on.
 */
#include "scenes/level/LevelRules.h"

#include <algorithm>

namespace GameScripts::Game::LevelRules {

std::vector<eng::Vec2> FormationRows(eng::Vec2 p, float gap) { return {{p.x, p.y + gap}, p, {p.x, p.y - gap}}; }

eng::Vec2 WaveDropPosition(int i, const std::vector<eng::Vec2>& rows, int camp, float gap) {
  // Fewer than three rows wrap around, and none at all leaves the origin as the anchor.
  eng::Vec2 a = rows.empty() ? eng::Vec2{} : rows[(size_t)(i % 3) % rows.size()];
  int c = i / 9, r = (i / 3) % 3;
  float dx = (float)c * OffsetWidth + InitOffsetWidth;
  float h = OffsetHeight * gap / kRowGap;
  float y = a.y + (float)r * h - h;
  return camp == 0 ? eng::Vec2{a.x + dx, y} : eng::Vec2{a.x - dx, y};
}

int SquadAfterBattle(int armyCount, int generated, int remain, int maxTrainLevel) {
  // 20 soldiers with 12 sent and 5 alive give 13, if the limit allows that many.
  return std::clamp(armyCount - generated + remain, 0, maxTrainLevel);
}

const std::array<PrincessStep, 3>& PrincessChain() {
  static const std::array<PrincessStep, 3> chain = {{
      {"解救公主3", -1,
       "解救公主3。你终于全歼敌军解救出了公主，她虽然有点憔悴但看到你的到来顿时重振了精神。通过公主你了解到目前中原"
       "仍有一支精锐部队忠于朝廷，如能携手抗敌仍有机会。"},
      {"解救公主2", 3,
       "完成任务：解救公主2。这一仗打得漂亮，可营帐翻了个底朝天也没见着公主。好在抓来的俘虏嘴不严，哆哆嗦嗦供出了"
       "押送公主那伙人的去向，下回定能把她救出来。"},
      {"解救公主1", 6,
       "完成任务：解救公主1。新募的兵马旗开得胜，只是打下来一看，不过是一支运粮的辎重队，粮车里连根公主的头发都没有。"
       "公主早被另一路敌军掳走了，寻人之事还得继续。"},
  }};
  return chain;
}

std::optional<int> RunPrincessChain(const std::function<bool(const std::string&)>& progress) {
  const auto& chain = PrincessChain();
  // Stops at the first success, so one call advances at most one task; an empty callback gives
  // none.
  for (size_t i = 0; i < chain.size(); ++i)
    if (progress && progress(chain[i].taskId)) return (int)i;
  return std::nullopt;
}

const char* const kTutorialLostLine =
    "就凭你这点兵马，还不足以让本将军心服。回去好生操练，随时可以再来挑战，什么时候打得赢我，什么时候再谈。";

}  // namespace GameScripts::Game::LevelRules
