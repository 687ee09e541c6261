/*
 * Builds the preview row of one save folder and fills it from that folder's records. Create lays
 * out the widgets and keeps refs to them. Setup writes title, time and click handler at once, then
 * awaits the player, general, army and counter records in turn and fills each group as its record
 * arrives. The row can be destroyed during an await, so Setup checks a Ref to itself after each
 * one before touching members. ReadOrDefault swaps a broken record for its default, so the rest of
 * the row still fills.
 */
#include "run_screens/ArchiveItem.h"

#include "data/managers/ArmysData.h"
#include "data/managers/GeneralData.h"
#include "data/managers/PlayerData.h"
#include "data/managers/StorageDataManager.h"
#include "data/records/NormalItem.h"
#include "data/records/RecordJson.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "foundation/save/SaveMgr.h"
#include "run_screens/widgets/FrontLooks.h"
#include "story/PlotActors.h"

namespace GameScripts::UI::Components {
using namespace eng::ui;
using GameData::ArmysData;
using GameData::GeneralData;
using GameData::NormalItem;
using GameData::PlayerData;
using GameData::StorageDataManager;

// Digits are copied from the right, with a comma after each third one unless no digit is left:
// 1234567 becomes 1,234,567, while 123 gets no comma.
std::string GroupThousands(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  int k = 0;
  for (int i = (int)digits.size() - 1; i >= 0; --i) {
    out.insert(out.begin(), digits[i]);
    if (++k % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return n < 0 ? "-" + out : out;
}

namespace {
// The first character of a UTF-8 text.
std::string FirstChar(const std::string& s) {
  if (s.empty()) return "";
  unsigned char c = (unsigned char)s[0];
  // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, otherwise
  // four. For 0xE6, the shift by 4 gives 14, so three bytes are taken. A text cut off inside a
  // character yields just the bytes it has.
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
  return s.substr(0, std::min(len, s.size()));
}

// Reads one record of the folder; a file that cannot be read gives the default (and a log line).
template <class T>
eng::Task<T> ReadOrDefault(const std::string& dir, const std::string& key, std::function<T()> def, bool& failed) {
  // The parameters are references used across the await, so the caller has to co_await the task in
  // the same expression that makes the key string; a task stored for later could be left with a
  // dangling key.
  try {
    co_return co_await SaveMgr::LoadFromDir<T>(dir, key, def);
  } catch (const eng::TaskCanceled&) {
    // Cancellation is not a read failure: it is passed on, so a canceled Setup stops instead of
    // filling the row with defaults.
    throw;
  } catch (const std::exception& e) {
    eng::Log::Warn("档案预览: 读取失败，显示默认值 " + dir + "/" + key + " (" + e.what() + ")");
    failed = true;
    co_return def();
  }
}
}  // namespace

namespace {
// Gives null when the slot has no frame or no stand; the portrait functions then show the initial
// and the label alone.
eng::GameObject* StandOf(eng::GameObject* slot) {
  auto* frame = slot->FindChild("frame");
  return frame ? frame->FindChild("stand") : nullptr;
}
}  // namespace

// Writes the initial and the label and removes any earlier figure from the stand. The longer
// overload starts with this call, so filling a slot again does not stack figures.
void ShowPortrait(const eng::Ref<eng::GameObject>& slot, const std::string& name) {
  auto* go = slot.get();
  if (!go) return;
  go->SetActive(!name.empty());
  if (auto* t = go->FindChild("Text"))
    if (auto* txt = t->GetComponent<Text>()) txt->text = FirstChar(name);
  if (auto* l = go->FindChild("label"))
    if (auto* txt = l->GetComponent<Text>()) txt->text = name;
  // The loop walks a copy of the child list, because destroying a child at once changes the
  // original list.
  if (auto* stand = StandOf(go))
    for (auto& c : std::vector<std::shared_ptr<eng::GameObject>>(stand->children())) eng::GameObject::DestroyImmediate(c.get());
}

void ShowPortrait(const eng::Ref<eng::GameObject>& slot, const std::string& name, const std::string& path, bool skeletal) {
  ShowPortrait(slot, name);
  auto* go = slot.get();
  auto* stand = go ? StandOf(go) : nullptr;
  if (!stand || name.empty() || path.empty()) return;
  // the figure itself, standing idle in the frame (the initial stays as a fallback behind it)
  auto* canvas = Canvas::SortingCanvasOf(go);
  // The figure scales with the frame: a 96-unit slot gives 96 * 0.66 = 63.36, and a skeletal
  // figure in a 72-unit slot gives 72 * 0.52 = 37.44. It sorts one step above the slot's canvas,
  // or at 1 when there is none.
  const float size = RT(stand)->rect().w;
  Game::Plot::CreatePortrait(stand, Game::Plot::PortraitLookOf(path, skeletal), size * (skeletal ? 0.52f : 0.66f),
                       canvas ? canvas->sortingOrder + 1 : 1);
  if (auto* t = go->FindChild("Text")) t->SetActive(false);
}

namespace {
// The looks of a row draw above its screen; they hide while a later screen is open.
void KeepLooksInFront(eng::GameObject* row) {
  // Climbs to the ancestor directly under uiRoot, which stands for the whole screen.
  // GetOrAddComponent lets all rows of that screen share one FrontLooks. A row outside uiRoot ends
  // the climb at an object without a parent, and nothing is added.
  eng::GameObject* screen = row;
  while (screen && screen->parent() && screen->parent()->name != "uiRoot") screen = screen->parent();
  if (screen && screen->parent()) screen->GetOrAddComponent<FrontLooks>();
}
}  // namespace

// The strings and the callback are taken by value because the coroutine goes on using them after
// the caller's own variables may be gone.
eng::Task<void> ArchiveItem::Setup(std::string title, std::string dirName, std::string timestamp,
                                   std::function<void()> onClick) {
  eng::Ref<ArchiveItem> self(this);
  _readFailed = false;
  if (auto* t = textName.get()) t->text = "档案" + title;
  if (auto* t = textTimestamp.get()) t->text = timestamp;
  if (auto* b = btn.get()) {
    // A second Setup on the same row must not leave the earlier click handler in place, or one
    // click would run both.
    b->onClick.RemoveAllListeners();
    if (onClick) b->onClick.AddListener(onClick);
  }
  if (auto* s = currentSign.get()) s->SetActive(dirName == SaveMgr::CurrentSaveName());

  // The records are read with a manager that is never loaded, only for their keys.
  StorageDataManager keys("player");
  bool failed = false;
  PlayerData playerData =
      co_await ReadOrDefault<PlayerData>(dirName, keys.Key("PlayerData"), [] { return PlayerData::Create(); }, failed);
  if (!self) co_return;
  std::string name = playerData.playerCharacterInfo ? playerData.playerCharacterInfo->name : "";
  if (auto* t = playerName.get()) t->text = name.empty() ? "无名氏" : name;
  KeepLooksInFront(gameObject());
  ShowPortrait(player, name.empty() ? "无名氏" : name, playerData.playerCharacterInfo ? playerData.playerCharacterInfo->path : "",
               false);

  GeneralData generals =
      co_await ReadOrDefault<GeneralData>(dirName, keys.Key("GeneralData"), [] { return GeneralData::Create(); }, failed);
  if (!self) co_return;
  // These count the generals met in each group, not the views filled. With two views on duty, a
  // third such general arrives at i = 2 and is skipped; with only one, the loop after this hides
  // the second view.
  size_t up = 0, down = 0;
  for (auto& g : generals.generalCharacterInfos) {
    if (!g) continue;
    bool onDuty = g->state == GameScripts::UI::Components::GeneralCharacterInfo::State::OnState;
    auto& views = onDuty ? upskels : downskels;
    size_t& i = onDuty ? up : down;
    // A general without a path is passed on with an empty name, which hides the view but still
    // uses up its place.
    if (i < views.size())
      ShowPortrait(views[i], g->path.empty() ? "" : g->name, g->path,
                   g->type == GameScripts::UI::Components::SaveCharacterType::SkeletalCharacter);
    ++i;
  }
  for (; up < upskels.size(); ++up) ShowPortrait(upskels[up], "");
  for (; down < downskels.size(); ++down) ShowPortrait(downskels[down], "");

  auto armys = co_await ReadOrDefault<std::shared_ptr<ArmysData>>(
      dirName, keys.Key("ArmysData"), [] { return ArmysData::Create(); }, failed);
  if (!self) co_return;
  for (size_t i = 0; i < armies.size(); ++i) {
    std::string n, look;
    if (armys && i < armys->armyInfos.size() && armys->armyInfos[i]) {
      n = armys->armyInfos[i]->name;
      // An empty name would hide the slot, so a squad that exists gets a general caption instead.
      if (n.empty()) n = "兵";
      look = armys->armyInfos[i]->path;
    }
    ShowPortrait(armies[i], n, look, false);
  }

  auto counters = co_await ReadOrDefault<StorageDataManager::Counters>(
      dirName, keys.Key("NormalItem"), [] { return StorageDataManager::CreateNormalItem(); }, failed);
  if (!self) co_return;
  // A counter that the record lacks, or holds as null, is shown as 0.
  auto count = [&](NormalItem::Type t) -> long long {
    auto* p = counters.find(t);
    return p && *p ? (*p)->value() : 0;
  };
  if (auto* t = gold.get()) t->text = GroupThousands(count(NormalItem::Type::Gold));
  if (auto* t = human.get()) t->text = GroupThousands(count(NormalItem::Type::Human));
  // Set only at the end, so readFailed() stays false while Setup is running and also when it stops
  // early.
  _readFailed = failed;
}

namespace {
eng::GameObject* PortraitSlot(const std::string& name, eng::GameObject* parent, float size, eng::Color rim,
                              eng::Color ink = Skin::Ink) {
  auto* slot = CreateUiObject(name, parent, {size, size + 30});
  // ShowPortrait and StandOf find the children by the names frame, stand, Text and label, so a
  // rename here has to be made there too. The slot is 30 taller than the frame, which leaves room
  // for the 28-high label below it.
  auto* frame = CreatePanel("frame", slot, {size, size}, "frame");
  frame->color = rim;
  Place(frame, Anchor::Top, {0, 0});
  auto* letter = CreateText("Text", slot, "", size * 0.5f, ink, eng::TextAlign::MiddleCenter, {size, size});
  letter->bold = true;
  Place(letter, Anchor::Top, {0, 0});
  auto* stand = CreateUiObject("stand", frame->gameObject(), {size, size});
  // Moves the stand down from its default place by 0.42 of the size, which is 40.32 units for the
  // 96-unit player slot.
  RT(stand)->SetAnchoredPosition({0, -size * 0.42f});
  auto* label = CreateText("label", slot, "", 20, Skin::InkSoft, eng::TextAlign::MiddleCenter, {size + 30, 28});
  Place(label, Anchor::Bottom, {0, 0});
  return slot;
}
}  // namespace

ArchiveItem* ArchiveItem::Create(eng::GameObject* parent) {
  auto* row = CreateButton("ArchiveItem", parent, "", {1240, 170}, ButtonStyle::Plain);
  if (auto* cap = CaptionOf(row)) cap->gameObject()->SetActive(false);
  auto* bg = CreatePanel("bg", row->gameObject(), {1240, 170}, "list_item");
  // The background fills the whole row and must not catch pointer hits meant for the row's button.
  bg->raycastTarget = false;
  RT(bg->gameObject())->Fill();
  AddLayoutElement(row->gameObject(), 1240, 170);
  auto* item = row->gameObject()->AddComponent<ArchiveItem>();
  item->btn = eng::Ref<Button>(row);
  auto* go = row->gameObject();

  auto* name = CreateText("textName", go, "档案", Skin::TitleSize, Skin::Vermilion, eng::TextAlign::MiddleLeft, {200, 60});
  name->bold = true;
  Place(name, Anchor::TopLeft, {30, -18});
  auto* sign = CreatePanel("currentSign", go, {110, 44}, "button");
  sign->color = Skin::Jade;
  Place(sign, Anchor::TopLeft, {34, -96});
  auto* signText = CreateText("Text", sign->gameObject(), "当前", 24, Skin::TextLight, eng::TextAlign::MiddleCenter, {110, 44});
  signText->bold = true;
  item->currentSign = sign->gameObject()->ref();
  item->textName = eng::Ref<Text>(name);

  item->player = PortraitSlot("player", go, 96, Skin::Gold)->ref();
  Place(item->player.get(), Anchor::Left, {250, -4});
  auto* pn = CreateText("playerName", go, "", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {230, 50});
  Place(pn, Anchor::TopLeft, {370, -24});
  item->playerName = eng::Ref<Text>(pn);
  auto* ts = CreateText("textTimestamp", go, "", 24, Skin::InkSoft, eng::TextAlign::MiddleLeft, {260, 40});
  Place(ts, Anchor::TopLeft, {370, -78});
  item->textTimestamp = eng::Ref<Text>(ts);

  auto* goldIcon = CreateImage("goldIcon", go, Skin::Get("icon_gold"), {40, 40});
  Place(goldIcon, Anchor::BottomLeft, {370, 22});
  auto* goldText = CreateText("gold", go, "0", 26, Skin::Ink, eng::TextAlign::MiddleLeft, {110, 40});
  Place(goldText, Anchor::BottomLeft, {416, 22});
  item->gold = eng::Ref<Text>(goldText);
  auto* humanIcon = CreateImage("humanIcon", go, eng::Assets::LoadSprite("ui/messagebox/icon_human.svg", 100, 0.5f, 0.5f, 40, 40),
                                {40, 40});
  Place(humanIcon, Anchor::BottomLeft, {530, 22});
  auto* humanText = CreateText("human", go, "0", 26, Skin::Ink, eng::TextAlign::MiddleLeft, {110, 40});
  Place(humanText, Anchor::BottomLeft, {576, 22});
  item->human = eng::Ref<Text>(humanText);

  // Generals: two on duty, two resting; then the four squads.
  auto* gens = CreateUiObject("generals", go, {330, 130});
  Place(gens, Anchor::Left, {700, 0});
  AddHorizontalLayout(gens, 8, {}, eng::TextAlign::MiddleLeft);
  // Setup fills the views from index 0, so the order of creation is also the order in which
  // generals appear in the layout. The number of views made here is the limit of what the row can
  // show.
  for (int i = 0; i < 2; ++i) item->upskels.push_back(PortraitSlot("upskel" + std::to_string(i), gens, 72, Skin::Vermilion, Skin::TextLight)->ref());
  for (int i = 0; i < 2; ++i) item->downskels.push_back(PortraitSlot("downskel" + std::to_string(i), gens, 72, Skin::Azure, Skin::TextLight)->ref());
  auto* squads = CreateUiObject("armies", go, {220, 130});
  Place(squads, Anchor::Right, {-20, 0});
  AddHorizontalLayout(squads, 4, {}, eng::TextAlign::MiddleRight);
  for (int i = 0; i < 4; ++i) item->armies.push_back(PortraitSlot("army" + std::to_string(i), squads, 48, Skin::InkSoft, Skin::TextLight)->ref());
  return item;
}

}  // namespace GameScripts::UI::Components
