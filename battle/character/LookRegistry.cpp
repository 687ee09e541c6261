// Registration of the looks: the look templates, the rig projectiles, the character kit's
// collection seams of the root object, and the "looks" test scene.
#include <chrono>

#include "battle/character/BaseCharacter.h"
#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/character/SkeletalCharacter.h"
#include "battle/rig/Firearm.h"
#include "battle/rig/RigDevTools.h"
#include "engine/core/Log.h"
#include "engine/rig/FirearmCollection.h"
#include "engine/rig/SpriteCollection.h"
#include "foundation/GlobalScript.h"

namespace GameScripts::Game::Character {

void RegisterLooksScene();

void RegisterCharacterLooks() {
  LayeredSprite::RegisterRigProjectiles();
  eng::Templates::Register("layeredCharacter", [](eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("layeredCharacter", parent);
    BuildLayeredLook(go);
    return go;
  });
  eng::Templates::Register("skeletalCharacter", [](eng::GameObject* parent) {
    auto* go = eng::GameObject::Create("skeletalCharacter", parent);
    BuildSkeletalLook(go);
    return go;
  });
  auto& h = GlobalScript::hooks;
  // A collection a test scene or a unit template registered first is kept (never registered twice);
  // a missing or broken collection file is logged, and the looks that need it say so when dressed.
  auto guarded = [](auto f) {
    return [f](const std::string& id) {
      try {
        f(id);
      } catch (const std::exception& e) {
        eng::Log::Error(e.what());
      }
    };
  };
  h.registerSpriteCollection = guarded([](const std::string& id) {
    if (!LayeredSprite::SpriteCollection::Find(id)) LayeredSprite::SpriteCollection::Register(id);
  });
  h.registerFirearmCollection = guarded([](const std::string& id) {
    if (!LayeredSprite::FirearmCollection::Get(id)) LayeredSprite::FirearmCollection::Register(id);
  });
  h.registerIconCollection = guarded([](const std::string& id) {
    if (!LayeredSprite::IconCollection::Get(id)) LayeredSprite::IconCollection::Register(id);
  });
  LayeredSprite::RegisterRigDevTools();
  RegisterLooksScene();
}

// The collections the looks need, registered once (what a new game does through the root object).
void EnsureCollections() {
  auto t0 = std::chrono::steady_clock::now();
  bool fresh = !LayeredSprite::SpriteCollection::Find("Human");
  try {
    if (!LayeredSprite::SpriteCollection::Find("Human")) LayeredSprite::SpriteCollection::Register("Human");
    if (!LayeredSprite::FirearmCollection::Get("Human")) LayeredSprite::FirearmCollection::Register("Human");
    if (!LayeredSprite::IconCollection::Get("Human")) LayeredSprite::IconCollection::Register("Human");
  } catch (const std::exception& e) {
    eng::Log::Error(e.what());
  }
  if (fresh) {
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    eng::Log::Info("looks: rig collections registered in " + std::to_string((int)ms) + " ms");
  }
}

}  // namespace GameScripts::Game::Character
