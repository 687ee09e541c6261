/*
 * Gives a board piece its appearance and supplies the shuffled deck of kinds that a new board is
 * dealt from. Setup chooses among a building picture, an enemy figure with a level label, and a
 * plain icon, and _hasLook records whether the figure is in use. Hide relies on that flag to
 * switch the right part, so it follows Setup. LateUpdate keeps the parts of a piece stacked
 * together as it moves.
 */
#include "scenes/board/TileObject.h"

#include <cmath>

#include "battle/character/BaseCharacter.h"
#include "data/ConstData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/tools/ArrayTools.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "scenes/board/BoardCharacterInfo.h"

namespace GameScripts::Game::Map {
namespace {
// Indexed by the numeric value of TileObjectType, so the order must follow the enumeration. The
// names also form the constant keys for the piece counts, so renaming one changes which constant
// is read.
const char* const kNames[kTileObjectTypeCount] = {
    "None",   "星际海盗", "主角棋子", "财宝大",   "财宝小",   "美酒大",   "美酒小",     "秘籍书",
    "秘籍书高级", "铁匠铺大", "铁匠铺小", "武将精英", "武将普通", "新兵大",   "新兵小",     "行动力",
    "装备箱大", "装备箱小", "建筑",     "魔窟冒险", "土匪巢穴", "土匪精英巢穴", "商人"};

std::vector<TileObject::StaticData>& Datas() {
  static std::vector<TileObject::StaticData> d;
  return d;
}

// Draw order of a piece: nearer (lower on screen) pieces cover farther ones.
int SortOrderOf(float localY) { return (int)std::lround(-localY * 100.f); }
}  // namespace

// A value outside the table is returned as its number, so a bad type still gives a readable name.
std::string TileObjectTypeName(TileObjectType type) {
  int i = (int)type;
  return i >= 0 && i < kTileObjectTypeCount ? kNames[i] : std::to_string(i);
}

// Resets the whole table before reading, so a kind without a constant gets count 0. The loop
// starts at 1, which leaves None at 0; empty cells come from the unfilled rest of the deck.
void TileObject::ReloadStaticDatas() {
  auto& d = Datas();
  d.assign(kTileObjectTypeCount, StaticData{0, [] {}});
  const auto& c = GameData::ConstData::Instance();
  for (int k = 1; k < kTileObjectTypeCount; ++k)
    if (auto v = c.TilemapValue(std::string("tilemap_刷新个数_") + kNames[k])) d[(size_t)k].count = *v;
}

// Loads the table on first use. The reference is to the shared table, so a later reload shows
// through it.
const std::vector<TileObject::StaticData>& TileObject::StaticDatas() {
  if (Datas().empty()) ReloadStaticDatas();
  return Datas();
}

// Fills the deck kind by kind, then shuffles it. For 16 by 16 there are 256 entries; counts adding
// up to 40 leave 216 as None. If the counts exceed the deck, the kinds later in the enumeration
// are cut off.
std::vector<TileObjectType> TileObject::RandomTileObjects(int width, int height) {
  const int n = std::max(0, width) * std::max(0, height);
  std::vector<TileObjectType> deck((size_t)n, TileObjectType::None);
  size_t at = 0;
  const auto& datas = StaticDatas();
  for (int k = 0; k < kTileObjectTypeCount; ++k)
    for (int i = 0; i < datas[(size_t)k].count && at < deck.size(); ++i) deck[at++] = (TileObjectType)k;
  return Tools::ArrayTools::Shuffle(deck);
}

// Switches the parts back to a known state first, so a piece can be set up again as another kind.
// What data means depends on the type: a picture number for a building, JSON for an enemy, unused
// otherwise.
void TileObject::Setup(TileObjectType type, eng::Vec2Int cell, const std::string& data) {
  _tileObjectType = type;
  _hasLook = false;
  if (auto* icon = alterIcon.get()) icon->gameObject()->SetActive(true);
  if (auto* b = alterBuilding.get()) b->gameObject()->SetActive(type == TileObjectType::建筑);
  if (auto* root = itemRoot.get()) root->SetActive(false);
  if (type == TileObjectType::建筑) {
    if (auto* icon = alterIcon.get()) icon->Index(-1);
    int index = 0;
    try {
      index = std::stoi(data);
    } catch (...) {
      // Text that is no number, or one too large for an int, leaves picture 0 in place.
      eng::Log::Warn("TileObject: 建筑图片序号无法读取: " + data);
    }
    if (auto* b = alterBuilding.get()) b->Index(index);
  } else if (type == TileObjectType::星际海盗) {
    // Unreadable data becomes a default description, which shows as Lv.0 with the plain figure.
    auto info = CharacterInfo::FromJson(data).value_or(CharacterInfo{});
    if (auto* root = itemRoot.get()) root->SetActive(!_hidden);
    DressLook(info);
    _hasLook = true;
    Refresh(info.gainCount);
    if (auto* icon = alterIcon.get()) icon->gameObject()->SetActive(false);
  } else {
    if (auto* icon = alterIcon.get()) icon->Index((int)type);
  }
  tileObjectData.position = cell;
}

// Replaces the enemy's figure. The full character needs an item root, a path and a registered
// template; otherwise one of the enemyLooks sprites is used.
void TileObject::DressLook(const CharacterInfo& info) {
  using Game::Character::CharacterState;
  using UI::Components::SaveCharacterType;
  if (auto* old = _character.get()) eng::GameObject::Destroy(old->gameObject());
  _character.reset();
  const bool skeletal = info.characterType == CharacterType::SkeletalCharacter;
  const std::string& tmpl = skeletal ? skeletalTemplate : layeredTemplate;
  auto* root = itemRoot.get();
  auto* go = root && !info.path.empty() && eng::Templates::Has(tmpl) ? eng::Templates::Instantiate(tmpl, root) : nullptr;
  auto* look = go ? go->GetComponent<Game::Character::BaseCharacter>() : nullptr;
  if (look) {
    std::shared_ptr<UI::Components::CharacterInfo> record;
    if (skeletal) {
      auto g = std::make_shared<UI::Components::GeneralCharacterInfo>();
      g->type = SaveCharacterType::SkeletalCharacter;
      record = g;
    } else {
      auto a = std::make_shared<UI::Components::ArmyCharacterInfo>();
      a->type = SaveCharacterType::EditorCharacterJson;
      record = a;
    }
    record->path = info.path;
    look->characterInfo = record;
    look->FromJson(info.path);
    go->transform().localScale = {0.5f, 0.5f, 1};
    if (auto* label = lookText.get()) look->text = label->gameObject()->ref();
    look->State(CharacterState::Idle);
    _character = eng::Ref<Game::Character::BaseCharacter>(look);
    // Clears the plain sprite so that it does not show along with the character.
    if (auto* r = lookRenderer.get()) r->sprite = nullptr;
    return;
  }
  // Without the unit looks, one of the three enemy figures, chosen by the look text so that one
  // enemy keeps its figure across board loads.
  if (auto* r = lookRenderer.get(); r && !enemyLooks.empty())
    r->sprite = enemyLooks[std::hash<std::string>{}(info.path) % enemyLooks.size()];
}

void TileObject::ChangeState(State s) {
  state = s;
  if (auto* look = _character.get())
    look->State(s == State::Move ? Game::Character::CharacterState::Walk : Game::Character::CharacterState::Idle);
}

void TileObject::Refresh(int gainCount) {
  if (auto* t = lookText.get()) t->text = "Lv." + std::to_string(gainCount);
}

// The choice is remembered because Setup reads it when it shows an enemy's root. An enemy's icon
// is left alone here, or it would reappear beside the figure.
void TileObject::Hide(bool hide) {
  _hidden = hide;
  if (_hasLook)
    if (auto* root = itemRoot.get()) root->SetActive(!hide);
  if (!_hasLook)
    if (auto* icon = alterIcon.get()) icon->gameObject()->SetActive(!hide);
  if (auto* b = alterBuilding.get()) b->gameObject()->SetActive(!hide && _tileObjectType == TileObjectType::建筑);
}

// The factor 10 leaves room for a piece's own layers. At y -1.25 the order is 1250, the figure
// gets 1251 and the label 1252, while a piece 0.01 lower starts at 1260.
void TileObject::LateUpdate() {
  int order = SortOrderOf(gameObject()->transform().localPosition.y) * 10;
  if (order == _sortOrder) return;
  _sortOrder = order;
  auto set = [](auto* r, int o) {
    if (r) r->sortingOrder = o;
  };
  if (auto* icon = alterIcon.get()) set(icon->image.get(), order);
  if (auto* b = alterBuilding.get()) set(b->image.get(), order);
  set(lookRenderer.get(), order + 1);
  if (auto* look = _character.get()) look->ReOrder("Unit", order + 1);
  set(lookText.get(), order + 2);
}

}  // namespace GameScripts::Game::Map
