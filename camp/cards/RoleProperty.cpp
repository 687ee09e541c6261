/*
 * Grades stat values against a threshold row per type and draws them as coloured, labelled bars.
 * The builders create the objects and fill in the references, Setup paints a bar, and the Update
 * methods poll the bound stats. Unit bars are polled through TrySetup, so a change animates;
 * leader bars are repainted plainly through Setup. The number behind PropertyType ties this
 * together, since it picks both the threshold row and the icon.
 */
#include "camp/cards/RoleProperty.h"

#include <cmath>

#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Assets.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/UiBuild.h"
#include "foundation/PropertyController.h"
#include "foundation/tools/TweenTools.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::UI::Cards {
using namespace eng::ui;

const char* ToText(PropertyType t) {
  switch (t) {
    case PropertyType::攻击: return "攻击";
    case PropertyType::血量: return "血量";
    case PropertyType::移速: return "移速";
    case PropertyType::军团攻击: return "军团攻击";
    case PropertyType::军团血量: return "军团血量";
  }
  return "";
}

// Rows are indexed by the number of PropertyType, so both orders must change together. A row has
// to ascend for GetPhase to work and hold no zero, because FillOf divides by the entry it picks.
// The move-speed row is in displayed units, as GetMoveSpeed returns them.
const std::array<std::array<int, 4>, 5> RoleProperty::phases = {{
    {500, 1500, 5000, 15000},  // 攻击
    {500, 1500, 5000, 15000},  // 血量
    {10, 15, 20, 30},          // 移速
    {200, 500, 1500, 5000},    // 军团攻击
    {300, 900, 2000, 5000},    // 军团血量
}};

int RoleProperty::GetPhase(int value, const std::array<int, 4>& thresholds) {
  // The comparison is strict, so a value equal to a threshold already belongs to the next grade: a
  // move speed of 15 passes 10 and 15 and gets grade 2 from the 20.
  for (int i = 0; i < 4; ++i)
    if (thresholds[(size_t)i] > value) return i;
  return 3;
}

// floor rounds downwards: a stored 1250 gives 12, and -50 gives -1 where a plain cast would give
// 0.
int RoleProperty::GetMoveSpeed(int moveSpeed) { return (int)std::floor((double)moveSpeed * 0.01); }

namespace {
size_t TypeIndex(PropertyType type) {
  // A type outside the table is clamped to the first or last row, which keeps the lookup in range.
  int i = (int)type;
  return (size_t)(i < 0 ? 0 : i > 4 ? 4 : i);
}
}  // namespace

float RoleProperty::FillOf(PropertyType type, int value) {
  const auto& t = phases[TypeIndex(type)];
  // Dividing by the threshold of the value's own grade makes the bar fall back when a grade is
  // reached: attack 499 fills 499/500, attack 500 fills 500/1500, a third.
  return (float)value / (float)t[(size_t)GetPhase(value, t)];
}

void RoleProperty::Setup(PropertyType type, int value, bool hasAni) {
  // Read before _value is overwritten, since the animated label counts from it.
  const int from = _value;
  _value = value;
  const auto& t = phases[TypeIndex(type)];
  const int p = GetPhase(value, t);
  const float fill = FillOf(type, value);
  const auto& colours = GameData::ConstData::PhaseColors();
  if (auto* img = ability.get()) {
    if (p < (int)colours.size()) img->color = colours[(size_t)p];
  }
  if (auto* alter = alterImageType.get()) alter->Index((int)type);
  const std::string label = ToText(type);
  if (hasAni) {
    if (auto* img = ability.get()) eng::DoFillAmount(img, std::min(fill, 1.f), 0.5f);
    if (auto* text = textValue.get()) Tools::TweenTools::TextNumber(text, label + ": {0}", from, value, 500, 50);
  } else {
    if (auto* img = ability.get()) img->fillAmount = std::min(fill, 1.f);
    if (auto* text = textValue.get()) text->text = label + ": " + std::to_string(value);
  }
}

void RoleProperty::TrySetup(PropertyType type, int value) {
  // Setup stores the value, so the next frame's call with the same number stops here; without this
  // the polling would restart the tweens and the flash on every frame.
  if (value == _value) return;
  Setup(type, value, true);
  if (auto* img = ability.get()) {
    ++_flashes;
    auto flash = Tools::TweenTools::DoFlash(img, eng::Color::Rgb(0xE0, 0x30, 0x28), 0.15f, 2);
    (void)flash;
  }
}

// ---- the unit's bars

void RoleProperties::Setup(std::shared_ptr<PropertyControllerInt> attackStat,
                           std::shared_ptr<PropertyControllerInt> maxHpStat,
                           std::shared_ptr<PropertyControllerInt> moveSpeedStat) {
  _attack = std::move(attackStat);
  _maxHp = std::move(maxHpStat);
  _moveSpeed = std::move(moveSpeedStat);
  // A missing stat shows 0. Painting without animation also records the value, so Update finds no
  // difference until the stat moves.
  if (auto* b = attack.get()) b->Setup(PropertyType::攻击, _attack ? _attack->Value() : 0, false);
  if (auto* b = maxHp.get()) b->Setup(PropertyType::血量, _maxHp ? _maxHp->Value() : 0, false);
  if (auto* b = moveSpeed.get())
    b->Setup(PropertyType::移速, RoleProperty::GetMoveSpeed(_moveSpeed ? _moveSpeed->Value() : 0), false);
}

void RoleProperties::Update() {
  if (_attack)
    if (auto* b = attack.get()) b->TrySetup(PropertyType::攻击, _attack->Value());
  if (_maxHp)
    if (auto* b = maxHp.get()) b->TrySetup(PropertyType::血量, _maxHp->Value());
  // Compared after the conversion: a stored speed going from 1250 to 1290 shows 12 both times and
  // starts no animation.
  if (_moveSpeed)
    if (auto* b = moveSpeed.get()) b->TrySetup(PropertyType::移速, RoleProperty::GetMoveSpeed(_moveSpeed->Value()));
}

// ---- the leader's army bars

int LeaderProperties::ArmyHpOf(const Components::LeaderCharactereInfo& info) {
  int hp = info.attachArmyMaxHp.Value();
  auto* root = GameData::PlayerRoot::Get();
  auto* storage = root ? root->storageDataManager.get() : nullptr;
  // Without a player root, storage or record, or with a quality outside the bonus table, the
  // attached hp is returned alone.
  if (auto* record = storage ? storage->GetGeneralRecord(info.path) : nullptr) {
    const auto& bonus = GameData::ConstData::Instance().generalQualityArmyHp;
    if (record->quality >= 0 && record->quality < (int)bonus.size()) hp += bonus[(size_t)record->quality];
  }
  return hp;
}

void LeaderProperties::Setup(std::shared_ptr<Components::LeaderCharactereInfo> info) {
  _info = std::move(info);
  SetupProperty();
}

void LeaderProperties::SetupProperty() {
  if (!_info) return;
  if (auto* b = attack.get()) b->Setup(PropertyType::军团攻击, _info->attachArmyAttack.Value(), false);
  if (auto* b = maxHp.get()) b->Setup(PropertyType::军团血量, ArmyHpOf(*_info), false);
}

void LeaderProperties::Update() {
  // Repainting each frame picks up changes in the stats and in the quality record without
  // notifications.
  if (_info) SetupProperty();
}

// ---- builders

RoleProperty* BuildRoleProperty(const std::string& name, eng::GameObject* parent, float width) {
  auto* go = CreateUiObject(name, parent, {width, 30});
  auto* iconGo = CreateUiObject("icon", go, {28, 28});
  Place(iconGo, Anchor::Left, {14, 0});
  auto* icon = iconGo->AddComponent<Image>();
  auto* alter = iconGo->AddComponent<AlterImage>();
  alter->image = eng::Ref<Image>(icon);
  // The order must match PropertyType, because RoleProperty::Setup passes the type's number to
  // Index.
  for (const char* f : {"attack", "hp", "speed", "army_attack", "army_hp"})
    alter->sprites.push_back(eng::Assets::LoadSprite(std::string("ui/cards/stat_") + f + ".svg", 100));
  // The 34 units left over hold the 28-wide icon. With a width of 200 the track is 166, the fill
  // 162 and the text 154.
  const float barW = width - 34;
  auto* track = CreateImage("track", go, eng::Assets::LoadSprite("ui/cards/bar_track.svg", 100), {barW, 26});
  Place(track, Anchor::Right, {0, 0});
  track->type = Image::Type::Sliced;
  auto* fill = CreateImage("ability", track->gameObject(), eng::Assets::LoadSprite("ui/cards/bar_fill.svg", 100),
                           {barW - 4, 22});
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  // As large as the bar allows: the cards are shown shrunk on the training and generals windows.
  auto* text = CreateText("textValue", track->gameObject(), "", 22, Skin::Ink, eng::TextAlign::MiddleLeft,
                          {barW - 12, 26});
  Place(text, Anchor::Left, {8, 0});
  auto* bar = go->AddComponent<RoleProperty>();
  bar->textValue = eng::Ref<Text>(text);
  bar->ability = eng::Ref<Image>(fill);
  bar->alterImageType = eng::Ref<AlterImage>(alter);
  alter->Index(0);
  return bar;
}

RoleProperties* BuildRoleProperties(eng::GameObject* parent, float width) {
  auto* go = CreateUiObject("roleProperties", parent, {width, 100});
  AddVerticalLayout(go, 4);
  auto* props = go->AddComponent<RoleProperties>();
  props->attack = eng::Ref<RoleProperty>(BuildRoleProperty("attack", go, width));
  props->maxHp = eng::Ref<RoleProperty>(BuildRoleProperty("maxHp", go, width));
  props->moveSpeed = eng::Ref<RoleProperty>(BuildRoleProperty("moveSpeed", go, width));
  // Gives the bars their own icon and label before any stat is bound; BuildRoleProperty leaves
  // them on icon 0.
  props->attack->Setup(PropertyType::攻击, 0, false);
  props->maxHp->Setup(PropertyType::血量, 0, false);
  props->moveSpeed->Setup(PropertyType::移速, 0, false);
  return props;
}

LeaderProperties* BuildLeaderProperties(eng::GameObject* parent, float width) {
  auto* go = CreateUiObject("leaderProperties", parent, {width, 66});
  AddVerticalLayout(go, 4);
  auto* props = go->AddComponent<LeaderProperties>();
  props->attack = eng::Ref<RoleProperty>(BuildRoleProperty("armyAttack", go, width));
  props->maxHp = eng::Ref<RoleProperty>(BuildRoleProperty("armyMaxHp", go, width));
  props->attack->Setup(PropertyType::军团攻击, 0, false);
  props->maxHp->Setup(PropertyType::军团血量, 0, false);
  return props;
}

}  // namespace GameScripts::UI::Cards
