// ScreenServices: what the round screen and the camp's management screens take from the running
// game, in one place so tests can stand in for it:
//   Storage(), Talents()   the player's loaded records (null while no game is loaded)
//   ShowPage(page)         the current scene's message box (a rising tip when there is none)
//   ShowGoldAdd(amount)    the box's gold gain page
//   PlaySound(name, vol)   a sound effect with the concurrency limit (a missing one is a log line)
//   LoadUI(name, args)     opens a screen of the current scene by name
//   Picture(path)          a picture a table row names, by its data-folder path: the file itself,
//                          else the SVG of the same name beside it, else the game sprite of the
//                          file's name; null when none exists (the widget then keeps its sprite)
//   TalentValue(id)        the value of an owned talent at its level (nullopt when not owned)
// A test sets the hooks (pageSink, soundSink, uiSink, goldSink) and clears them after.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture.h"
#include "foundation/messagebox/ContentInfo.h"
#include "foundation/ui/UIBase.h"

namespace GameScripts::GameData {
class StorageDataManager;
class TalentDataManager;
}  // namespace GameScripts::GameData

namespace GameScripts::UI {

struct ScreenServices {
  static GameData::StorageDataManager* Storage();
  static GameData::TalentDataManager* Talents();
  static void ShowPage(const ContentInfo& page);
  static void ShowGoldAdd(int amount);
  static void PlaySound(const std::string& name, float volume = 0.5f);
  static UIBase* LoadUI(const std::string& name, const UIArgs& args = EmptyArgs());
  static std::shared_ptr<eng::Sprite> Picture(const std::string& path);
  static std::optional<int> TalentValue(const std::string& id);

  static inline std::function<void(const ContentInfo&)> pageSink;
  static inline std::function<void(const std::string&, float)> soundSink;
  static inline std::function<void(const std::string&, const UIArgs&)> uiSink;
  static inline std::function<void(int)> goldSink;
  static void ClearSinks() {
    pageSink = nullptr;
    soundSink = nullptr;
    uiSink = nullptr;
    goldSink = nullptr;
  }
};

}  // namespace GameScripts::UI
