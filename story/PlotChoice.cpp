/*
 * Builds and runs a panel with two options, where a press rolls the option's success percent.
 * PlotChoice::Create builds the panel hidden; PlotChoice::Setup gives both options one shared
 * handler, has each parse its text, and waits. Parsing collects rewards and adds up the percent
 * from matching characters and talents. A press locks the option, rolls, pays the collected
 * rewards on success and passes the result to the handler, which locks both options and ends the
 * wait.
 */
#include "story/PlotChoice.h"

#include <charconv>

#include "data/managers/GameData.h"
#include "data/managers/StorageDataManager.h"
#include "data/managers/TalentDataManager.h"
#include "data/records/Talent.h"
#include "data/rules/PlayerRoot.h"
#include "data/tables/TalentTable.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/tools/RandomTools.h"
#include "foundation/widgets/Bars.h"
#include "story/PlotActors.h"
#include "story/TalkBox.h"

namespace GameScripts::Game::Plot {
using namespace eng::ui;
using GameData::NormalItem;

namespace {
// Null when there is no player data; Storage passes that on, so callers check before use.
GameData::GameData* Root() { return GameData::PlayerRoot::Get(); }
GameData::StorageDataManager* Storage() {
  auto* r = Root();
  return r ? r->storageDataManager.get() : nullptr;
}

// Cuts at whichever separator comes first and keeps empty pieces: "a||b" split at "|" gives "a",
// "" and "b". The result has at least one piece even for empty text, so parts[0] can be read
// without a check.
std::vector<std::string> SplitAny(const std::string& s, const std::vector<std::string>& seps) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t best = std::string::npos, len = 0;
    for (auto& sep : seps) {
      size_t at = s.find(sep, start);
      // A separator that is not found gives npos, the largest size_t, which can never be below
      // best. The length is kept with the position because separators differ in byte length.
      if (at < best) best = at, len = sep.size();
    }
    out.push_back(s.substr(start, best == std::string::npos ? std::string::npos : best - start));
    if (best == std::string::npos) break;
    start = best + len;
  }
  return out;
}
// Accepts the ASCII and the full-width colon, so the texts may use either.
std::vector<std::string> SplitItem(const std::string& s) { return SplitAny(s, {":", "："}); }

// The whole text must be a number: "12" gives 12 and "-3" gives -3, while "12%", " 12", "+12",
// empty text and values too large for int give nullopt.
std::optional<int> ToInt(const std::string& s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

void TalentChoiceItem::Setup(const std::string& id, int percent) {
  if (auto* t = talentItem.get()) t->text = id;
  if (auto* t = text.get()) t->text = "天赋加成+" + std::to_string(percent) + "%";
}

void PlotChoiceItem::BindButton() {
  // The listener holds a Ref instead of the bare pointer and asks it again at each press, so a
  // press that finds the item gone does nothing. Each call of BindButton adds another listener;
  // Create calls it once per option.
  eng::Ref<PlotChoiceItem> self(this);
  if (auto* b = optionBtn.get())
    b->onClick.AddListener([self] {
      if (auto* it = self.get()) it->OnClick();
    });
}

// The Gold returned for an unknown key is only a filler; callers must look at known before using
// the type.
NormalItem::Type PlotChoiceItem::RewardType(const std::string& key, bool& known) {
  auto& dic = NormalItem::ItemDic();
  auto it = dic.find(key);
  known = it != dic.end();
  return known ? it->second : NormalItem::Type::Gold;
}

// The numbers are compared with the talent value of the character records, so they must stay in
// step with that enum. The tests run in order and the first hit wins; a word with none of the
// three characters, even an empty one, gives 3.
int PlotChoiceItem::GetTypeByStr(const std::string& word) {
  if (word.find("武") != std::string::npos) return 0;
  if (word.find("智") != std::string::npos) return 1;
  if (word.find("魅") != std::string::npos) return 2;
  return 3;
}

void PlotChoiceItem::SetupBtn(const std::string& value) {
  if (auto* t = btnText.get()) t->text = value;
}

// Reads entries of the form key:amount, separated by "|". A bad entry is skipped on its own and
// the rest still count: one without a colon or with an unknown key silently, one with no storage
// item or an unreadable amount with an error in the log.
void PlotChoiceItem::SetupReward(const std::string& value) {
  for (auto& entry : SplitAny(value, {"|"})) {
    auto parts = SplitItem(entry);
    if (parts.size() < 2) continue;
    bool known = false;
    auto type = RewardType(parts[0], known);
    if (!known) continue;
    auto* s = Storage();
    if (!s || !s->GetItem(type)) {
      eng::Log::Error("找不到配置的奖励类型-" + parts[0]);
      continue;
    }
    auto amount = ToInt(parts[1]);
    if (!amount) {
      eng::Log::Error("剧情选项奖励数量无法读取: " + entry);
      continue;
    }
    // Only noted here; the storage is changed in OnClick, after a successful roll.
    itemAdds.push_back({type, parts[0], *amount});
  }
  if (auto* t = reward.get()) t->text = "奖励: " + value;
}

// Reads one word and a percent per matching character. With "武:10" the word gives attribute 0, and
// three characters with that talent add 3 * 10 = 30 to the success percent. With no match the line
// shows +0%.
void PlotChoiceItem::CharacterIncrease(const std::string& value) {
  auto parts = SplitItem(value);
  auto percent = parts.size() >= 2 ? ToInt(parts[1]) : std::nullopt;
  if (!percent) {
    eng::Log::Error("剧情选项人物加成无法读取: " + value);
    return;
  }
  int attr = GetTypeByStr(parts[0]);
  // The figures: the leading character by his own look, then each matching general by the
  // character-table row of his `path` (a general whose path is his own look text wears that look).
  std::vector<PortraitLook> looks;
  if (auto* s = Storage()) {
    auto& player = s->playerData().playerCharacterInfo;
    if (player && (int)player->talent == attr) looks.push_back({false, player->path});
    for (auto& g : s->generalData().generalCharacterInfos)
      if (g && (int)g->talent == attr)
        looks.push_back(PortraitLookOf(g->path, g->type == UI::Components::SaveCharacterType::SkeletalCharacter));
  }
  // The figures are decoration: without a root none are drawn, but the percent below still counts
  // them.
  if (auto* root = characterRoot.get()) {
    auto xs = Tools::ObjectTools::HorLayoutAlign((int)looks.size(), 40);
    for (size_t i = 0; i < looks.size(); ++i) {
      auto* slot = CreateUiObject("figure" + std::to_string(root->children().size()), root, {40, 80});
      RT(slot)->SetAnchoredPosition({xs[i] * 1.6f, -30});
      // CreatePortrait always gives a bubble, which is hidden here because these figures do not
      // speak. The rising sorting order draws later figures over earlier ones.
      if (auto* box = CreatePortrait(slot, looks[i], 40, 60 + (int)i)) box->gameObject()->SetActive(false);
    }
  }
  int add = (int)looks.size() * *percent;
  if (auto* t = textCharacterIncrease.get()) t->text = parts[0] + "+" + std::to_string(add) + "%";
  succPercent += add;
}

// Reads a talent id and one percent per level. With "T:5|10|15" and the talent at level 2,
// values[1] adds 10.
void PlotChoiceItem::TalentIncrease(const std::string& value) {
  auto parts = SplitItem(value);
  auto* root = Root();
  if (parts.size() < 2 || !root || !root->talentDataManager) {
    eng::Log::Error("剧情选项天赋加成无法读取: " + value);
    return;
  }
  // Only an owned talent at level 1 or more adds its percent and shows its badge; showing the
  // option never adds a talent to the save.
  auto talent = root->talentDataManager->GetTalent(parts[0]);
  if (!talent || !talent->IsUnlocked()) return;
  int level = talent->level ? talent->level->Value() : 0;
  auto values = SplitAny(parts[1], {"|"});
  // Guards the index below: with three values, level 0 or level 4 adds nothing and shows no badge.
  if (level < 1 || level > (int)values.size()) return;
  auto read = ToInt(values[level - 1]);
  if (!read) {
    eng::Log::Error("剧情选项天赋加成无法读取: " + value);
    return;
  }
  int percent = *read;
  if (auto* r = talentRoot.get()) {
    auto* badge = CreateUiObject("talent" + std::to_string(r->children().size()), r, {220, 70});
    auto* bg = CreatePanel("bg", badge, {220, 70}, "panel_dark");
    RT(bg->gameObject())->Fill();
    auto* name = CreateText("talentItem", badge, "", 20, Skin::Gold, eng::TextAlign::MiddleCenter, {210, 30});
    Place(name, Anchor::Top, {0, -4});
    auto* cap = CreateText("text", badge, "", 20, Skin::TextLight, eng::TextAlign::MiddleCenter, {210, 30});
    Place(cap, Anchor::Bottom, {0, 4});
    auto* item = badge->AddComponent<TalentChoiceItem>();
    item->talentItem = eng::Ref<Text>(name);
    item->text = eng::Ref<Text>(cap);
    item->Setup(parts[0], percent);
  }
  // Outside the badge block, so the bonus counts even when there is no talentRoot to show it in.
  succPercent += percent;
}

// Starts the option afresh, then reads the content line by line as key>value. The resets must come
// before the loop, since the reward, character and talent lines add to succPercent and itemAdds.
// Lines without ">" or with another key are ignored.
eng::Task<ChoiceResult> PlotChoiceItem::Setup(std::string content) {
  _task = std::make_shared<eng::CompletionSource<ChoiceResult>>();
  _locked = false;
  succPercent = 0;
  itemAdds.clear();
  if (auto* b = optionBtn.get()) b->interactable = true;
  size_t start = 0;
  // The <= lets empty content, or the empty piece after a final newline, pass through once as an
  // empty line; the loop leaves at the break when no newline is left.
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t gt = line.find('>');
    if (gt != std::string::npos) {
      std::string key = line.substr(0, gt), rest = line.substr(gt + 1);
      // A second ">" ends the value: "方式>A>B" gives "A". Without one, find returns npos and substr
      // takes the whole rest.
      std::string value = rest.substr(0, rest.find('>'));
      if (key == "方式") SetupBtn(value);
      else if (key == "奖励") SetupReward(value);
      else if (key == "人物加成") CharacterIncrease(value);
      else if (key == "天赋加成") TalentIncrease(value);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Must follow the loop, because the character and talent lines may come in any order. The bar
  // takes a fraction: 45 percent becomes 0.45.
  if (auto* t = totalIncrease.get()) t->text = "最终成功率: " + std::to_string(succPercent) + "%";
  if (auto* p = progress.get()) p->Setup(succPercent * 0.01f);
  return _task->task();
}

// Sets the flag as well as the button, so OnClick refuses even if it is reached by another way
// than the button.
void PlotChoiceItem::Lock() {
  _locked = true;
  if (auto* b = optionBtn.get()) b->interactable = false;
}

void PlotChoiceItem::OnClick() {
  // Nothing happens before Setup has made a task, or once the option is locked or resolved.
  if (_locked || !_task || _task->done()) return;
  // Locked before the roll, so one Setup allows one roll and rewards cannot be paid twice.
  Lock();
  if (!Tools::RandomTools::RandomBool(succPercent)) {
    eng::Log::Info("plot choice: failed at " + std::to_string(succPercent) + "%");
    // A default ChoiceResult stands for failure; PlotChoice::Setup also returns it when an option
    // is missing.
    Resolve(ChoiceResult{});
    return;
  }
  std::string summary;
  auto* s = Storage();
  for (size_t i = 0; i < itemAdds.size(); ++i) {
    auto& r = itemAdds[i];
    // Paid before Resolve, so whoever waits for the result already finds the new amounts in
    // storage.
    if (auto* item = s ? s->GetItem(r.type) : nullptr) item->value(item->value() + r.amount);
    summary += r.key + " +" + std::to_string(r.amount);
    // A newline between rewards but not after the last one.
    if (i + 1 < itemAdds.size()) summary += "\n";
  }
  eng::Log::Info("plot choice: success \"" + summary + "\"");
  Resolve(ChoiceResult{summary});
}

void PlotChoiceItem::Resolve(const ChoiceResult& r) {
  // The local copy keeps the completion source alive through SetResult, even if code that runs
  // from it calls Setup and replaces _task.
  auto task = _task;
  auto then = onResolved;  // a copy: the handler may replace the option's handlers
  if (task) task->SetResult(r);
  if (then) then(r);
}

// The texts are taken by value because this is a coroutine: they live in its frame, whatever the
// caller does with its own strings. With an option missing it returns at once instead of waiting
// for a press that cannot come.
eng::Task<ChoiceResult> PlotChoice::Setup(std::string a, std::string b) {
  auto* ia = optionA.get();
  auto* ib = optionB.get();
  if (!ia || !ib) co_return ChoiceResult{};
  // The first option to resolve decides; the other takes no press after it.
  auto done = std::make_shared<eng::CompletionSource<ChoiceResult>>();
  // Captures Refs and the shared completion source, not this, since the handler stays stored in
  // both options. It locks both before setting the result, so the other option can no longer
  // resolve and done is set once.
  auto finish = [ra = eng::Ref<PlotChoiceItem>(ia), rb = eng::Ref<PlotChoiceItem>(ib), done](const ChoiceResult& r) {
    if (auto* x = ra.get()) x->Lock();
    if (auto* y = rb.get()) y->Lock();
    done->SetResult(r);
  };
  ia->onResolved = finish;
  ib->onResolved = finish;
  // The tasks returned here are not needed, as the result arrives through onResolved. Setup also
  // clears each option's lock.
  ia->Setup(a);
  ib->Setup(b);
  co_return co_await done->task();
}

namespace {
// Builds one card and hands its parts to the item; the button does nothing until BindButton is
// called. The rows are placed by hand, each offset lying past the previous offset plus height: the
// button takes 36 + 96 = 132, so the reward starts at 150. A taller row means moving those below
// it.
PlotChoiceItem* BuildOption(eng::GameObject* parent, const std::string& name) {
  auto* card = CreatePanel(name, parent, {700, 560}, "panel");
  auto* go = card->gameObject();
  auto* item = go->AddComponent<PlotChoiceItem>();
  auto* btn = CreateButton("optionBtn", go, "", {480, 96});
  Place(btn, Anchor::Top, {0, -36});
  item->optionBtn = eng::Ref<Button>(btn);
  item->btnText = eng::Ref<Text>(CaptionOf(btn));
  auto* reward = CreateText("reward", go, "", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleCenter, {640, 56});
  Place(reward, Anchor::Top, {0, -150});
  item->reward = eng::Ref<Text>(reward);
  auto* chars = CreateUiObject("characterRoot", go, {640, 90});
  Place(chars, Anchor::Top, {0, -220});
  item->characterRoot = chars->ref();
  auto* ci = CreateText("textCharacterIncrease", go, "", 28, Skin::Jade, eng::TextAlign::MiddleCenter, {640, 44});
  Place(ci, Anchor::Top, {0, -316});
  item->textCharacterIncrease = eng::Ref<Text>(ci);
  auto* talents = CreateUiObject("talentRoot", go, {640, 74});
  Place(talents, Anchor::Top, {0, -366});
  AddHorizontalLayout(talents, 12, {}, eng::TextAlign::MiddleCenter);
  item->talentRoot = talents->ref();
  auto* total = CreateText("totalIncrease", go, "", 30, Skin::Vermilion, eng::TextAlign::MiddleCenter, {640, 48});
  total->bold = true;
  Place(total, Anchor::Bottom, {0, 70});
  item->totalIncrease = eng::Ref<Text>(total);
  auto* track = CreatePanel("progressTrack", go, {560, 26}, "panel_dark");
  Place(track, Anchor::Bottom, {0, 34});
  auto* fill = CreateImage("bar", track->gameObject(), Skin::Get("slider_fill"), {560, 26});
  fill->type = Image::Type::Sliced;
  Place(fill, Anchor::Left, {0, 0});
  auto* prog = track->gameObject()->AddComponent<UI::Progress>();
  // The same 560 as the width of the track and the bar; change them together.
  prog->total = 560;
  prog->bar = eng::Ref<Image>(fill);
  item->progress = eng::Ref<UI::Progress>(prog);
  return item;
}
}  // namespace

// The panel is returned inactive, so the caller has to activate it to show the choice.
PlotChoice* PlotChoice::Create(eng::GameObject* parent) {
  auto* root = CreateUiObject("plotChoice", parent);
  RT(root)->Fill();
  CreateMask("mask", root, 0.45f);
  auto* title = CreateText("title", root, "你要怎么做？", 52, Skin::PaperLight, eng::TextAlign::MiddleCenter, {900, 80});
  title->bold = true;
  title->shadow = true;
  Place(title, Anchor::Top, {0, -120});
  // Wide enough for both cards and the gap: 700 + 80 + 700 = 1480.
  auto* row = CreateUiObject("options", root, {1500, 560});
  Place(row, Anchor::Center, {0, -40});
  AddHorizontalLayout(row, 80, {}, eng::TextAlign::MiddleCenter);
  auto* choice = root->AddComponent<PlotChoice>();
  choice->optionA = eng::Ref<PlotChoiceItem>(BuildOption(row, "optionA"));
  choice->optionB = eng::Ref<PlotChoiceItem>(BuildOption(row, "optionB"));
  // Comes after BuildOption, because BindButton skips an item whose optionBtn is not set yet.
  for (auto* it : {choice->optionA.get(), choice->optionB.get()}) it->BindButton();
  root->SetActive(false);
  return choice;
}

}  // namespace GameScripts::Game::Plot
