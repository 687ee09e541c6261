// The root object's start-up, the screen manager's front layers, the loading bar and the sound
// manager's limits, on the engine stepped by hand.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "foundation/GlobalScript.h"
#include "foundation/scene/LoadingScene.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/UIManager.h"

using namespace GameScripts;

namespace {

class BootTest : public SaveDirTest {
 protected:
  void SetUp() override {
    SaveDirTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    GlobalScript::ResetForTests();
  }
  void TearDown() override {
    eng::World::Clear();
    GlobalScript::ResetForTests();
    SaveDirTest::TearDown();
  }
};

// A fake output that records what was played.
struct FakeAudio : Managers::AudioBackend {
  std::vector<std::string> oneShots;
  std::shared_ptr<Managers::AudioClip> music;
  std::shared_ptr<Managers::AudioClip> Load(const std::string& path) override {
    auto c = std::make_shared<Managers::AudioClip>();
    c->length = 0.5f;
    return c;
  }
  void PlayMusic(const std::shared_ptr<Managers::AudioClip>& c, bool) override { music = c; }
  void StopMusic() override { music.reset(); }
  void SetSourceVolume(float) override {}
  void PlayOneShot(const std::shared_ptr<Managers::AudioClip>& c, float) override { oneShots.push_back(c->name); }
  std::shared_ptr<Managers::AudioClip> CurrentMusic() const override { return music; }
};

// A sound manager on its own object, playing into a fake output.
std::pair<Managers::SoundManager*, FakeAudio*> SoundWithFakeOutput() {
  auto* sm = eng::GameObject::Create("sound")->AddComponent<Managers::SoundManager>();
  auto fake = std::make_unique<FakeAudio>();
  FakeAudio* out = fake.get();
  sm->SetBackend(std::move(fake));
  return {sm, out};
}

TEST_F(BootTest, SecondRootStaysInertAndFirstBecomesReady) {
  auto* first = GlobalScript::Boot()->GetComponent<GlobalScript>();
  first->soundManager->SetBackend(std::make_unique<FakeAudio>());
  for (int i = 0; i < 50 && !first->Initialed(); ++i) eng::App::Step();
  ASSERT_TRUE(first->Initialed());
  auto* second = GlobalScript::Boot()->GetComponent<GlobalScript>();
  eng::App::Step(5);
  EXPECT_TRUE(second->inert());
  EXPECT_FALSE(second->Initialed());
  EXPECT_EQ(GlobalScript::Instance(), first);
  EXPECT_EQ(second->channel, nullptr);
}

TEST_F(BootTest, LoadDatasFailureFailsTheTaskAndLoadsOneGamePerCamp) {
  auto saved = GlobalScript::hooks;
  GlobalScript::hooks.otherCamps = [] { return std::vector<std::string>{"神殿", "神殿"}; };
  auto* root = GlobalScript::Boot()->GetComponent<GlobalScript>();
  auto t = root->LoadDatas();
  eng::App::Step();
  EXPECT_TRUE(t.IsFaulted());
  GlobalScript::hooks.otherCamps = [] { return std::vector<std::string>{"神殿", "金字塔古国"}; };
  auto t2 = root->LoadDatas();
  auto t3 = root->LoadDatas();
  eng::App::Step();
  EXPECT_FALSE(t3.IsFaulted());
  EXPECT_EQ(root->datas.size(), 2u);
  GlobalScript::hooks = saved;
}

TEST(LoadingProgressTest, TenStepsOfATenthReachOneOnTheTenth) {
  Scene::LoadingProgress p;
  p.step = 0.1f;
  for (int i = 1; i <= 10; ++i) {
    EXPECT_LT(p.ProgressValue(), 1.f) << "before step " << i;
    p.SetValue(2.f);
  }
  EXPECT_GE(p.ProgressValue(), 1.f);
  EXPECT_EQ(p.Text(), "即将进入");
  Scene::LoadingProgress q;
  q.step = 0.25f;
  q.SetValue(0.9f);
  q.SetValue(0.1f);  // not above the value reached: no step
  EXPECT_EQ(q.Text(), "25 %");
}

TEST_F(BootTest, RemovedOrOrphanedFrontLayersAreNotRun) {
  auto* go = eng::GameObject::Create("ui");
  auto* ui = go->AddComponent<Managers::UIManager>();
  ui->uiRoot = eng::GameObject::Create("uiRoot", go)->ref();
  int ran = 0;
  auto* owner = eng::GameObject::Create("panel");
  ui->RegFrontLayer([&] { ran += 1; });
  auto h = ui->RegFrontLayer([&] { ran += 10; });
  ui->RegFrontLayer([&] { ran += 100; }, owner);
  eng::GameObject::DestroyImmediate(owner);
  h.Remove();
  EXPECT_TRUE(ui->UnloadFront());  // skips the orphaned and the removed layer
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(ui->UnloadFront());
}

TEST_F(BootTest, LimitedEffectsAreCappedPerClipAndLateMusicDoesNotStart) {
  auto saved = GlobalScript::hooks;
  GlobalScript::hooks.maxAudioCount = [] { return 3; };
  auto [sm, out] = SoundWithFakeOutput();
  auto init = sm->Init();
  for (int i = 0; i < 80 && !sm->loaded().IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(sm->loaded().IsDone());
  ASSERT_NE(sm->GetClip("击中"), nullptr);
  for (int i = 0; i < 4; ++i) sm->PlayAudio("击中", true);
  EXPECT_EQ(out->oneShots.size(), 3u);
  sm->PlayAudio("击中", false);  // unlimited plays are never refused
  EXPECT_EQ(out->oneShots.size(), 4u);
  eng::App::Step(30);  // past the clip length
  sm->PlayAudio("击中", true);
  EXPECT_EQ(out->oneShots.size(), 5u);
  EXPECT_FALSE(sm->RegisterClip("击中", std::make_shared<Managers::AudioClip>()));

  sm->PlayMusic("主城", true);  // not loaded yet
  sm->StopMusic();               // the player left before it arrived
  eng::App::Step(3);
  EXPECT_EQ(out->music, nullptr);
  sm->PlayMusic("主城", true);  // known now: plays at once
  EXPECT_NE(out->music, nullptr);
  GlobalScript::hooks = saved;
}

// The effects arrive one a frame after start-up; one asked for before its turn is read at once
// instead of staying silent, and music loaded meanwhile does not keep the loading from completing.
TEST_F(BootTest, AnEffectAskedForBeforeItsTurnPlaysAndTheLoadingStillCompletes) {
  auto [sm, out] = SoundWithFakeOutput();
  auto init = sm->Init();
  ASSERT_GT(sm->totalCount, 2);
  eng::App::Step(1);
  sm->PlayAudio("金币", false);  // late in the sorted list
  EXPECT_EQ(out->oneShots, std::vector<std::string>{"金币"});
  sm->PlayMusic("赢得比赛（杀光敌人后响起）", false);  // a jingle among the effects plays on the music track
  ASSERT_NE(out->music, nullptr);
  EXPECT_EQ(out->music->name, "赢得比赛（杀光敌人后响起）");
  sm->PlayMusic("主城", true);  // music joins the clips while the effects are still loading
  for (int i = 0; i < 100 && !sm->loaded().IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(sm->loaded().IsDone());
  EXPECT_TRUE(sm->loaded().Result());
  EXPECT_NE(sm->GetClip("主城"), nullptr);
  EXPECT_EQ(sm->clipCount(), (size_t)sm->totalCount + 1);  // every effect once, and the music
}

}  // namespace
