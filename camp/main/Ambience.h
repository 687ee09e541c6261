// The camp's ambience: figures that mirror the roster. The root AtmosphereGroup pairs army squad i
// with activity group i (0 drill, 1 guard duty, 2 eating, 3 relaxing: groups[1] is the duty group,
// so the guards' talk has a speaker on each side), shows the off-duty generals on the rest slots and
// runs two-person talks in speech bubbles. Shouts float over the groups; the eating noise and the
// drill shout fall off with the player's squared distance (clamped to 0 … 1). Decoration only: it
// reads the records and changes only the stored order of the talks.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener2D.h"
#include "foundation/GameConst.h"
#include "foundation/WeightRecords.h"

namespace eng {
class SkeletonAnimation;
class BoxCollider2D;
class Collider2D;
class TextMesh;
}  // namespace eng
namespace LayeredSprite {
class Character;
}
namespace GameScripts {
class Layout;
class Arounder;
}  // namespace GameScripts
namespace GameScripts::Game {
class TalkBox;
}
namespace GameScripts::UI::Components {
class GeneralCharacterInfo;
class ArmyCharacterInfo;
}  // namespace GameScripts::UI::Components

namespace GameScripts::Scene::MainSceneComp {

using GeneralPtr = std::shared_ptr<UI::Components::GeneralCharacterInfo>;
using ArmyPtr = std::shared_ptr<UI::Components::ArmyCharacterInfo>;

// Volume of a sound at squared distance d2 from the player: 1 / d2, kept within 0 … 1.
float DistanceVolume(float d2);

class AtmosphereGeneral : public eng::Component {
 public:
  eng::Ref<eng::SkeletonAnimation> skel;
  // Shows the general's skeletal look (false: the slot is hidden).
  bool Show(const GeneralPtr& general);
};

class AtmosphereMember : public eng::Component {
 public:
  eng::Ref<Game::TalkBox> talkBox;
  eng::Ref<eng::GameObject> nearyTalker;
  eng::Ref<LayeredSprite::Character> character;
  // Dresses the rig with the squad's look JSON.
  void Dress(const std::string& look);
};

class RandomTalker : public eng::Component {
 public:
  eng::Ref<eng::GameObject> root;
  std::vector<std::string> contents;
  Range intervalRange{4, 9};
  float interval = 0;
  float lastShowTime = 0;
  void Awake() override;
  void Update() override;
  // One shout now (tests, and the frame step).
  eng::TextMesh* Shout();
};

class FaceAutoSetter : public eng::Component {
 public:
  eng::Ref<eng::GameObject> character;
  eng::Ref<eng::GameObject> talkBox;
  float originDir = 1;
  eng::Vec2 lastPos;
  eng::Ref<eng::BoxCollider2D> wanderArea;
  void Awake() override;
  void Start() override;
  void Update() override;
  // Starts at a random point of the box and wanders between random points of it.
  void Open(eng::BoxCollider2D* area);

 private:
  eng::Vec2 target_;
  bool wandering_ = false;
  float pause_ = 0;
};

class ArmyTalks : public eng::Component, public eng::PhysicsListener2D {
 public:
  bool playNeared = false;
  bool playEntered = false;
  int currentTalksIndex = 0;
  std::vector<eng::Ref<Game::TalkBox>> roleControllers;
  std::vector<GameConst::Dialogue> talks;
  std::vector<int> indexes;
  std::function<void()> removeFunc;
  eng::Ref<eng::Collider2D> enterCo;  // the wide area (a child's trigger, reported by AreaRelay)
  GameConst::Dialogue currentTalks;

  void Setup(std::vector<Game::TalkBox*> roles, const std::vector<GameConst::Dialogue>& talks,
             const std::vector<int>& indexes, std::function<void()> removeFunc);
  void Cancel() { ++generation_; }
  bool Running() const { return running_ == generation_ && runningActive_; }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void OnEntered(bool inside) { playEntered = inside; }
  void Update() override;
  void OnDisable() override { Cancel(); }
  // Whether a line may play now: in the wide area, not in the near one, no screen or layer open.
  bool CanPlay() const;

 private:
  eng::Task<void> Run(int generation);
  void HideAll();
  int generation_ = 0;
  int running_ = -1;
  bool runningActive_ = false;
};

// Relays a child trigger's player entries to the talks' wide area.
class AreaRelay : public eng::Component, public eng::PhysicsListener2D {
 public:
  eng::Ref<ArmyTalks> talks;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

class GroupBase : public eng::Component {
 public:
  eng::Ref<AtmosphereGeneral> general;  // the group's own general slot
  eng::Ref<RandomTalker> randomTalker;
  virtual void Setup(const GeneralPtr& general, const ArmyPtr& army);
  // The squad's look and the members made for it (tests read these).
  std::vector<eng::Ref<eng::GameObject>> spawned;

 protected:
  // Runs `f` on the next frame (a stream bound to this group), only for a squad with soldiers.
  void NextFrame(const ArmyPtr& army, std::function<void(int soldiers, const std::string& look)> f);
  eng::GameObject* NewMember(eng::GameObject* parent, const std::string& look, int face);
  int setupSerial_ = 0;
};

class DutyGroup : public GroupBase {
 public:
  eng::Ref<Layout> left, right;
  eng::Ref<ArmyTalks> armyTalks;
  void Setup(const GeneralPtr& general, const ArmyPtr& army) override;
};

class EatingGroup : public GroupBase {
 public:
  eng::Ref<Arounder> arounder;
  std::string audioClip = "营地_吃饭";
  float volume = 0;  // the eating noise's volume now
  void Setup(const GeneralPtr& general, const ArmyPtr& army) override;
  void Update() override;
  void OnDisable() override;

 private:
  int channel_ = -1;
};

class RelaxGroup : public GroupBase {
 public:
  eng::Ref<eng::BoxCollider2D> area;
  eng::Ref<eng::GameObject> root;
  std::string audioClip = "营地_吃饭";
  float interval = 0;
  void Setup(const GeneralPtr& general, const ArmyPtr& army) override;
};

class TrainingGroup : public GroupBase {
 public:
  struct Phase {
    int limit = 0;
    int count = 0;
  };
  int weaponAttackType = 0;  // Melee 0, Gun 1, Bow 2
  std::string audioClip = "营地_操练";
  std::vector<Phase> phaseAudioCounts{{5, 1}, {20, 2}, {1000, 3}};
  eng::Ref<Layout> layout;
  Phase currentPhase;
  float beatInterval = 1.6f;
  void Setup(const GeneralPtr& general, const ArmyPtr& army) override;
  // The phase for a squad of `soldiers` (the current one when no phase is greater).
  Phase PhaseFor(int soldiers) const;
  void Jab();
  void Slash();
  void Update() override;

 private:
  void Beat(bool jab);
  void Slogan();
  float nextBeat_ = 0;
  bool jabNext_ = true;
};

class AtmosphereGroup : public eng::Component {
 public:
  struct Group {
    eng::Ref<AtmosphereGeneral> general;
  };
  static AtmosphereGroup* Instance;
  std::vector<eng::Ref<GroupBase>> groups;
  std::vector<eng::Ref<FaceAutoSetter>> moveCharacters;
  std::vector<eng::Ref<AtmosphereGeneral>> restGenerals;
  eng::Ref<ArmyTalks> generalArmyTalks;
  eng::Ref<DutyGroup> dutyGroup;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();

 private:
  void StartDutyTalks();
};

}  // namespace GameScripts::Scene::MainSceneComp

namespace GameScripts::Scene::Camp {
// Builds the ambience under `world`: the four groups, the rest slots and the talks.
eng::GameObject* BuildAmbience(eng::GameObject* world);
void RegisterAmbience();
}  // namespace GameScripts::Scene::Camp
