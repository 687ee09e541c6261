// CampController: one side's reinforcement desk. It hands each army squad to one reinforcement
// generator, watches the side's army flag and opens a reinforcement window when the flag is full.
//
// Flag full: armyCanGenerateCount = ConstData.armyCanGenerateCount (9); when the window can open
// (count not 0 and some generator not exhausted) the generators are shown and camp 0 gets the tip
// "军旗已经填满，请用F1-F3来刷新兵力！"; otherwise the flag is refilled at once. The count text is
// "剩余次数：{0}". Each single drop spends 1. A key release of a generator (the first in array
// order with a released key) drops up to six soldiers at the spawn offsets (1.8, -1.7), (1.8, 0),
// (-0.3, -1.7), (-0.3, 0), (-2.4, -1.7), (-2.4, 0), stopping at the first refusal, and then sets
// the count to 0. Generate(offset) reshuffles _randomArr in place and takes the first accepting
// generator in the new order.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Observerable.h"

namespace eng::ui {
class Text;
}
namespace GameScripts::UI {
class ProgressBar;
}
namespace GameScripts::UI::Components {
class ArmyCharacterInfo;
}

namespace GameScripts::Game {

class RoleGeneratorBase;

class CampController : public eng::Component {
 public:
  int camp = 0;
  eng::Ref<eng::GameObject> rootNode;
  std::vector<eng::Ref<RoleGeneratorBase>> roleGenerators;
  eng::Ref<UI::ProgressBar> progressArmyFlag;
  eng::Ref<eng::GameObject> roleGeneratorRoot;
  eng::Ref<eng::ui::Text> textRemainGenerateaCount;
  Observerable<int> armyCanGenerateCount{0};
  std::vector<eng::Vec2> GeneratePositions;
  std::vector<int> _randomArr{0, 1, 2};

  // The spawn offsets of a key call, in order.
  static eng::Vec2 KeyCallOffset(int j);

  // Binds generator i to army record i and stores the spawn positions. Bonds reach the units
  // through their records, not through this desk.
  void Setup(const std::vector<UI::Components::ArmyCharacterInfo*>& armyCharacterInfos,
             const std::vector<eng::Vec2>& generatePositions);
  bool CanGenerate() const { return armyCanGenerateCount.Value() > 0; }
  int RoleCount() const;
  bool Generate(int index, eng::Vec2 offset);
  bool Generate(eng::Vec2 offset);
  int Face() const { return camp == 1 ? -1 : 1; }

  void OnArmyFlagFinished();
  void OnArmyCanGenerateCountChanged(int now, int old);
  void OnDroped();
  bool CheckAndSetGenerators(int value);
  // The per-frame key check; answers how many soldiers it dropped (-1 when no key was released).
  int CheckKeys();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int _flagListener = 0;
  std::vector<int> _dropListeners;
};

}  // namespace GameScripts::Game
