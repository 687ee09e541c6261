/*
 * Drops coins for the adventure and banks them when the player touches them. DropAdventureCoin
 * takes a coin from the seam or, failing that, builds the plain template, then treats both alike:
 * count hidden, trigger off, an AdventureCoin added. The item's onComplete switches the trigger
 * on, a player collider entering it leads to Collect, and the banked flag keeps the amount from
 * being added twice. RegisterAdventureCoin has to run before a plain coin can be made.
 */
#include "scenes/adventure/AdventureCoins.h"

#include "battle/pickup/Treasure.h"
#include "battle/scene/GameController.h"
#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/RewardGrant.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/GlobalScript.h"
#include "foundation/RewardLedger.h"
#include "foundation/Tags.h"
#include "foundation/sound/SoundManager.h"

namespace GameScripts::Scene::Adventure {

constexpr const char* kCoinTemplate = "adventureCoin";

bool IsPlayerCollider(const eng::Collider2D* c) {
  // Climbs from the collider's own object to the root, so a hit on a child of the tagged player
  // counts too; a null collider gives false.
  for (auto* go = c ? c->gameObject() : nullptr; go; go = go->parent())
    if (go->tag == Tags::PLAYER) return true;
  return false;
}

void AdventureCoin::OnTriggerEnter2D(eng::Collider2D* other) {
  if (banked || !IsPlayerCollider(other)) return;
  Collect(other);
}

void AdventureCoin::Collect(eng::Collider2D* by) {
  if (banked) return;
  // Set before anything is added, so a second trigger entry or a direct call returns early and
  // adds nothing.
  banked = true;
  auto* item = coin.get();
  if (item)
    if (auto* t = item->trigger.get()) t->setEnabled(false);
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->PlayAudio(GameData::ConstData::Instance().audio_get_gold, true, 0.5f);
  if (item)
    if (auto* t = item->textCount.get()) t->gameObject()->SetActive(true);
  if (by) {
    gameObject()->SetParent(by->gameObject(), false);
    // Starts the coin 2 units above the collider's object; the tween below lifts it to 4 in one
    // second.
    transform().localPosition = {0, 2, 0};
  }
  // Banked at pick-up: kept whatever becomes of the run.
  if (auto* gc = Game::GameController::instance)
    if (auto* stats = gc->gamingDataManager.get()) stats->gold = stats->gold.Value() + amount;
  if (auto* root = GameData::PlayerRoot::Get())
    if (auto* storage = root->storageDataManager.get())
      if (auto* gold = storage->Gold()) {
        GameData::RewardGrant grant(storage, "冒险金币");
        gold->Add(amount);
      }
  // The coin's own count shows above the leader as it is banked.
  RewardLedger::Shown({{"gold", amount}}, "冒险金币");
  eng::Log::Info("adventure: coin picked up, gold +" + std::to_string(amount));
  auto* go = gameObject();
  auto tw = eng::DoLocalMoveY(go, 4.f, 1.f);
  // The reference is checked again when the tween ends, since the coin may be gone by then, for
  // example together with the player it hangs on. Without a tween, a delayed destroy of 1 s does
  // the removal.
  eng::Ref<eng::GameObject> ref(go);
  if (tw) tw->OnComplete([ref] {
      if (auto* g = ref.get()) eng::GameObject::Destroy(g);
    });
  else eng::GameObject::Destroy(go, 1.f);
}

namespace {

eng::GameObject* BuildCoin(eng::GameObject* parent) {
  auto* go = eng::GameObject::Create("coin", parent);
  auto* item = go->AddComponent<Game::DropedNormalItem>();
  auto* pic = eng::GameObject::Create("sprite", go);
  auto* sr = pic->AddComponent<eng::SpriteRenderer>();
  sr->sprite = eng::Assets::LoadSprite("ui/icon_gold.svg", 100, 0.5f, 0.5f, 48, 48);
  sr->size = {0.5f, 0.5f};
  sr->sortingLayerName = "Front";
  sr->sortingOrder = 40;
  item->sp = eng::Ref<eng::SpriteRenderer>(sr);
  auto* label = eng::GameObject::Create("textCount", go);
  label->transform().localPosition = {0, 0.5f, 0};
  auto* t = label->AddComponent<eng::TextMesh>();
  t->fontSize = 26;
  t->color = eng::Color::Rgb(0xFF, 0xE0, 0x8A);
  t->sortingLayerName = "Front";
  // One above the picture's 40, so the count draws over the coin.
  t->sortingOrder = 41;
  item->textCount = eng::Ref<eng::TextMesh>(t);
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->size = {0.8f, 0.8f};
  box->isTrigger = true;
  box->setEnabled(false);
  item->trigger = eng::Ref<eng::Collider2D>(box);
  return go;
}

}  // namespace

Game::DropedNormalItem* DropAdventureCoin(eng::Component* dropper, eng::GameObject* parent, eng::Vec2 pos, int amount) {
  const eng::Vec2 area{6, 2};
  Game::DropedNormalItem* item = nullptr;
  if (CoinDropperSeam::createCoin && dropper) item = CoinDropperSeam::createCoin(dropper, pos, area, amount);
  if (!item) {
    auto* go = eng::Templates::Instantiate(kCoinTemplate, parent);
    if (!go) return nullptr;
    // With pos (10, 3) and the 6 by 2 area, x falls between 7 and 13 and y between 2 and 4.
    go->transform().localPosition = {pos.x + eng::Random::Range(-area.x / 2, area.x / 2),
                                     pos.y + eng::Random::Range(-area.y / 2, area.y / 2), 0};
    item = go->GetComponent<Game::DropedNormalItem>();
    if (!item) return nullptr;
    item->Setup(pos, amount);
  }
  if (auto* t = item->textCount.get()) t->gameObject()->SetActive(false);
  if (auto* c = item->trigger.get()) c->setEnabled(false);
  auto* pick = item->gameObject()->AddComponent<AdventureCoin>();
  pick->amount = amount;
  pick->coin = eng::Ref<Game::DropedNormalItem>(item);
  eng::Ref<Game::DropedNormalItem> ref(item);
  eng::Ref<AdventureCoin> pickRef(pick);
  item->onComplete.push_back([ref, pickRef] {
    auto* i = ref.get();
    auto* p = pickRef.get();
    // Collect can also be called directly, before the landing; the banked check keeps the trigger
    // of such a coin off.
    if (!i || !p || p->banked) return;
    if (auto* c = i->trigger.get()) c->setEnabled(true);
  });
  return item;
}

void ClearAdventureCoins(eng::Component* dropper, eng::GameObject* parent) {
  if (CoinDropperSeam::clearCoins && dropper) CoinDropperSeam::clearCoins(dropper);
  if (!parent) return;
  auto kids = parent->children();
  // Walks a copied list from the end, because DestroyImmediate changes the parent's children
  // meanwhile. Only direct children are looked at, so a coin already carried by the player is left
  // to finish its rise.
  for (size_t i = kids.size(); i-- > 0;)
    if (kids[i]->GetComponent<AdventureCoin>()) eng::GameObject::DestroyImmediate(kids[i].get());
}

void RegisterAdventureCoin() { eng::Templates::Register(kCoinTemplate, BuildCoin); }

}  // namespace GameScripts::Scene::Adventure
