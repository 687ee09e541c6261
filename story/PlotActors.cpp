/*
 * Makes a story figure by trying three builds from richest to plainest: a battle unit from a
 * template, the bare look, then two painted sprites. The first two return null when they cannot
 * deliver, which sends CreateActor on to the next; the painted one has no such exit. Each build
 * leaves the figure with a speech bubble, which ActorTalkBox finds again later. Portraits take a
 * separate path: PortraitLookOf decides which look to wear and CreatePortrait builds it under a
 * parent object.
 */
#include "story/PlotActors.h"


#include "battle/character/BaseCharacter.h"
#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/character/SkeletalCharacter.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "battle/unit/StandInLook.h"
#include "data/config/TableAsset.h"
#include "data/tables/CharacterTable.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"
#include "story/TalkBox.h"

namespace GameScripts::Game::Character {
// Called before each BuildLayeredLook below; the skeletal builds do without it.
void EnsureCollections();
}

namespace GameScripts::Game::Plot {

namespace {
// Robe colours of the painted figures, picked by the look so that actors differ.
const eng::Color kRobes[] = {eng::Color::Rgb(0xa8, 0x32, 0x2a), eng::Color::Rgb(0x2f, 0x4a, 0x52),
                             eng::Color::Rgb(0x4e, 0x7d, 0x5b), eng::Color::Rgb(0x9a, 0x74, 0x44),
                             eng::Color::Rgb(0x6b, 0x3f, 0x7a), eng::Color::Rgb(0x3d, 0x5f, 0x9a)};

// The actor's name under its feet.
void NameLabel(eng::GameObject* actor, const std::string& name) {
  auto* label = eng::GameObject::Create("textName", actor);
  // Relative to the actor, so the name moves along with it and sits just below its origin.
  label->transform().localPosition = {0, -0.35f, 0};
  auto* t = label->AddComponent<eng::TextMesh>();
  t->text = name;
  t->fontSize = 28;
  t->bold = true;
  t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  t->sortingLayerName = "Fg";
  t->sortingOrder = 5;
}

// The look alone (the character kit's layered rig or a skeletal general), without a unit.
eng::GameObject* LookFigure(const ActorLook& look) {
  bool skeletal = look.kind == ActorLook::Kind::Skeletal;
  auto* go = eng::GameObject::Create("actor");
  auto* lookGo = eng::GameObject::Create("character", go);
  Character::BaseCharacter* character = nullptr;
  try {
    if (skeletal) {
      lookGo->transform().localScale = {2.0f, 2.0f, 1};
      character = Character::BuildSkeletalLook(lookGo);
    } else {
      Character::EnsureCollections();
      lookGo->transform().localScale = {1.8f, 1.8f, 1};
      character = Character::BuildLayeredLook(lookGo);
    }
    if (character) {
      // The same call takes both kinds of look text: JSON for the layered rig, a data name for the
      // skeletal one.
      character->FromJson(look.look);
      character->EnsureInit();
      character->State(Character::CharacterState::Idle);
    }
  } catch (const std::exception& e) {
    eng::Log::Warn(std::string("story actor look: ") + e.what());
    // The exception may come after the pointer was set, for instance from FromJson. Without this
    // reset a half-loaded figure would pass the check below and be returned.
    character = nullptr;
  }
  if (!character) {
    eng::GameObject::DestroyImmediate(go);
    return nullptr;
  }
  NameLabel(go, look.name);
  TalkBox::Create(go, 3.1f, 2.8f);
  return go;
}

// Last resort, built from two sprites at the same spot: the robe is tinted and the figure, one
// sorting order higher, is drawn over it in its own colours.
eng::GameObject* PaintedFigure(const ActorLook& look) {
  auto* go = eng::GameObject::Create("actor");
  auto* body = eng::GameObject::Create("body", go);
  bool general = look.kind == ActorLook::Kind::Skeletal;
  auto* robe = body->AddComponent<eng::SpriteRenderer>();
  robe->sprite = eng::Assets::LoadSprite(general ? "story/figure_general_robe.svg" : "story/figure_robe.svg", 100, 0.5f,
                                         0.0f, 240, 320);
  // The remainder keeps the index inside the six colours: cast index 7 gives 7 % 6 = 1, the second
  // colour, so the seventh and later actors repeat earlier robes.
  robe->color = kRobes[(size_t)look.index % std::size(kRobes)];
  robe->sortingLayerName = "Unit";
  robe->sortingOrder = 10;
  auto* figure = eng::GameObject::Create("figure", body);
  auto* sp = figure->AddComponent<eng::SpriteRenderer>();
  sp->sprite = eng::Assets::LoadSprite(general ? "story/figure_general.svg" : "story/figure.svg", 100, 0.5f, 0.0f, 240,
                                       320);
  sp->sortingLayerName = "Unit";
  sp->sortingOrder = 11;
  NameLabel(go, look.name);
  TalkBox::Create(go, 3.4f, 2.8f);
  return go;
}

constexpr const char* kSkeletalGeneralTemplate = "skeletalGeneralTemplate";

// Null means "try the next build": the template is not registered, could not be instantiated, or
// yields a unit without a real look.
eng::GameObject* UnitActor(const ActorLook& look) {
  auto& cfg = Config::GameConfig::Instance();
  // The skeletal general has its own template in the unit module; the configuration's general
  // template is the fallback.
  std::string tpl = look.kind == ActorLook::Kind::Layered ? cfg.armyTemplate
                    : eng::Templates::Has(kSkeletalGeneralTemplate) ? std::string(kSkeletalGeneralTemplate)
                                                                     : cfg.generalTemplate;
  if (!eng::Templates::Has(tpl)) return nullptr;
  auto* go = eng::Templates::Instantiate(tpl);
  if (!go) return nullptr;
  auto* role = go->GetComponent<GameUnit::Role>();
  // A unit whose look module is not in yet wears the battle's stand-in: the painted figure tells
  // the actors apart better.
  if (!role || !role->character || dynamic_cast<GameUnit::StandInLook*>(role->character)) {
    // The template's object already exists by now, so it has to go before the fallback builds a
    // second figure for the same actor.
    eng::GameObject::DestroyImmediate(go);
    return nullptr;
  }
  if (role && role->character) role->character->FromJson(look.look);
  if (role && role->battleComp && role->battleComp->hpbar) role->battleComp->hpbar->gameObject()->SetActive(false);
  // A bubble that came with the template is kept. Otherwise a new one is made and stored in the
  // role, where ActorTalkBox looks first.
  TalkBox* box = role && role->talkBox ? dynamic_cast<TalkBox*>(role->talkBox) : nullptr;
  if (!box) {
    box = TalkBox::Create(go, 3.4f, 2.8f);
    if (role) role->talkBox = box;
  }
  return go;
}
}  // namespace

// A table row outranks the caller's flag: a skeletal row gives a skeletal look even when
// skeletalRecord is false. A layered row without character data falls through to the last line, as
// does a path with no row.
PortraitLook PortraitLookOf(const std::string& path, bool skeletalRecord) {
  using AutoGenerated::CharacterTable;
  if (auto* row = CharacterTable::getline(path)) {
    if (row->type == CharacterTable::CharacterType::SkeletalRole) return {true, row->ID};
    if (auto* d = GameData::TableAsset::Instance().GetCharacterData(row->path)) return {false, d->info};
  }
  return {skeletalRecord, path};
}

// Unlike LookFigure, a failed look is only logged: the holder stays, possibly empty, and its
// bubble is still returned.
TalkBox* CreatePortrait(eng::GameObject* parent, const PortraitLook& look, float scale, int sortingOrder) {
  auto* holder = eng::GameObject::Create("portrait", parent);
  holder->transform().localScale = {scale, scale, 1};
  auto* lookGo = eng::GameObject::Create("character", holder);
  try {
    Character::BaseCharacter* character = nullptr;
    if (look.skeletal) {
      character = Character::BuildSkeletalLook(lookGo);
    } else {
      Character::EnsureCollections();
      character = Character::BuildLayeredLook(lookGo);
    }
    if (character) {
      // With an empty look text the rig stays as the builder made it.
      if (!look.look.empty()) character->FromJson(look.look);
      character->EnsureInit();
      character->State(Character::CharacterState::Idle);
      character->ReOrder("Default", sortingOrder);
    }
  } catch (const std::exception& e) {
    eng::Log::Warn(std::string("portrait look: ") + e.what());
  }
  return TalkBox::Create(holder, look.skeletal ? 1.9f : 1.55f, 2.6f);
}

// The order matters: PaintedFigure does not refuse, so a build placed after it would not be
// reached.
eng::GameObject* CreateActor(const ActorLook& look) {
  if (auto* unit = UnitActor(look)) return unit;
  if (auto* figure = LookFigure(look)) return figure;
  return PaintedFigure(look);
}

// Asks the unit's role first, then looks for a child named "talkBox", which covers actors without
// a Role. Null for a null actor or when neither place has a bubble, so callers must check.
TalkBox* ActorTalkBox(eng::GameObject* actor) {
  if (!actor) return nullptr;
  if (auto* role = actor->GetComponent<GameUnit::Role>())
    if (auto* box = dynamic_cast<TalkBox*>(role->talkBox)) return box;
  if (auto* child = actor->FindChild("talkBox")) return child->GetComponent<TalkBox>();
  return nullptr;
}

}  // namespace GameScripts::Game::Plot
