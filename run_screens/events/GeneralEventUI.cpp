/*
 * Plays a settlement's general events as a row of cards and then leads on to the summary or the
 * camp. OnEnter takes the record from the arguments and starts Play, a coroutine that shows one
 * card at a time, applies its event to the record in _data and shows the close button at the end.
 * OnExit passes that same record on. The two sides share _entry: every entry and exit changes it,
 * and Play compares it after each wait, so a sequence from an earlier opening stops instead of
 * writing into the current one.
 */
#include "run_screens/events/GeneralEventUI.h"

#include <any>

#include "data/managers/GameData.h"
#include "data/managers/GeneralData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/tools/TimeTools.h"
#include "foundation/ui/UIManager.h"
#include "run_screens/events/GeneralEventAffects.h"
#include "run_screens/widgets/FrontLooks.h"
#include "run_screens/widgets/GeneralEventItem.h"

namespace GameScripts::UI {
using namespace eng::ui;
using Managers::SceneMgr;

namespace {
GameData::StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}

constexpr const char* kHintPlaying = "本回合营中诸将的趣事";
constexpr const char* kHintDone = "诸将的趣事说完了，关闭本页查看回合总结";

// The close button shows once the cards are played; the hint over the cards says so.
void ShowClose(UIWindow* w, bool shown) {
  if (auto* b = w->btnClose.get()) b->gameObject()->SetActive(shown);
  // The path has to match the object names used when the window is built; if the hint is not
  // found, only the button changes.
  if (auto* hint = w->gameObject()->FindChild("bg/body/textHint"))
    if (auto* t = hint->GetComponent<Text>()) t->text = shown ? kHintDone : kHintPlaying;
}
}  // namespace

void GeneralEventUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  // Has to run before Play, because the events add to these fields; without it the effects of the
  // last settlement would pile up.
  GeneralEventAffects::ResetEventAffects();
  if (!args.empty())
    if (auto* d = std::any_cast<LiquidateData>(&args[0])) _data = *d;
  ShowClose(this, false);
  if (auto* r = root.get()) Tools::ObjectTools::RemoveAllChildren(r->transform(), true);
  // Not awaited, so the window does not wait for the cards to finish.
  Play().Forget("GeneralEventUI");
}

eng::Task<void> GeneralEventUI::Play() {
  eng::Ref<GeneralEventUI> self(this);
  // This run's own number; a later OnEnter or OnExit moves _entry past it, which turns alive()
  // false here.
  int entry = ++_entry;
  _playing = true;
  // Tests the reference first, since the window may be gone after a wait and _entry could then not
  // be read.
  auto alive = [&] { return self.get() && self->_entry == entry; };
  auto* s = Storage();
  std::vector<std::shared_ptr<GeneralCharacterInfo>> roster;
  std::shared_ptr<LeaderCharactereInfo> player;
  if (s) {
    // A copy of the list of shared pointers, so the generals stay alive and their positions fixed
    // across the waits, even if the storage's list changes.
    roster = s->generalData().generalCharacterInfos;
    player = s->playerData().playerCharacterInfo;
  }
  auto events = GeneralEventAffects::DrawEvents((int)roster.size());
  for (size_t k = 0; k < events.size() && alive(); ++k) {
    const auto* row = events[k];
    // In range because DrawEvents returns no more rows than the roster size it was given.
    auto general = roster[k];
    if (!row || !general) continue;
    try {
      bool mainRole = row->isMainRole == 1 && player;
      auto* card = GeneralEventItem::Create(root.get(), "card" + std::to_string(k), mainRole);
      // Only the face on the card changes for a main-role event; the effects below still go to the
      // paired general.
      std::shared_ptr<LeaderCharactereInfo> shown = mainRole ? player : general;
      co_await card->Setup(row->ID, shown);
      // Checked before the effects, so a window closed during the card's line changes neither the
      // general nor the record.
      if (!alive()) co_return;
      GeneralEventAffects::Apply(row->ID, row->affectValue, *general, _data);
      eng::Log::Info("general event " + row->ID + " " + row->name + " -> " + general->name);
    } catch (const std::exception& e) {
      // Caught inside the loop, so a failing card costs only its own event and the next one still
      // plays.
      eng::Log::Error(std::string("武将事件出错: ") + e.what());
    }
  }
  if (!alive()) co_return;
  // Runs after the loop because the shares include the event gold and people. Its own try block
  // lets the close button appear even when this step fails.
  try {
    GeneralEventAffects::ApplyHalos(_data);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("光环结算出错: ") + e.what());
  }
  co_await Tools::TimeTools::Wait(kCloseDelayMs);
  if (!alive()) co_return;
  _playing = false;
  ShowClose(this, true);
  eng::Log::Info("general events done: gold " + std::to_string(_data.eventGold) + "+" +
                 std::to_string(_data.haloGold) + ", human " + std::to_string(_data.eventHuman) + "+" +
                 std::to_string(_data.haloHuman));
}

void GeneralEventUI::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  ++_entry;  // a sequence still running stops here
  _playing = false;
  // When the scene is already changing, neither the summary nor another switch to the camp may be
  // started on top of it.
  if (SceneMgr::Switching()) return;
  if (GeneralEventAffects::NothingToSettle(_data)) {
    SceneMgr::ToMainScene().Forget("settlement to the camp");
    return;
  }
  auto* scene = SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  // The summary gets its own LiquidateData object, since std::any stores a copy. Without a scene
  // or UI manager to load it, the camp is the way out.
  if (ui) ui->LoadUI("GeneralEventSummaryUI", {std::any(_data)});
  else SceneMgr::ToMainScene().Forget("settlement to the camp");
}

void RegisterGeneralEventUI() {
  // Stores a builder under the window's name; the objects are made when it is called.
  Config::GameConfig::Instance().RegisterUI("GeneralEventUI", [](eng::GameObject* parent) -> eng::GameObject* {
    auto w = CreateWindow("GeneralEventUI", parent, "武将事件", {1520, 900});
    auto* ui = w.root->AddComponent<GeneralEventUI>();
    w.root->AddComponent<FrontLooks>();
    ui->btnClose = eng::Ref<Button>(w.btnClose);
    // ShowClose finds this text by the name "textHint", so the two have to change together.
    auto* hint = CreateText("textHint", w.body, kHintPlaying, Skin::SmallSize, Skin::InkSoft,
                            eng::TextAlign::MiddleCenter, {900, 36});
    Place(hint, Anchor::Top, {0, -8});
    auto* row = CreateUiObject("root", w.body, {1440, 710});
    Place(row, Anchor::Top, {0, -56});
    AddHorizontalLayout(row, 24, {}, eng::TextAlign::MiddleCenter);
    // Play adds the cards under this row, and OnEnter empties it before a new sequence.
    ui->root = row->ref();
    return w.root;
  });
}

}  // namespace GameScripts::UI
