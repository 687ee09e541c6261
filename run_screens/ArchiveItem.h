// ArchiveItem: one row of the archive window, the preview of one save folder.
//
// Setup(title, dirName, timestamp, onClick) fills it from the folder: "档案" + title, the time, the
// current-save sign (only on the folder the game writes to now), the leading character's name and
// portrait, the generals on duty (`upskels`) and the others (`downskels`), the squads (`armies`)
// and the gold and recruit counts ("{0:n0}"). A record the folder lacks shows its new-game
// default; so does a record that cannot be read (another folder is outside input: one bad file must
// not break the list). The records are only read, never written. More generals or squads than the
// row has views show what fits.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/async/Task.h"

namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace GameScripts::UI::Components {

class ArchiveItem : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> textName, playerName, textTimestamp, gold, human;
  eng::Ref<eng::ui::Button> btn;
  eng::Ref<eng::GameObject> currentSign;
  // Portrait slots: each holds a frame with a "Text" child (the figure's initial) and a "label".
  eng::Ref<eng::GameObject> player;
  std::vector<eng::Ref<eng::GameObject>> upskels, downskels, armies;

  eng::Task<void> Setup(std::string title, std::string dirName, std::string timestamp, std::function<void()> onClick);

  // What Setup read (tests): whether every record read cleanly.
  bool readFailed() const { return _readFailed; }

  // Builds the row template under `parent` (the archive window's entry template).
  static ArchiveItem* Create(eng::GameObject* parent);

 private:
  bool _readFailed = false;
};

// "{0:n0}": the number with its thousands grouped by commas.
std::string GroupThousands(long long n);
// Shows one figure in a portrait slot (empty name: the slot is hidden).
void ShowPortrait(const eng::Ref<eng::GameObject>& slot, const std::string& name);
// The same with the figure's look (a look JSON, or the character-table id of a skeletal figure).
void ShowPortrait(const eng::Ref<eng::GameObject>& slot, const std::string& name, const std::string& path, bool skeletal);

}  // namespace GameScripts::UI::Components
