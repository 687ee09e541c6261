// ContentInfo: one page of the message box. A value: the box queues a copy, so a caller may reuse
// its record at once. A default-made record is a valid (empty) page.
//   title          shown unchanged, also when empty
//   content        body text; empty hides the body area
//   iconStyle      None (no icon), Gold, Human
//   equipItems     equipment cards (stored stacks, each shown at its displayLevel); unset = no list
//   talentItems    talent cards by table id; unset = no list
//   generalItems   carried with the page, not shown
//   talentSelect   the talent cards are a choice (the first click counts)
//   yesBtn, noBtn  a set action shows its button; pressing runs it, tells onClosed, closes the page
//   yesBtnContent / noBtnContent  captions; empty shows "确定" / "取消"
//   showMask       dims the screen behind the box
//   autoCloseTime  seconds of game time after which the page closes itself (0: never)
//   style          background: Normal, History (the chronicle look)
//   onClosed       told how the page closed: Yes, No or Time
//   rewards        what the page grants, booked in the reward ledger as shown when the page shows
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RewardLedger.h"

namespace GameScripts::GameData {
class EquipItem;
}

namespace GameScripts::UI {

struct ContentInfo {
  enum class IconStyle : int32_t { None = 0, Gold = 1, Human = 2 };
  enum class Style : int32_t { Normal = 0, History = 1 };
  enum class CloseType : int32_t { Yes = 0, No = 1, Time = 2 };

  std::string title;
  std::string content;
  IconStyle iconStyle = IconStyle::None;
  std::optional<std::vector<std::shared_ptr<GameData::EquipItem>>> equipItems;
  std::optional<std::vector<std::string>> talentItems;
  std::optional<std::vector<std::string>> generalItems;
  bool talentSelect = false;
  std::function<void()> yesBtn;
  std::function<void()> noBtn;
  std::string yesBtnContent;
  std::string noBtnContent;
  bool showMask = false;
  float autoCloseTime = 0;
  Style style = Style::Normal;
  std::function<void(CloseType)> onClosed;
  std::vector<Reward> rewards;
};

}  // namespace GameScripts::UI
