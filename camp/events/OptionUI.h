// OptionUI: one random event of the strategy board, opened with no argument (the event at the head
// of the queue) or with [random-event id]. The option decides: yes rolls its chance (success or
// failure, applied to a random general, the sums growing with the rounds played), no makes some
// soldiers desert. The close button shows once the result is up.
//
// The queue: a refused event stays at the head; a success removes it; a failure puts the index it
// removed back at a random place — only an index that was removed, and only when the queue does
// not hold it already (a removal that emptied the queue refills it with every event).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
}

namespace GameScripts::UI::Components {
class GeneralCharacterInfo;
}

namespace GameScripts::UI {

class OptionItem;
class AlterGameObject;

class OptionUI : public UIWindow {
 public:
  eng::Ref<eng::ui::Text> textName, textAttr, textDesc;
  eng::Ref<OptionItem> optionItemItem;
  eng::Ref<eng::ui::Text> textResultTitle, textResultContent, textResultAffect;
  eng::Ref<AlterGameObject> alterOptionState;
  std::string chooseYesAudio = "奖励_叮", chooseNoAudio = "退弹";

  void OnEnter(const UIArgs& args) override;
  // The event id shown now (tests).
  const std::string& eventId() const { return eventId_; }

 private:
  eng::Task<void> Run(std::string id, int serial);
  void ShowResult();
  void Refused();
  void Failed();
  void Apply(const std::string& title, const std::string& content, const std::string& effects, double ratio,
             const std::shared_ptr<Components::GeneralCharacterInfo>& general);
  std::string eventId_;
  int serial_ = 0;
};

void RegisterOptionUI();

}  // namespace GameScripts::UI
