// DataNotices: how the data layer tells the player things and plays its sounds.
//
// The rules of the saved game (task rewards, bond notices, sales) describe a message page and hand
// it over here; the scene's message box installs itself as the sink when it exists, and tests
// install a recorder. A page describes what the box shows and what happens when it closes.
//
// Without a sink (a headless tool, a test that does not care) the page is written to the log and
// closed at once as if confirmed, so a flow waiting on it (the board's turn) still goes on.
// Sounds go to the root object's sound manager unless a sink is installed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RewardLedger.h"

namespace GameScripts::GameData {

class EquipItem;

struct NoticePage {
  enum class CloseType : int { Yes = 0, No = 1, Time = 2 };
  std::string title;
  std::string content;
  std::vector<std::shared_ptr<EquipItem>> equipItems;  // empty: no equipment list
  bool showMask = false;
  float autoCloseTime = 0;          // seconds; 0 never closes by itself
  std::function<void()> yesBtn;     // null hides the confirm button
  std::function<void(CloseType)> onClosed;
  std::vector<Reward> rewards;  // what the page grants (booked as shown when it shows)

  // Closes the page as the box would: the confirm action first when confirmed, then onClosed.
  void Close(CloseType how) const;
};

class DataNotices {
 public:
  using PageSink = std::function<void(const NoticePage&)>;
  using AudioSink = std::function<void(const std::string& name, float volume)>;

  static void SetPageSink(PageSink sink);
  static void SetAudioSink(AudioSink sink);
  static void Show(const NoticePage& page);
  // A sound effect by its name, played without the per-clip limit.
  static void PlayAudio(const std::string& name, float volume);
};

}  // namespace GameScripts::GameData
