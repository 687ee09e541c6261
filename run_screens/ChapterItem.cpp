/*
 * Carries a press on a chapter card through to a running new game. The press opens the name panel,
 * which passes the typed text to PlayerNameEntered; that coroutine creates the save, loads its
 * records, writes the name, adds the camp preset when the target is "MainScene", and changes scene
 * last. If loading fails or yields no leading character, the previous save becomes current again.
 * From loading onwards, the steps edit the one storage manager reached through the player root.
 */
#include "run_screens/ChapterItem.h"

#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/records/NormalItem.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/channel/ChannelBase.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneMgr.h"

namespace GameScripts::UI::Components {
using GameData::NormalItem;
using GameData::StorageDataManager;

namespace {
// Null when there is no player root, so callers test the result before using it.
StorageDataManager* Storage() {
  auto* root = GameData::PlayerRoot::Get();
  return root ? root->storageDataManager.get() : nullptr;
}
void Notice(const std::string& content, bool mask) {
  ContentInfo page;
  page.title = "提示";
  page.content = content;
  page.yesBtn = [] {};
  page.showMask = mask;
  if (auto* box = MessageBox::Current()) box->Show(page);
}
}  // namespace

void EnterPlayerNameComp::Show(std::function<void(const std::string&)> playerNameEntered, std::function<void()> onClose) {
  gameObject()->SetActive(true);
  if (auto* f = inputField.get()) {
    std::string name;
    if (auto* g = GlobalScript::Instance())
      if (g->channel && g->channel->userInfo()) name = g->channel->userInfo()->name;
    f->setText(name);
  }
  if (auto* b = btnSure.get()) {
    // Show runs on every press of a card, so the old listeners go first; otherwise one
    // confirmation would also call the callbacks of earlier openings, including those of another
    // card sharing this panel.
    b->onClick.RemoveAllListeners();
    eng::Ref<EnterPlayerNameComp> self(this);
    b->onClick.AddListener([self, playerNameEntered] {
      auto* c = self.get();
      if (!c) return;
      std::string text = c->inputField ? c->inputField->text() : "";
      if (!text.empty()) {
        if (playerNameEntered) playerNameEntered(text);
      } else {
        // The panel stays open after a refusal, so the player can type again.
        Notice("名字不能为空", true);
      }
    });
  }
  if (auto* b = btnClose.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([onClose] {
      if (onClose) onClose();
    });
  }
}

void ChapterItem::Start() {
  if (auto* b = button.get()) {
    eng::Ref<ChapterItem> self(this);
    b->onClick.AddListener([self] {
      auto* item = self.get();
      if (!item || !item->enterPlayerNameComp) return;
      eng::Ref<EnterPlayerNameComp> panel = item->enterPlayerNameComp;
      panel->Show(
          [self](const std::string& name) {
            if (auto* it = self.get()) it->PlayerNameEntered(name).Forget("chapter: new game");
          },
          [panel] {
            if (auto* p = panel.get()) p->gameObject()->SetActive(false);
          });
    });
  }
}

std::string ChapterItem::PresetLookJson() {
  auto text = eng::Assets::ReadText(Config::GameConfig::Instance().tarvinPlayerInitJson);
  return text ? *text : std::string();
}

eng::Task<void> ChapterItem::PlayerNameEntered(std::string playerName) {
  // Confirming does not hide the panel, so a second press can arrive during the load. The flag is
  // tested and set before the first suspension, leaving no gap between two presses.
  if (_busy) co_return;
  _busy = true;
  // A failed attempt frees the item again; a made game keeps it busy until the scene goes, so a
  // confirmation pressed while the target scene loads starts nothing.
  struct Reset {
    // The destructor runs on every way out of the coroutine. It goes through a Ref because the
    // item may be gone by the time the load resumes.
    eng::Ref<ChapterItem> self;
    bool made = false;
    ~Reset() {
      if (auto* c = self.get(); c && !made) c->_busy = false;
    }
  } reset{eng::Ref<ChapterItem>(this)};
  // Copied before the await, so nothing after it reads a member of an item that may have been
  // destroyed.
  std::string target = targetScene;
  auto* g = GlobalScript::Instance();
  if (!g) co_return;
  // Has to be read before TryNewGame, which makes the new folder current; the failure paths below
  // return to this name.
  std::string previous = SaveMgr::CurrentSaveName();
  std::string why;
  if (!SaveMgr::TryNewGame(&why)) {
    Notice(why.empty() ? "新游戏创建失败" : why, true);
    co_return;
  }
  g->InitCollection();
  try {
    co_await g->LoadDatas();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("chapter: the new game could not be made: ") + e.what());
    SaveMgr::ChangeCurrentSave(previous);
    co_return;  // LoadDatas has shown "提示"
  }
  auto* s = Storage();
  if (!s || !s->playerData().playerCharacterInfo) {
    SaveMgr::ChangeCurrentSave(previous);
    Notice("新游戏创建失败", true);
    co_return;
  }
  s->playerData().playerCharacterInfo->name = playerName;
  s->playerData().title = playerName;
  s->UpdatePlayer();
  if (target == "MainScene") {
    s->ChangePlayer(PresetLookJson());
    SetupTarvin();
    s->ActiveHistory("10011");
  }
  eng::Log::Info("chapter: new game \"" + playerName + "\" to " + target);
  reset.made = true;
  Managers::SceneMgr::ChangeScene(target);
}

void ChapterItem::SetupTarvin() {
  auto* s = Storage();
  if (!s) return;
  if (auto* p = s->Plot()) p->value((int)NormalItem::PlotSign::FinishedAll);
  s->AddEquip("AK-47 [Golden]", "Firearms2H", 0);
  // The assignment below replaces the whole general data, so its update callback is taken out
  // first and handed to the new object.
  auto save = s->generalData().updateFunc;
  s->generalData() = GameData::GeneralData::CreateTarvin(save);
  s->UpdateGenerateRoles();
  std::string look = PresetLookJson();
  if (auto* armys = s->armysData())
    for (auto& squad : armys->armyInfos)
      if (squad) {
        // Squads take the look as the JSON text itself, not as a file name; empty squad slots are
        // skipped.
        squad->path = look;
        squad->ArmyCount(0);
      }
  s->UpdateArmy();
  if (auto* gold = s->Gold()) gold->value(0);
  if (auto* human = s->Human()) human->value(0);
}

}  // namespace GameScripts::UI::Components
