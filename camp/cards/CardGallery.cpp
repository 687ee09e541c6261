// Developer scene "cardgallery": a new game in the camp chapter's preset start, with the role cards
// laid out side by side (two squads, the leading character, both preset generals and the generals
// board), so the cards can be looked at and tried without the camp screens.
#include "battle/unit/Role.h"
#include "camp/cards/CardGallery.h"
#include "camp/cards/RoleHolder.h"
#include "camp/cards/Stage.h"
#include "data/managers/GameData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "run_screens/ChapterItem.h"

namespace GameScripts::UI::Cards {
using namespace eng::ui;

namespace {
// Start launches Setup as a coroutine, which waits for the global start-up, creates a new game and
// then lays the cards out under content from left to right. Build assigns content when it creates
// the scene.
class CardGalleryScene : public Scene::SceneBase {
 public:
  eng::Ref<eng::GameObject> content;
  void Start() override { Setup().Forget("card gallery"); }

  // A missing global script, storage or content object ends the set-up early, leaving the scene
  // without cards but with its quit button.
  eng::Task<void> Setup() {
    auto* g = GlobalScript::Instance();
    if (!g) co_return;
    while (!g->Initialed() && !g->startup.IsDone()) co_await eng::NextFrame();
    SaveMgr::NewGame();
    g->InitCollection();
    co_await g->LoadDatas();
    // The storage is looked up only after LoadDatas has finished; the steps below write into its
    // records, so they depend on this order.
    auto* storage = g->playerGameData ? g->playerGameData->storageDataManager.get() : nullptr;
    if (!storage) co_return;
    Components::ChapterItem::SetupTarvin();
    if (auto* gold = storage->Gold()) gold->value(800);
    if (auto* human = storage->Human()) human->value(40);
    auto* root = content.get();
    if (!root) co_return;
    // x is the left edge of the next card. place puts the card's position at x + w / 2 and then
    // moves x on by the width plus a gap of 20: the first squad, 260 wide, lands at -630 and x
    // becomes -480.
    float x = -760;
    auto place = [&](eng::GameObject* go, float w, float y) {
      RT(go)->SetAnchoredPosition({x + w / 2, y});
      x += w + 20;
    };
    auto& squads = storage->armysData()->armyInfos;
    for (size_t i = 0; i < 2 && i < squads.size(); ++i) {
      // Gives the squads different sizes, 12 and 17 soldiers, and a storage with fewer than two
      // squads simply yields fewer cards.
      squads[i]->ArmyCount(12 + 5 * (int)i);
      auto* go = eng::Templates::Instantiate(kArmyHolderTemplate, root);
      auto* card = go->GetComponent<ArmyHolder>();
      // The first card has the total switched on in its size label and the second has it off, so
      // both forms of the label can be compared.
      card->displayTotalTrainCount = i == 0;
      card->Setup(squads[i], FaceDirection::Right, 0);
      card->ReOrderLook();
      place(go, 260, 180);
    }
    storage->playerData().playerCharacterInfo->name = "赵大胆";
    auto* pgo = eng::Templates::Instantiate(kPlayerHolderTemplate, root);
    auto* player = pgo->GetComponent<PlayerHolder>();
    player->Setup(storage->playerData().playerCharacterInfo, FaceDirection::Right, 0);
    player->ReOrderLook();
    // The builder leaves this button hidden, so the gallery has to turn it on to show it.
    if (auto* b = player->interactiveButton.get()) b->gameObject()->SetActive(true);
    place(pgo, 280, 110);
    for (auto& general : storage->generalData().generalCharacterInfos) {
      // featureDatas is optional: it is created when unset, and one sample feature is added when
      // the list is empty, so that each general has something to show in the feature row. Features
      // already present are kept. The change goes into the new game's own record, not a copy.
      if (!general->featureDatas) general->featureDatas.emplace();
      if (general->featureDatas->empty()) general->featureDatas->push_back({"勇猛", 0});
      auto* go = eng::Templates::Instantiate(kGeneralHolderTemplate, root);
      auto* card = go->GetComponent<GeneralHolder>();
      card->Setup(general, FaceDirection::Right, 0);
      card->ReOrderLook();
      if (auto* b = card->btnTrain.get()) b->gameObject()->SetActive(true);
      if (auto* b = card->interactiveButton.get()) b->gameObject()->SetActive(true);
      place(go, 280, 40);
    }
    eng::Log::Info("cardgallery: cards ready");
  }
};

void Build() {
  auto f = Widgets::BuildSceneFrame("CardGallery", eng::Color::Rgb(0x2a, 0x22, 0x1a));
  auto* scene = f.sceneObject->AddComponent<CardGalleryScene>();
  scene->sceneName = "cardgallery";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  scene->content = eng::Ref<eng::GameObject>(f.content);
  auto* quit = CreateButton("btnQuit", f.content, "返回", {180, 70});
  Place(quit, Anchor::TopLeft, {100, -40});
  quit->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("cardgallery quit"); });
}
}  // namespace

void RegisterCardGallery() { eng::SceneManager::Register("cardgallery", Build); }

}  // namespace GameScripts::UI::Cards
