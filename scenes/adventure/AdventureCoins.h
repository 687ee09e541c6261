// The adventure's monster coins. The battle controller's coin dropper (GameController.coinDropper,
// built with the chests in a higher module) makes the coin pickups; it reaches this module through
// the seam below, which its module fills at registration. Without it the adventure makes its own
// plain coin (the "adventureCoin" template: a DropedNormalItem with a count label and a trigger).
//
// AdventureCoin rides on a coin: once the coin's drop has landed its trigger is switched on; the
// first collider of the player ("Player" tag on it or an ancestor) that enters banks the amount at
// once (the battle's gold and the stored Gold), plays the gold sound, shows the count, carries the
// coin on the player for 1 s as it rises and then destroys it. The trigger goes off at that first
// pick-up, so a coin banks once.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener2D.h"

namespace GameScripts::Game {
class DropedNormalItem;
}

namespace GameScripts::Scene::Adventure {

struct CoinDropperSeam {
  // (dropper, centre, area size, count) -> the coin, created scattered in the area.
  static inline std::function<Game::DropedNormalItem*(eng::Component*, eng::Vec2, eng::Vec2, int)> createCoin;
  static inline std::function<void(eng::Component*)> clearCoins;
};

class AdventureCoin : public eng::Component, public eng::PhysicsListener2D {
 public:
  int amount = 0;
  bool banked = false;
  eng::Ref<Game::DropedNormalItem> coin;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  // Banks the coin for the player's collider (what a trigger entry does).
  void Collect(eng::Collider2D* by);
};

// True when the collider's object or one of its ancestors is tagged "Player".
bool IsPlayerCollider(const eng::Collider2D* c);

// Creates a coin of `amount` around `pos` (area 6 x 2) with its pick-up behaviour; its count is
// hidden until it is picked up. `parent` holds the plain coins.
Game::DropedNormalItem* DropAdventureCoin(eng::Component* dropper, eng::GameObject* parent, eng::Vec2 pos, int amount);
// Removes the coins that are still lying on the map.
void ClearAdventureCoins(eng::Component* dropper, eng::GameObject* parent);

void RegisterAdventureCoin();

}  // namespace GameScripts::Scene::Adventure
