// The plot choice: two options side by side, each described by an option text.
//
// Option text: lines "key>value" ("\n" between lines; a further ">" cuts the value):
//   "方式"      the button's caption
//   "奖励"      rewards on success, "金:200|人:50" (":" or "："); shown as "奖励: " + the value
//   "人物加成"  "<attribute word>:<percent>": each of the player's characters of that attribute
//              (the leading character, then the generals in roster order) adds the percent and
//              stands as a figure in its own look (a general by the table row of his `path`)
//   "天赋加成"  "<talent ID>:<p1|p2|p3>": the owned talent adds the percent of its level (level 0
//              or a level beyond the list adds nothing; a talent the player lacks is not added)
// Unknown keys are ignored; repeated keys act again. The total shows as "最终成功率: {0}%" and as
// the bar (not clamped). A press draws once: success when a number 0 … 99 is below the total; on
// success the rewards are granted at once and the result is their summary ("金 +200", one line
// each, "\n" between; empty when nothing is granted), on failure nothing ("no result").
//
// One press decides: the first press locks both options of the panel, so a double tap can neither
// draw twice nor grant the rewards twice.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "data/records/NormalItem.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace GameScripts::UI {
class Progress;
}

namespace GameScripts::Game::Plot {

using ChoiceResult = std::optional<std::string>;

// A talent badge: the talent's name and "天赋加成+{0}%".
class TalentChoiceItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> talentItem, text;
  void Setup(const std::string& id, int percent);
};

class PlotChoiceItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> btnText, reward, textCharacterIncrease, totalIncrease;
  eng::Ref<eng::ui::Button> optionBtn;
  eng::Ref<eng::GameObject> talentRoot, characterRoot;
  eng::Ref<UI::Progress> progress;
  struct Reward {
    GameData::NormalItem::Type type;
    std::string key;
    int amount = 0;
  };
  std::vector<Reward> itemAdds;
  int succPercent = 0;
  // Told the result once the option has resolved (the panel locks both options with it).
  std::function<void(const ChoiceResult&)> onResolved;

  // Binds the option button's press (once, by the panel's builder).
  void BindButton();
  eng::Task<ChoiceResult> Setup(std::string content);
  void OnClick();
  // Takes no further press (the panel's other option was pressed).
  void Lock();
  bool locked() const { return _locked; }

  void SetupBtn(const std::string& value);
  void SetupReward(const std::string& value);
  void CharacterIncrease(const std::string& value);
  void TalentIncrease(const std::string& value);
  static GameData::NormalItem::Type RewardType(const std::string& key, bool& known);
  static int GetTypeByStr(const std::string& word);

 private:
  void Resolve(const ChoiceResult& r);
  std::shared_ptr<eng::CompletionSource<ChoiceResult>> _task;
  bool _locked = false;
};

class PlotChoice : public eng::Component {
 public:
  eng::Ref<PlotChoiceItem> optionA, optionB;
  eng::Task<ChoiceResult> Setup(std::string optionAContent, std::string optionBContent);

  // Builds the panel (hidden) under a screen canvas.
  static PlotChoice* Create(eng::GameObject* parent);
};

}  // namespace GameScripts::Game::Plot
