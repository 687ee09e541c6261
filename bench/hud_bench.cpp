// Frame work of the battle heads-up display: the screen "GameUI" with its three reinforcement cards
// bound to squads, five chest counters holding chests and the skill-item bar, stepped one frame at
// a time (updates and the canvas layout pass, no drawing). The frame budget is 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "camp/Module.h"
#include "data/records/ArmyCharacterInfo.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "scenes/hud/GameUI.h"
#include "scenes/hud/RoleGenerator.h"

namespace {
using namespace GameScripts;

void BM_HudFrame(benchmark::State& st) {
  static bool once = [] {
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::App::InitForTests(false, 1.f / 60.f);
    GameModules::RegisterGame();
    return true;
  }();
  (void)once;
  eng::World::Clear();
  auto* canvas = eng::ui::CreateCanvas("Canvas");
  auto* go = Config::GameConfig::Instance().CreateUI("GameUI", canvas->gameObject());
  auto* hud = go ? go->GetComponent<UI::GameUI>() : nullptr;
  if (!hud) {
    st.SkipWithError("no GameUI");
    return;
  }
  std::vector<std::shared_ptr<UI::Components::ArmyCharacterInfo>> squads;
  const char* names[3] = {"长枪兵", "刀盾兵", "弓箭手"};
  for (int i = 0; i < 3; ++i) {
    auto a = std::make_shared<UI::Components::ArmyCharacterInfo>();
    a->name = names[i];
    a->ArmyCount(20 + i);
    squads.push_back(a);
    auto* g = hud->roleGenerators[(size_t)i].get();
    g->record = a;
    g->Setup(a.get());
  }
  if (auto* r = hud->roleGeneratorRoot.get()) r->SetActive(true);
  for (size_t q = 0; q < hud->treasures.size(); ++q) {
    auto* slot = dynamic_cast<UI::GameUIComp::Treasure*>(hud->treasures[q].get());
    slot->RealCount = (int)q + 1;
    slot->UpdateDisplayCount();
  }
  eng::App::Step(3);
  for (auto _ : st) eng::App::Step(1);
  st.counters["cards"] = (double)hud->roleGenerators.size();
  st.counters["counters"] = (double)hud->treasures.size();
  eng::World::Clear();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
