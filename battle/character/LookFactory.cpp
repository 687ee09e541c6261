/*
 * Creates the child object that carries a unit's look, registering the rig's collections first
 * when a layered look finds them absent.
 */
#include "battle/character/LookFactory.h"

#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/character/SkeletalCharacter.h"
#include "engine/rig/SpriteCollection.h"

namespace GameScripts::Game::Character {

void EnsureCollections();

BaseCharacter* CreateLook(eng::GameObject* parent, bool skeletal) {
  if (!skeletal && !LayeredSprite::SpriteCollection::Find("Human")) EnsureCollections();
  // EnsureCollections logs a failed registration instead of throwing, so a second Find decides;
  // returning before Create leaves no empty child on parent.
  if (!skeletal && !LayeredSprite::SpriteCollection::Find("Human")) return nullptr;
  auto* go = eng::GameObject::Create("character", parent);
  if (skeletal) return BuildSkeletalLook(go);
  return BuildLayeredLook(go);
}

bool IsLayeredSpriteLook(const BaseCharacter* look) { return dynamic_cast<const LayeredSpriteCharacter*>(look) != nullptr; }

}  // namespace GameScripts::Game::Character
