// Registration of the looks: the look templates, the rig projectiles, the character kit's
// collection seams of the root object, and the "looks" test scene.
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
  h.registerSpriteCollection = [](const std::string& id) { LayeredSprite::SpriteCollection::Register(id); };
  h.registerFirearmCollection = [](const std::string& id) { LayeredSprite::FirearmCollection::Register(id); };
  h.registerIconCollection = [](const std::string& id) { LayeredSprite::IconCollection::Register(id); };
  LayeredSprite::RegisterRigDevTools();
  RegisterLooksScene();
}

// The collections the looks need, registered once (what a new game does through the root object).
void EnsureCollections() {
  try {
    if (!LayeredSprite::SpriteCollection::Find("Human")) LayeredSprite::SpriteCollection::Register("Human");
    if (!LayeredSprite::FirearmCollection::Get("Human")) LayeredSprite::FirearmCollection::Register("Human");
    if (!LayeredSprite::IconCollection::Get("Human")) LayeredSprite::IconCollection::Register("Human");
  } catch (const std::exception& e) {
    eng::Log::Error(e.what());
  }
}

}  // namespace GameScripts::Game::Character
