// TrendUI: the world trends. Every opening fills the trend entries with distinct trend rows drawn at
// random (entries beyond the number of rows are hidden), and the diplomacy notice with a random
// diplomacy row between two different camps drawn from the other camps (hidden when fewer than
// two camps exist).
#pragma once
#include <vector>

#include "foundation/ui/UIBase.h"

namespace GameScripts::UI {

class TrendItem;
class DiplomacyComp;

class TrendUI : public UIWindow {
 public:
  std::vector<eng::Ref<TrendItem>> items;
  eng::Ref<DiplomacyComp> diplomacy;
  void OnEnter(const UIArgs& args) override;
};

void RegisterTrendUI();

}  // namespace GameScripts::UI
