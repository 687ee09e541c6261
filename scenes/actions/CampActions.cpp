/*
 * Sends reinforcements for one side of a level battle and drives the battle camera from
 * state-machine states. Entering a camp state binds the side's controller; after that each update
 * first asks Stopped, then asks the controller soldier by soldier whether the group may go on. The
 * camera actions act once on entry and keep no state of their own.
 */
#include "scenes/actions/CampActions.h"

#include "battle/map/GameCamera.h"
#include "battle/scene/CampController.h"
#include "battle/scene/GameScene.h"
#include "data/ConstData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace GameScripts::StateMachine::Actions::Camp {

using Game::GameScene;

void CampBase::OnEnter() {
  campController = nullptr;
  auto* source = dynamic_cast<LevelCampSource*>(GameScene::instance);
  if (!source) {
    eng::Log::Warn("camp action " + typeName() + " in state " + stateName() + ": not in a level battle, switched off");
    enabled = false;
    return;
  }
  campController = source->GetCampDataManager(Int("camp"));
  if (!campController) {
    eng::Log::Warn("camp action " + typeName() + ": no spawner for camp " + std::to_string(Int("camp")));
    enabled = false;
  }
}

// Called first in both camp updates, so the code after it can use campController without a null
// check.
bool CampBase::Stopped() {
  auto* scene = GameScene::instance;
  if (!campController || !scene || scene->gameOvered()) {
    enabled = false;
    return true;
  }
  return false;
}

void GenerateByFlag::OnUpdate() {
  if (Stopped()) return;
  if (campController->CanGenerate()) Generate(GameData::ConstData::Instance().refreshArmyCount);
}

void GenerateByFlag::Generate(int count) {
  int squad = eng::Random::Range(0, 3);
  // CanGenerate is asked again before each soldier, so a group can end short. Soldier 3 gets the
  // offset (-0.3, 0), from 3 / 2 = 1 and 3 % 2 = 1.
  for (int i = 0; i < count && campController->CanGenerate(); ++i) {
    if (!campController->Generate(squad, Offset(i))) {
      campController->armyCanGenerateCount = 0;
      enabled = false;
      return;
    }
  }
}

void Think::OnUpdate() {
  if (Stopped()) return;
  float now = eng::Time::timeSinceLevelLoad();
  if (now - _lastGenerateTime > Float("generateRatio")) {
    // Stamped even when no group is sent, so a side with enough units is next checked a whole
    // interval later.
    _lastGenerateTime = now;
    // Compared once per group, not per soldier: with a threshold of 10 and 9 units, a whole group
    // may still be sent.
    if (campController->RoleCount() < Int("generateWhenLessThanCount"))
      Generate(GameData::ConstData::Instance().refreshArmyCount);
  }
}

void Think::Generate(int count) {
  for (int i = 0; i < count && campController->CanGenerate(); ++i) {
    // Unlike in GenerateByFlag, a refusal leaves the controller's armyCanGenerateCount as it is.
    if (!campController->Generate(Offset(i))) {
      enabled = false;
      return;
    }
  }
}

namespace {

// Null when the object or its camera component is missing; the camera actions then do nothing.
Game::GameCamera* CameraOf(const eng::FsmAction& a) {
  auto* go = a.Object("gameCamera");
  return go ? go->GetComponent<Game::GameCamera>() : nullptr;
}

class CameraFlash : public eng::FsmAction {
 public:
  void OnEnter() override {
    if (auto* c = CameraOf(*this)) c->Flash(Float("duration"));
  }
};

class CameraFollowTo : public eng::FsmAction {
 public:
  void OnEnter() override {
    auto* c = CameraOf(*this);
    auto* target = Object("target");
    if (c && target) c->Init(target, {0, -5, 108, 7});
  }
};

class CameraShake : public eng::FsmAction {
 public:
  void OnEnter() override {
    if (auto* c = CameraOf(*this)) c->Shake();
  }
};

}  // namespace

void RegisterCampActions() {
  eng::FsmActions::Register("Camp.GenerateByFlag", [] { return std::make_unique<GenerateByFlag>(); });
  eng::FsmActions::Register("Camp.Think", [] { return std::make_unique<Think>(); });
  eng::FsmActions::Register("Camera.CameraFlash", [] { return std::make_unique<CameraFlash>(); });
  eng::FsmActions::Register("Camera.CameraFollowTo", [] { return std::make_unique<CameraFollowTo>(); });
  eng::FsmActions::Register("Camera.CameraShake", [] { return std::make_unique<CameraShake>(); });
}

}  // namespace GameScripts::StateMachine::Actions::Camp
