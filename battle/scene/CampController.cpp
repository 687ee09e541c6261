/*
 * Runs one camp's reinforcement window as a loop between three signals: the army flag completing,
 * the remaining count changing and a generator reporting a drop. A full flag loads the count and
 * shows the generators; drops lower it, and CheckAndSetGenerators closes the window and restarts
 * the flag once the count is 0 or no generator has soldiers left. Soldiers come from a key
 * release, polled in Update, or from the Generate calls. Setup supplies the records and positions,
 * and the generators must be assigned before OnEnable, which hooks their drop events.
 */
#include "battle/scene/CampController.h"

#include "battle/scene/BattleSeams.h"
#include "data/ConstData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/tools/ArrayTools.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/Bars.h"

namespace GameScripts::Game {

bool RoleGeneratorBase::Exhausted() const {
  // A generator without a record counts as exhausted, so an unfilled squad slot can't hold the
  // window open.
  return !CharacterInfo || GeneratedCount >= CharacterInfo->ArmyCount();
}

eng::Vec2 CampController::KeyCallOffset(int j) {
  // Integer division picks the column and the remainder the row: j = 3 gives column 1, row 1, so x
  // = 1.8 - 2.1 = -0.3 and y = -1.7 + 1.7 = 0.
  return {1.8f - 2.1f * (float)(j / 2), -1.7f + 1.7f * (float)(j % 2)};
}

void CampController::Setup(const std::vector<UI::Components::ArmyCharacterInfo*>& infos,
                           const std::vector<eng::Vec2>& generatePositions) {
  GeneratePositions = generatePositions;
  for (size_t i = 0; i < roleGenerators.size(); ++i) {
    auto* g = roleGenerators[i].get();
    if (!g) continue;
    g->Setup(i < infos.size() ? infos[i] : nullptr);
  }
}

int CampController::RoleCount() const {
  auto* r = rootNode.get();
  return r ? r->transform().childCount() : 0;
}

bool CampController::Generate(int index, eng::Vec2 offset) {
  if (index < 0 || index >= (int)roleGenerators.size() || index >= (int)GeneratePositions.size()) return false;
  auto* g = roleGenerators[(size_t)index].get();
  if (!g) return false;
  eng::Vec2 p = GeneratePositions[(size_t)index] + offset;
  return g->Drop({p.x, p.y, 0}, Face());
}

bool CampController::Generate(eng::Vec2 offset) {
  _randomArr = Tools::ArrayTools::Shuffle(_randomArr);
  // Indexes without a generator or a position are refused by the indexed overload, so the loop
  // just moves on to the next one.
  for (int k : _randomArr)
    if (Generate(k, offset)) return true;
  return false;
}

bool CampController::CheckAndSetGenerators(int value) {
  bool anyLeft = false;
  for (auto& g : roleGenerators)
    if (g && !g->Exhausted()) anyLeft = true;
  if (value != 0 && anyLeft) return true;
  if (auto* r = roleGeneratorRoot.get()) r->SetActive(false);
  if (auto* bar = progressArmyFlag.get()) {
    bar->gameObject()->SetActive(true);
    bar->Reset();
  }
  return false;
}

void CampController::OnArmyFlagFinished() {
  armyCanGenerateCount = GameData::ConstData::Instance().armyCanGenerateCount;
  if (!CheckAndSetGenerators(armyCanGenerateCount.Value())) return;
  if (auto* r = roleGeneratorRoot.get()) r->SetActive(true);
  if (camp == 0)
    if (auto* scene = Managers::SceneMgr::CurrentScene())
      if (auto* ui = scene->uiManager.get()) ui->ShowTips("军旗已经填满，请用F1-F3来刷新兵力！");
}

void CampController::OnArmyCanGenerateCountChanged(int now, int) {
  if (auto* t = textRemainGenerateaCount.get()) t->text = "剩余次数：" + std::to_string(now);
  CheckAndSetGenerators(now);
}

void CampController::OnDroped() { armyCanGenerateCount = armyCanGenerateCount.Value() - 1; }

int CampController::CheckKeys() {
  if (!CanGenerate()) return -1;
  for (size_t i = 0; i < roleGenerators.size(); ++i) {
    auto* g = roleGenerators[i].get();
    if (!g) continue;
    bool released = false;
    for (auto k : g->keycodes)
      if (k != eng::Key::None && eng::Input::GetKeyUp(k)) released = true;
    if (!released) continue;
    int dropped = 0;
    eng::Vec2 base = i < GeneratePositions.size() ? GeneratePositions[i] : eng::Vec2{};
    int face = camp == 0 ? 1 : -1;
    for (int j = 0; j < 6; ++j) {
      eng::Vec2 p = base + KeyCallOffset(j);
      if (!g->Drop({p.x, p.y, 0}, face)) break;
      ++dropped;
    }
    // Whatever is left of the count is forfeited: after six drops from 9, the remaining 3 go too.
    // The change handler then sees 0 and closes the window.
    armyCanGenerateCount = 0;
    eng::Log::Info("CampController: generator " + std::to_string(i) + " called " + std::to_string(dropped) + " soldiers");
    return dropped;
  }
  return -1;
}

void CampController::Update() { CheckKeys(); }

void CampController::OnEnable() {
  if (auto* bar = progressArmyFlag.get())
    _flagListener = bar->onComplete.AddListener([this] { OnArmyFlagFinished(); });
  armyCanGenerateCount.On(Handler<int, int>(this, &CampController::OnArmyCanGenerateCountChanged));
  _dropListeners.clear();
  // An empty generator slot still pushes a 0, which keeps _dropListeners aligned with
  // roleGenerators; OnDisable relies on that to remove each listener from its own generator.
  for (auto& g : roleGenerators)
    _dropListeners.push_back(g ? g->onDroped.AddListener([this] { OnDroped(); }) : 0);
}

void CampController::OnDisable() {
  if (auto* bar = progressArmyFlag.get()) bar->onComplete.RemoveListener(_flagListener);
  armyCanGenerateCount.Off(Handler<int, int>(this, &CampController::OnArmyCanGenerateCountChanged));
  for (size_t i = 0; i < roleGenerators.size() && i < _dropListeners.size(); ++i)
    if (auto* g = roleGenerators[i].get()) g->onDroped.RemoveListener(_dropListeners[i]);
  _dropListeners.clear();
}

}  // namespace GameScripts::Game
