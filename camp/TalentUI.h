// TalentUI: the camp window of the talent book. The talent table's rows are grouped into tabs by
// their `name` (groups in order of first appearance, ids in row order); a tab shows its talents in
// the item slots (ten), the rest of the slots hidden. The template's item "talentItem" is also
// what the other screens show a talent with (see TalentItem.h).
#pragma once
#include <string>
#include <vector>

#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Toggle;
}

namespace GameScripts::UI {

class TalentItem;

class TalentUI : public UIWindow {
 public:
  std::vector<eng::Ref<TalentItem>> talentItems;
  std::vector<eng::Ref<eng::ui::Toggle>> typeToggles;
  std::vector<std::vector<std::string>> talentTypeIds;
  std::vector<std::string> currentTabIds;

  // The tabs' ids: the table's rows grouped by name, in order of first appearance.
  static std::vector<std::pair<std::string, std::vector<std::string>>> GroupTalents();

  void OnInit(const UIArgs& args) override;
  void RefreshCurrentTab();
};

// Registers "TalentUI" and the item template "talentItem".
void RegisterTalentUI();
// Builds one talent item (icon, name, level, tooltip) under `parent`.
eng::GameObject* BuildTalentItem(eng::GameObject* parent);

}  // namespace GameScripts::UI
