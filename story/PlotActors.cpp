#include "story/PlotActors.h"


#include "battle/character/BaseCharacter.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/HpBar.h"
#include "battle/unit/Role.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameConfig.h"
#include "story/TalkBox.h"

namespace GameScripts::Game::Plot {

namespace {
// Robe colours of the painted figures, picked by the look so that actors differ.
const eng::Color kRobes[] = {eng::Color::Rgb(0xa8, 0x32, 0x2a), eng::Color::Rgb(0x2f, 0x4a, 0x52),
                             eng::Color::Rgb(0x4e, 0x7d, 0x5b), eng::Color::Rgb(0x9a, 0x74, 0x44),
                             eng::Color::Rgb(0x6b, 0x3f, 0x7a), eng::Color::Rgb(0x3d, 0x5f, 0x9a)};

eng::GameObject* PaintedFigure(const ActorLook& look) {
  auto* go = eng::GameObject::Create("actor");
  auto* body = eng::GameObject::Create("body", go);
  bool general = look.kind == ActorLook::Kind::Skeletal;
  auto* robe = body->AddComponent<eng::SpriteRenderer>();
  robe->sprite = eng::Assets::LoadSprite(general ? "story/figure_general_robe.svg" : "story/figure_robe.svg", 100, 0.5f,
                                         0.0f, 240, 320);
  robe->color = kRobes[(size_t)look.index % std::size(kRobes)];
  robe->sortingLayerName = "Unit";
  robe->sortingOrder = 10;
  auto* figure = eng::GameObject::Create("figure", body);
  auto* sp = figure->AddComponent<eng::SpriteRenderer>();
  sp->sprite = eng::Assets::LoadSprite(general ? "story/figure_general.svg" : "story/figure.svg", 100, 0.5f, 0.0f, 240,
                                       320);
  sp->sortingLayerName = "Unit";
  sp->sortingOrder = 11;
  auto* label = eng::GameObject::Create("textName", go);
  label->transform().localPosition = {0, -0.35f, 0};
  auto* t = label->AddComponent<eng::TextMesh>();
  t->text = look.name;
  t->fontSize = 28;
  t->bold = true;
  t->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  t->sortingLayerName = "Fg";
  t->sortingOrder = 5;
  TalkBox::Create(go, 3.4f, 2.8f);
  return go;
}

eng::GameObject* UnitActor(const ActorLook& look) {
  auto& cfg = Config::GameConfig::Instance();
  const std::string& tpl = look.kind == ActorLook::Kind::Skeletal ? cfg.generalTemplate : cfg.armyTemplate;
  if (!eng::Templates::Has(tpl)) return nullptr;
  auto* go = eng::Templates::Instantiate(tpl);
  if (!go) return nullptr;
  auto* role = go->GetComponent<GameUnit::Role>();
  if (role && role->character) role->character->FromJson(look.look);
  if (role && role->battleComp && role->battleComp->hpbar) role->battleComp->hpbar->gameObject()->SetActive(false);
  TalkBox* box = role && role->talkBox ? dynamic_cast<TalkBox*>(role->talkBox) : nullptr;
  if (!box) {
    box = TalkBox::Create(go, 3.4f, 2.8f);
    if (role) role->talkBox = box;
  }
  return go;
}
}  // namespace

eng::GameObject* CreateActor(const ActorLook& look) {
  if (auto* unit = UnitActor(look)) return unit;
  return PaintedFigure(look);
}

TalkBox* ActorTalkBox(eng::GameObject* actor) {
  if (!actor) return nullptr;
  if (auto* role = actor->GetComponent<GameUnit::Role>())
    if (auto* box = dynamic_cast<TalkBox*>(role->talkBox)) return box;
  if (auto* child = actor->FindChild("talkBox")) return child->GetComponent<TalkBox>();
  return nullptr;
}

}  // namespace GameScripts::Game::Plot
