/*
 * Builds the small badges of the role cards and sets what they show. BuildBadge assembles icon,
 * sprite switcher and label for both badge types; each Setup then uses the enum value as the
 * sprite index, writes the matching text and mirrors the label for a left-facing card. Enum
 * values, sprite file numbers and the counts passed to BuildBadge therefore have to stay in step.
 */
#include "camp/cards/Attribute.h"

#include "engine/core/Assets.h"
#include "engine/ui/UiBuild.h"
#include "engine/rx/Rx.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::UI::Cards {
using namespace eng::ui;

const char* AttributeText(AttributeType t) {
  switch ((int)t) {
    case 0: return "武";
    case 1: return "智";
    case 2: return "魅";
    // BuildAttribute loads four sprites, so value 3 shows attribute_3 together with this default
    // text.
    default: return "无";
  }
}

namespace {
void MirrorLabel(Text* text, LayeredSprite::FaceDirection face) {
  if (!text) return;
  auto& s = text->gameObject()->transform().localScale;
  // The sign is assigned, not flipped, so setting the same face twice gives the same result.
  s.x = face == LayeredSprite::FaceDirection::Left ? -1.f : 1.f;
}

template <class Badge>
Badge* BuildBadge(eng::GameObject* parent, float size, const char* name, const char* prefix, int count) {
  auto* go = CreateUiObject(name, parent, {size, size});
  auto* icon = go->AddComponent<Image>();
  auto* alter = go->AddComponent<AlterImage>();
  alter->image = eng::Ref<Image>(icon);
  for (int i = 0; i < count; ++i)
    alter->sprites.push_back(eng::Assets::LoadSprite(std::string("ui/cards/") + prefix + std::to_string(i) + ".svg", 100));
  auto* text = CreateText("text", go, "", size * 0.5f, Skin::TextLight, eng::TextAlign::MiddleCenter, {size, size});
  auto* badge = go->AddComponent<Badge>();
  badge->alterIcon = eng::Ref<AlterImage>(alter);
  badge->text = eng::Ref<Text>(text);
  return badge;
}
}  // namespace

void Attribute::Setup(AttributeType type, LayeredSprite::FaceDirection face) {
  attributeType = type;
  if (auto* a = alterIcon.get()) a->Index((int)type);
  if (auto* t = text.get()) t->text = AttributeText(type);
  MirrorLabel(text.get(), face);
}

void WeaponAttribute::Setup(WeaponAttackType type, LayeredSprite::FaceDirection face) {
  attributeType = type;
  if (auto* a = alterIcon.get()) a->Index((int)type);
  if (auto* t = text.get()) t->text = Game::Character::ToText(type);
  // The mirroring is put off to the next frame. The badge may be gone by then, so the lambda holds
  // a Ref and checks it instead of using this directly.
  eng::Rx::NextFrame(
      [ref = eng::Ref<WeaponAttribute>(this), face] {
        if (auto* self = ref.get()) MirrorLabel(self->text.get(), face);
      },
      gameObject());
}

Attribute* BuildAttribute(eng::GameObject* parent, float size) {
  return BuildBadge<Attribute>(parent, size, "attribute", "attribute_", 4);
}

WeaponAttribute* BuildWeaponAttribute(eng::GameObject* parent, float size) {
  return BuildBadge<WeaponAttribute>(parent, size, "weaponAttribute", "weapon_", 3);
}

}  // namespace GameScripts::UI::Cards
