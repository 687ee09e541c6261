/*
 * Builds the message box's talent card and fills it on request. The registered builder puts a
 * shared talent item under a plain button and keeps references to both; later OnMessage unpacks
 * the talent id and click handler from a message and passes them to Setup.
 */
#include "camp/BoardTalentItem.h"

#include "camp/TalentUI.h"
#include "camp/TalentItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/MessageBoxServices.h"

namespace GameScripts::Game::Map {
using namespace eng::ui;

void TalentItem::Setup(const std::string& id, std::function<void()> onClick) {
  if (auto* item = talentItem.get()) item->Setup(id, false, 1);
  if (auto* b = btn.get()) {
    b->onClick.RemoveAllListeners();
    // An empty handler leaves the card without a click action, since the earlier listeners are
    // already gone.
    if (onClick) b->onClick.AddListener(std::move(onClick));
  }
}

bool TalentItem::OnMessage(const std::string& name, const std::any& arg) {
  if (name != UI::kSetupTalentCard) return false;
  // A payload of another type makes any_cast return null: the card stays as it was, but the
  // message still counts as handled.
  if (auto* setup = std::any_cast<UI::TalentCardSetup>(&arg)) Setup(setup->talentId, setup->onClick);
  return true;
}

void RegisterBoardTalentItem() {
  eng::Templates::Register(Config::GameConfig::Instance().talentItemTemplate, [](eng::GameObject* parent) {
    auto* b = CreateButton("talentCard", parent, "", {200, 236}, ButtonStyle::Plain);
    if (auto* caption = CaptionOf(b)) caption->gameObject()->SetActive(false);
    auto* item = UI::BuildTalentItem(b->gameObject());
    auto* card = b->gameObject()->AddComponent<TalentItem>();
    card->btn = eng::Ref<Button>(b);
    card->talentItem = eng::Ref<UI::TalentItem>(item->GetComponent<UI::TalentItem>());
    return b->gameObject();
  });
}

}  // namespace GameScripts::Game::Map
