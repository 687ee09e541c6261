/*
 * Settles a finished round from one LiquidateData record and shows the result in two windows.
 * GeneralEventSummaryUI fills its page at once, while RoundLiquidateUI reveals the same kind of
 * data step by step in a coroutine. Both book through the same static helpers: BookCounters pays
 * gold and recruits, RaiseTalents lifts levels and RemoveLostPieces takes equipment from storage.
 * Each entry books again, so a record should be shown by one window, once. Leaving either window
 * goes to the camp, and the builders at the end create the objects the windows fill.
 */
#include "run_screens/summary/GeneralEventSummaryUI.h"

#include <algorithm>
#include <any>

#include "data/ConstData.h"
#include "data/managers/GameData.h"
#include "data/records/EquipItem.h"
#include "data/records/Talent.h"
#include "data/rules/DataNotices.h"
#include "data/rules/PlayerRoot.h"
#include "data/rules/RewardGrant.h"
#include "data/tables/TalentTable.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "foundation/scene/SceneMgr.h"
#include "run_screens/events/GeneralEventAffects.h"

namespace GameScripts::UI {

using namespace eng::ui;
using GameData::StorageDataManager;
using PropType = LiquidateData::CharacterPropChangeData::PropertyType;

namespace {
// The summary's lists are 158 px high inside their frames: pieces (150 x 176) and talents (200 x 236)
// are drawn smaller to fit.
constexpr float kListScale = 0.85f, kTalentScale = 0.64f;
// Where the lists begin under the counters, and the height of one titled list with its spacing.
constexpr float kListsTop = -86, kListStep = 216, kCaptionHeight = 50;

// Null while there is no player root or no loaded storage; callers check before use.
StorageDataManager* Storage() {
  auto* r = GameData::PlayerRoot::Get();
  return r ? r->storageDataManager.get() : nullptr;
}

// Replaces the first "{0}" only. A pattern without one comes back unchanged, which lets Reveal
// pass plain headings with a dummy 0.
std::string Fill(std::string pattern, int v) {
  auto at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(v));
  return pattern;
}

void GoToCamp() {
  // When set, the toCamp hook takes the place of the scene change.
  if (GeneralEventSummaryUI::toCamp) GeneralEventSummaryUI::toCamp();
  else Managers::SceneMgr::ToMainScene().Forget("settlement to the camp");
}

eng::GameObject* ContentOf(ScrollRect* s) {
  auto* c = s ? s->content.get() : nullptr;
  return c ? c->gameObject() : nullptr;
}

void ClearChildren(eng::GameObject* root) {
  if (!root) return;
  // The pointers are collected first, because destroying a child changes the list being walked.
  std::vector<eng::GameObject*> old;
  for (auto& ch : root->children()) old.push_back(ch.get());
  for (auto* o : old) eng::GameObject::DestroyImmediate(o);
}

// The list's parent object: the label and the list together.
eng::GameObject* ListParent(ScrollRect* s) {
  // A list without a parent stands in for itself, so callers can still hide something.
  auto* p = s ? s->gameObject()->parent() : nullptr;
  return p ? p : (s ? s->gameObject() : nullptr);
}

eng::GameObject* AddEquipWidget(eng::GameObject* parent, const std::string& templ,
                                const std::shared_ptr<GameData::EquipItem>& stack, bool pictureOnly,
                                float scale = 1.f) {
  // Returns null when there is nothing to build or the template cannot be made; in the latter case
  // the empty slot is removed too, so it takes no room in the list.
  if (!parent || !stack) return nullptr;
  // In a slot of the widget's scaled size, so that a list lays the pieces out as they are drawn.
  auto* slot = CreateUiObject("equipSlot", parent, {10, 10});
  // RoundLiquidateUI passes an empty name and so gets the configured template.
  auto* go = eng::Templates::Instantiate(templ.empty() ? Config::GameConfig::Instance().equipItemTemplate : templ, slot);
  if (!go) {
    eng::GameObject::DestroyImmediate(slot);
    return nullptr;
  }
  // The slot's 10 x 10 was only a placeholder. A 150 x 176 piece at 0.85 gets a slot of 127.5 x
  // 149.6, since the local scale set below leaves the piece's own rectangle at full size.
  const eng::Vec2 size = RT(go)->size();
  RT(slot)->SetSize({size.x * scale, size.y * scale});
  Place(go, Anchor::Center);
  EquipCardSetup setup;
  setup.item = stack;
  setup.levelFromDisplayLevel = false;  // level 0
  setup.observeChanges = false;
  setup.draggable = false;
  go->SendMessage(kSetupEquipCard, std::any(setup));
  if (pictureOnly) go->SendMessage(kStripEquipBehaviour, std::any());
  go->transform().localScale = eng::Vec3{scale, scale, 1};
  return go;
}

std::string PropName(PropType t) {
  switch (t) {
    case PropType::攻击: return "攻击";
    case PropType::血量: return "血量";
    case PropType::移速: return "移速";
    case PropType::军团攻击: return "军团攻击";
    case PropType::军团血量: return "军团血量";
  }
  // Reached only by a value outside the five cases.
  return "属性";
}

// One stat-change row: who, what, by how much (green up, red down).
eng::GameObject* BuildPropChangeRow(eng::GameObject* parent, const LiquidateData::CharacterPropChangeData& d) {
  auto* row = CreatePanel("characterPropChange", parent, {1100, 44}, "list_item");
  AddLayoutElement(row->gameObject(), 1100, 44);
  auto* name = CreateText("textName", row->gameObject(), d.name.empty() ? "无名之辈" : d.name, Skin::SmallSize,
                          Skin::Ink, eng::TextAlign::MiddleLeft, {520, 40});
  Place(name, Anchor::Left, {24, 0});
  // Negative numbers bring their own minus: 5 shows as "+5", -3 as "-3", and 0 as "+0" in the
  // rising colour.
  const std::string sign = d.value >= 0 ? "+" : "";
  auto* value = CreateText("textValue", row->gameObject(), PropName(d.type) + " " + sign + std::to_string(d.value),
                           Skin::SmallSize, d.value >= 0 ? Skin::Jade : Skin::Vermilion, eng::TextAlign::MiddleRight,
                           {400, 40});
  Place(value, Anchor::Right, {-24, 0});
  return row->gameObject();
}

// Indexed by the campsite value clamped to 0..4, so the array must keep five entries or the clamp
// must change with it.
const char* kCampIcons[] = {"ui/summary/camp_0.svg", "ui/summary/camp_1.svg", "ui/summary/camp_2.svg",
                            "ui/summary/camp_3.svg", "ui/summary/camp_4.svg"};

}  // namespace

// ---- booking shared by both windows

void GeneralEventSummaryUI::BookCounters(const LiquidateData& d) {
  // Adds base, halo and event amounts. Attach amounts are left out: with 100 + 20 + 30 and 50
  // attached, gold rises by 150. Nothing marks the record as paid, so a second call pays again.
  auto* s = Storage();
  if (!s) {
    eng::Log::Warn("summary: no saved game to book the settlement into");
    return;
  }
  // Declared ahead of the writes so that it is alive while both counters change.
  GameData::RewardGrant grant(s, "回合结算");
  if (auto* g = s->Gold()) g->value(g->value() + d.baseGold + d.haloGold + d.eventGold);
  if (auto* h = s->Human()) h->value(h->value() + d.baseHuman + d.haloHuman + d.eventHuman);
}

std::vector<Reward> GeneralEventSummaryUI::BookedRewards(const LiquidateData& d, bool withEventEquips) {
  // These sums must match the ones in BookCounters, or the ledger reports other amounts than were
  // paid.
  std::vector<Reward> out{{"gold", d.baseGold + d.haloGold + d.eventGold},
                          {"human", d.baseHuman + d.haloHuman + d.eventHuman}};
  // Each event stack counts as one piece. Reveal passes false because it reports every such piece
  // when its widget appears; true would report them twice.
  if (withEventEquips && d.gainEquips)
    for (auto& stack : *d.gainEquips)
      if (stack && GeneralEventAffects::IsEventEquip(stack.get())) out.push_back({"equip:" + stack->tableId, 1});
  return out;
}

void GeneralEventSummaryUI::RaiseTalents(const LiquidateData& d) {
  if (!d.upgradedTalents) return;
  for (auto& t : *d.upgradedTalents) {
    if (!t || !t->level) continue;
    auto* row = AutoGenerated::TalentTable::getline(t->tableId);
    // Without a table row the current level is the cap, so the talent stays as it is. With a cap
    // of 5, level 4 becomes 5 and level 5 stays.
    const int maxLevel = row ? row->maxLevel : t->level->Value();
    t->level->SetValue(std::min(t->level->Value() + 1, maxLevel));
  }
}

void GeneralEventSummaryUI::RemoveLostPieces(const LiquidateData& d) {
  auto* s = Storage();
  if (!s || !d.loseEquips) return;
  for (auto& stack : *d.loseEquips) {
    if (!stack) continue;
    // Finds the lowest level that still has pieces: counts of 0, 2, 1 give q = 1. If every count
    // is zero q stays -1 and nothing is removed.
    int q = -1;
    for (size_t i = 0; i < stack->levelCounts.size(); ++i)
      if (stack->levelCounts[i] && stack->levelCounts[i]->Value() > 0) {
        q = (int)i;
        break;
      }
    if (q >= 0) s->Remove(stack->tableId, q);
  }
}

// ---- GeneralEventSummaryUI

void GeneralEventSummaryUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  // Cleared first, so that opening without a usable argument does not book the previous record
  // again.
  record = {};
  if (!args.empty())
    if (auto* d = std::any_cast<LiquidateData>(&args[0])) record = *d;
  const auto& d = record;
  // The text includes the attached amounts that BookCounters leaves out: 150 booked and 50
  // attached read as 200.
  if (auto* t = textGold.get())
    t->text = Fill("获得金币：{0}", d.baseGold + d.haloGold + d.eventGold + d.attachGold);
  if (auto* t = textHuman.get())
    t->text = Fill("征得兵力：{0}", d.baseHuman + d.haloHuman + d.eventHuman + d.attachHuman);
  BookCounters(d);
  // New on this page: the income it books and the events' equipment (the board's finds and its gold
  // and recruits were shown on the board's own pages).
  RewardLedger::Shown(BookedRewards(d, true), "回合结算");
  // All three groups start hidden; each is switched on again below only if it has entries.
  for (auto* s : {gainEquipRoot.get(), loseEquipRoot.get(), upgradeTalentRoot.get()})
    if (auto* p = ListParent(s)) p->SetActive(false);
  // Raised before the talent widgets are made, so nothing drawn later from these objects shows the
  // old level.
  RaiseTalents(d);

  // A null list and an empty one both count as no gain.
  const bool anyGain = d.gainEquips && !d.gainEquips->empty();
  if (auto* p = ListParent(gainEquipRoot.get())) p->SetActive(anyGain);
  if (anyGain) {
    auto* c = ContentOf(gainEquipRoot.get());
    ClearChildren(c);
    for (auto& stack : *d.gainEquips) AddEquipWidget(c, equipTemplate, stack, false, kListScale);
    if (auto* s = gainEquipRoot.get()) s->setHorizontalNormalizedPosition(0);
  }
  const bool anyLose = d.loseEquips && !d.loseEquips->empty();
  if (auto* p = ListParent(loseEquipRoot.get())) p->SetActive(anyLose);
  if (anyLose) {
    auto* c = ContentOf(loseEquipRoot.get());
    ClearChildren(c);
    // The lost pieces are drawn as pictures only, and drawn before RemoveLostPieces touches
    // storage.
    for (auto& stack : *d.loseEquips) AddEquipWidget(c, equipTemplate, stack, true, kListScale);
    RemoveLostPieces(d);
  }
  const bool anyTalent = d.upgradedTalents && !d.upgradedTalents->empty();
  if (auto* p = ListParent(upgradeTalentRoot.get())) p->SetActive(anyTalent);
  if (anyTalent) {
    auto* c = ContentOf(upgradeTalentRoot.get());
    ClearChildren(c);
    for (auto& t : *d.upgradedTalents)
      if (t && makeTalentWidget) makeTalentWidget(c, t->tableId, kTalentScale);
  }
  // With nothing to list, the whole area is hidden and the stat changes move up into its place.
  if (auto* r = itemsRoot.get()) r->SetActive(anyGain || anyLose || anyTalent);

  if (auto* root = characterRoot.get()) {
    ClearChildren(root);
    const bool anyChange = d.characterPropChangeDatas && !d.characterPropChangeDatas->empty();
    if (anyChange)
      for (auto& row : *d.characterPropChangeDatas) BuildPropChangeRow(root, row);
    // The changes, under their caption, follow the lists shown, or the counters when no list is.
    const int lists = (anyGain ? 1 : 0) + (anyLose ? 1 : 0) + (anyTalent ? 1 : 0);
    // With two lists shown, top is -86 - 432 - 10 = -528 and the rows start at -578, below the
    // caption; with none they start at -146.
    const float top = kListsTop - (float)lists * kListStep - 10.f;
    // Looked up by name among the root's siblings, so the name must match the one BuildSummary
    // gives.
    auto* caption = root->parent() ? root->parent()->FindChild("characterCaption") : nullptr;
    if (caption) {
      RT(caption)->SetAnchoredPosition({0, top});
      caption->SetActive(anyChange);
    }
    RT(root)->SetAnchoredPosition({0, caption ? top - kCaptionHeight : top});
    root->SetActive(anyChange);
  }
  if (auto* b = btnClose.get()) b->gameObject()->SetActive(true);
}

void GeneralEventSummaryUI::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  GoToCamp();
}

// ---- RoundLiquidateUI

void RoundLiquidateUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  record = {};
  if (!args.empty())
    if (auto* d = std::any_cast<LiquidateData>(&args[0])) record = *d;
  // Stays 0, the first camp picture, when no game is loaded.
  int site = 0;
  if (auto* s = Storage())
    if (auto* c = s->Campsite()) site = c->value();
  // A campsite value of 7 would be clamped to 4 and show the last picture.
  if (auto* img = campIcon.get())
    img->sprite = eng::Assets::LoadSprite(kCampIcons[std::clamp(site, 0, 4)], 100);
  // Hidden until Reveal reaches its end, so the player cannot use it to leave halfway through the
  // list.
  if (auto* b = btnClose.get()) b->gameObject()->SetActive(false);
  // Not awaited: OnEnter returns while the reveal goes on, bound to this window.
  Reveal().BindTo(this).Forget("round settlement reveal");
}

eng::Task<void> RoundLiquidateUI::Wait() {
  // The sound starts first and the quarter second follows, so each new line or piece appears after
  // its sound has begun.
  GameData::DataNotices::PlayAudio(GameData::ConstData::Instance().audio_score, 0.5f);
  co_await eng::DelayReal(0.25f);
}

eng::Task<void> RoundLiquidateUI::Reveal() {
  // A copy held by the coroutine, so a change to record during a wait does not alter the run in
  // progress.
  const auto d = record;
  // Replaces any old text; the lines below are appended to it.
  if (auto* t = content.get()) t->text = "金币增加:\n";
  totalGold = d.baseGold + d.haloGold + d.eventGold;
  totalHuman = d.baseHuman + d.haloHuman + d.eventHuman;
  // Paid before the first wait, so the counters do not depend on the animation reaching its end.
  GeneralEventSummaryUI::BookCounters(d);
  // The gained equipment is already in storage: the board stored what it found when it found it
  // (the blacksmith's entries are the stored stacks themselves) and the events stored theirs. Storing
  // the list again here would count every piece twice.
  for (auto* p : {gainEquipRoot.get(), loseEquipRoot.get(), upgradeTalentRoot.get()})
    if (auto* parent = p ? p->parent() : nullptr) parent->SetActive(false);
  GeneralEventSummaryUI::RaiseTalents(d);
  // Shown in this order, one per wait: nine entries take about 2.25 seconds. The recruit heading
  // has no "{0}", so its 0 is never printed. The colour and bold tags need the richText flag set
  // in BuildRoundLiquidate.
  const std::pair<const char*, int> lines[] = {
      {"基础收入+{0}  ", d.baseGold},
      {"内政光环+{0}\n", d.haloGold},
      {"事件收入+{0}  ", d.eventGold},
      {"<color=#00ff00>最终收入<b>+{0}</b></color>\n\n", totalGold},
      {"兵力增长:\n", 0},
      {"基础新兵+{0}  ", d.baseHuman},
      {"征兵光环+{0}\n", d.haloHuman},
      {"事件增兵+{0}  ", d.eventHuman},
      {"<color=#00ff00>最终新兵<b>+{0}</b></color>", totalHuman}};
  for (auto& [pattern, v] : lines) {
    co_await Wait();
    if (auto* t = content.get()) t->text += Fill(pattern, v);
  }
  // Reported once both totals are on screen.
  RewardLedger::Shown(GeneralEventSummaryUI::BookedRewards(d, false), "回合结算");
  co_await Wait();
  // Switches the whole row, label included, through the list's parent. Old children are cleared
  // only when new ones follow, as a hidden row shows nothing.
  auto reveal = [&](eng::GameObject* root, bool any) {
    if (auto* parent = root ? root->parent() : nullptr) parent->SetActive(any);
    if (any) ClearChildren(root);
  };
  const bool anyGain = d.gainEquips && !d.gainEquips->empty();
  reveal(gainEquipRoot.get(), anyGain);
  if (anyGain)
    for (auto& stack : *d.gainEquips) {
      AddEquipWidget(gainEquipRoot.get(), "", stack, false);
      // Only event equipment is reported here, one entry as each piece appears.
      if (stack && GeneralEventAffects::IsEventEquip(stack.get()))
        RewardLedger::Shown({{"equip:" + stack->tableId, 1}}, "回合结算");
      co_await Wait();
    }
  const bool anyLose = d.loseEquips && !d.loseEquips->empty();
  reveal(loseEquipRoot.get(), anyLose);
  if (anyLose) {
    for (auto& stack : *d.loseEquips) {
      AddEquipWidget(loseEquipRoot.get(), "", stack, true);
      co_await Wait();
    }
    // Runs after the last lost piece has been drawn, so each widget is built from its stack before
    // the removal.
    GeneralEventSummaryUI::RemoveLostPieces(d);
  }
  const bool anyTalent = d.upgradedTalents && !d.upgradedTalents->empty();
  reveal(upgradeTalentRoot.get(), anyTalent);
  if (anyTalent)
    for (auto& t : *d.upgradedTalents) {
      if (t && GeneralEventSummaryUI::makeTalentWidget)
        GeneralEventSummaryUI::makeTalentWidget(upgradeTalentRoot.get(), t->tableId, 1.f);
      co_await Wait();
    }
  // The last step of the reveal; from here on the window can be closed with its button.
  if (auto* b = btnClose.get()) b->gameObject()->SetActive(true);
}

void RoundLiquidateUI::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  GoToCamp();
}

// ---- templates

namespace {

// A titled horizontal list ("label" + scroll view) under `parent`; returns the scroll view.
ScrollRect* TitledList(const std::string& name, eng::GameObject* parent, const std::string& label, float y) {
  // The list must stay a direct child of this group, because ListParent hides label and list
  // together through it.
  auto* group = CreateUiObject(name + "Group", parent, {1180, 210});
  Place(group, Anchor::Top, {0, y});
  auto* text = CreateText("label", group, label, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {160, 190});
  Place(text, Anchor::Left, {0, 0});
  // The name given here is the list's own; the group around it carries the "Group" suffix.
  auto* list = CreateScrollView(name, group, {1010, 200}, false, true);
  Place(list, Anchor::Right, {0, 0});
  // The pieces and talents keep their own (scaled) size, centred in the row.
  if (auto* c = list->content.get())
    if (auto* h = c->gameObject()->GetComponent<HorizontalLayoutGroup>()) {
      h->spacing = 14;
      h->childControlHeight = false;
      h->childForceExpandHeight = false;
    }
  return list;
}

eng::GameObject* BuildSummary(eng::GameObject* parent) {
  auto w = CreateWindow("GeneralEventSummaryUI", parent, "回合总结", {1280, 900});
  auto* ui = w.root->AddComponent<GeneralEventSummaryUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  auto* gold = CreateText("textGold", w.body, "", 34, Skin::Ink, eng::TextAlign::MiddleLeft, {520, 56});
  Place(gold, Anchor::TopLeft, {60, -20});
  auto* goldIcon = CreateImage("goldIcon", w.body, eng::Assets::LoadSprite("ui/icon_gold.svg", 100), {48, 48});
  Place(goldIcon, Anchor::TopLeft, {8, -24});
  auto* human = CreateText("textHuman", w.body, "", 34, Skin::Ink, eng::TextAlign::MiddleLeft, {520, 56});
  Place(human, Anchor::TopLeft, {660, -20});
  auto* humanIcon =
      CreateImage("humanIcon", w.body, eng::Assets::LoadSprite("ui/messagebox/icon_human.svg", 100), {48, 48});
  Place(humanIcon, Anchor::TopLeft, {608, -24});
  auto* items = CreateUiObject("itemsRoot", w.body, {1180, 640});
  Place(items, Anchor::Top, {0, kListsTop});
  // The 210 high groups plus a spacing of 6 make kListStep, 216. OnEnter uses that step to place
  // the stat changes, so the three numbers must change together.
  AddVerticalLayout(items, 6);
  ui->gainEquipRoot = eng::Ref<ScrollRect>(TitledList("gainEquipRoot", items, "获得装备", 0));
  ui->loseEquipRoot = eng::Ref<ScrollRect>(TitledList("loseEquipRoot", items, "损失装备", -216));
  ui->upgradeTalentRoot = eng::Ref<ScrollRect>(TitledList("upgradeTalentRoot", items, "天赋提升", -432));
  // The name is the key OnEnter uses to find this caption, and both it and characterRoot must
  // share the same parent.
  auto* charsCaption = CreateText("characterCaption", w.body, "武将属性变化", Skin::BodySize, Skin::Ink,
                                  eng::TextAlign::MiddleLeft, {1100, kCaptionHeight});
  Place(charsCaption, Anchor::Top, {0, kListsTop});
  charsCaption->gameObject()->SetActive(false);
  auto* chars = CreateUiObject("characterRoot", w.body, {1160, 150});
  // Only a starting position; OnEnter moves the rows below whatever lists are shown.
  Place(chars, Anchor::Top, {0, kListsTop});
  AddVerticalLayout(chars, 4);
  ui->textGold = eng::Ref<Text>(gold);
  ui->textHuman = eng::Ref<Text>(human);
  ui->itemsRoot = items->ref();
  ui->characterRoot = chars->ref();
  ui->equipTemplate = Config::GameConfig::Instance().equipItemTemplate;
  ui->talentTemplate = Config::GameConfig::Instance().talentItemTemplate;
  ui->characterPropChangeTemplate = "characterPropChange";
  return w.root;
}

eng::GameObject* BuildRoundLiquidate(eng::GameObject* parent) {
  auto w = CreateWindow("RoundLiquidateUI", parent, "回合收入", {1280, 900});
  auto* ui = w.root->AddComponent<RoundLiquidateUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  // Has no sprite yet; OnEnter loads the one for the current campsite.
  auto* icon = CreateImage("campIcon", w.body, nullptr, {150, 150});
  icon->preserveAspect = true;
  Place(icon, Anchor::TopLeft, {30, -20});
  auto* text = CreateText("content", w.body, "", 30, Skin::Ink, eng::TextAlign::UpperLeft, {960, 300});
  // Needed for the colour and bold tags in the totals of Reveal.
  text->richText = true;
  Place(text, Anchor::TopLeft, {210, -20});
  // Builds a label and a list under one group and returns the list. Reveal shows or hides the row
  // through the list's parent, so nothing may be put between the two.
  auto row = [&](const std::string& name, const std::string& label, float y) {
    auto* group = CreateUiObject(name + "Group", w.body, {1180, 150});
    Place(group, Anchor::Top, {0, y});
    auto* t = CreateText("label", group, label, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {160, 150});
    Place(t, Anchor::Left);
    auto* list = CreateUiObject(name, group, {1010, 150});
    Place(list, Anchor::Right);
    AddHorizontalLayout(list, 12);
    // Scales the pieces down without changing the list's own 1010 x 150 rectangle.
    list->transform().localScale = eng::Vec3{0.8f, 0.8f, 1};
    return list;
  };
  // The rows are 156 apart, their height of 150 plus a gap of 6.
  ui->gainEquipRoot = row("gainEquipRoot", "获得装备", -330)->ref();
  ui->loseEquipRoot = row("loseEquipRoot", "损失装备", -486)->ref();
  ui->upgradeTalentRoot = row("upgradeTalentRoot", "天赋提升", -642)->ref();
  ui->campIcon = eng::Ref<Image>(icon);
  ui->content = eng::Ref<Text>(text);
  return w.root;
}

}  // namespace

// Ties each window name to its builder; it has to run before a screen is opened by either name.
void RegisterSummaryWindows() {
  Config::GameConfig::Instance().RegisterUI("GeneralEventSummaryUI", BuildSummary);
  Config::GameConfig::Instance().RegisterUI("RoundLiquidateUI", BuildRoundLiquidate);
}

}  // namespace GameScripts::UI
