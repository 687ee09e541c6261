// The tutorial camp (campsite 4 of the camp scene): the new leading character walks in, is told to
// talk to everyone, and meets four advisers, each starting one lesson when the leader walks up:
//   brask   equipping and training armies on the storage window (sequence equipTrainGuide,
//           progress in TrainGuideIndex)
//   corwen  the counter relations of the troop kinds ("GuideUI", clip "LongBeatShort";
//           ArmyGuideIndex := 1)
//   dolmar  the counter relations of the generals' attributes ("GuideUI", clip "ForceBeatCharm";
//           GeneralGuideIndex := 1)
//   evrin   selling and merging equipment (sequence storgeGuide, progress in StorageGuideIndex)
// Advisers are tried in that order, in range below a squared distance of 1.0; the guiding flag is
// set before the first wait, so one conversation or lesson runs at a time. A sequence resumes at
// its stored index (or earlier, see ResumeIndex); while one runs the storage window's close button is hidden and every merge
// succeeds (the guide sign's CompoundProbFull).
//
// Guide: one step of a sequence (components of one object, in order): an optional message, an
// optional pointer animation, the storage abilities allowed once the message is confirmed, a
// completion predicate by name (CheckTrueFunc, CheckStorageUIStatusIsSell, CheckEquipEmpty,
// CheckEquipNotEmpty, CheckArmyCount, CheckHasHighEquipLevel; any other name is a content fault,
// logged, and the step never completes), and rewards granted on completion.
//
// Whenever a sequence stops, finished or not (the camp left mid-step, a save loaded), the ability
// flag returns to None and the sure merge is cleared. A counter lesson ends on any close of its
// window (its close button or Escape), so the guiding flag never stays set.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "story/tutorial/StorageGuideSeam.h"

namespace eng {
class Animator;
}
namespace GameScripts::GameData {
class EquipItem;
class NormalItem;
}  // namespace GameScripts::GameData
namespace GameScripts::Game::GameUnit {
class Role;
}
namespace GameScripts::Game {
class TalkBox;
}
namespace GameScripts::UI {
struct ContentInfo;
}

namespace GameScripts::Game::Plot {

class Guide : public eng::Component {
 public:
  std::string title, content, aniName;
  int rewardCoin = 0, rewardHuman = 0;
  std::vector<int> addArmyCounts;
  // (table id, type, level, count) of the pieces given on completion.
  struct RewardEquip {
    std::string id, type;
    int level = 0, count = 1;
  };
  std::vector<RewardEquip> rewardEquipInfos;
  std::string funcName;
  UI::StorageAbilityFlag storageAbilityFlag = UI::StorageAbilityFlag::None;

  // The predicate of a name; empty for a name outside the table.
  static std::function<bool()> Predicate(const std::string& funcName);
  // Message pages go here when set (tests); otherwise to the current scene's message box.
  static inline std::function<void(const UI::ContentInfo&)> showPage;

  eng::Task<bool> Setup(eng::Animator* animator, eng::GameObject* finger);
  void Update() override;
  bool checking() const { return static_cast<bool>(check_); }

 private:
  void Complete();
  std::function<bool()> check_;
  std::shared_ptr<eng::CompletionSource<bool>> pending_;
};

class GuideController : public eng::Component {
 public:
  eng::Ref<eng::GameObject> equipTrainGuide, armyGuide, generalGuide, storgeGuide;

  eng::Task<void> StartEquipTrainGuide();
  eng::Task<void> StartStorageGuide();
  eng::Task<bool> StartArmyGuide();
  eng::Task<bool> StartGeneralGuide();
  void OnCloseGuideUI();
  void OnDestroy() override;

  static int StepCount(eng::GameObject* sequence);
  // Where a sequence stored at `stored` resumes. A step that needs what an earlier step of the
  // sequence brought about, and which a reload does not keep, goes back to that step: a sale needs
  // the sell mode (the storage window always opens in the normal mode), a merge needs two pieces
  // of one kind and quality below the top (they may have been sold outside the lesson).
  static int ResumeIndex(const std::vector<Guide*>& steps, int stored, int storageStatus);

 private:
  eng::Task<void> RunSequence(eng::GameObject* sequence, GameData::NormalItem* index);
  eng::Task<bool> OpenCounterLesson(const std::string& clip);
};

class GuideMap : public eng::Component {
 public:
  eng::Ref<GameUnit::Role> player;
  eng::Vec3 playerInitPos{2.0f, 1.4f, 0};
  float moveEnterPosX = 6.0f;
  eng::Ref<eng::GameObject> brask, corwen, dolmar, evrin;
  std::vector<eng::Ref<eng::GameObject>> hides;
  eng::Ref<GuideController> guideController;
  bool guiding = false;

  // Whether the current scene is the camp (the camp fills it; tests too).
  static inline std::function<bool()> inCampScene;
  // Lines of the advisers, in the order brask, corwen, dolmar, evrin.
  static const std::vector<std::string>& Lines();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  eng::Task<bool> ShowEnter();
  void UnDressWeapon();
  // The first adviser whose lesson may start and who stands in range, -1 for none (0 brask ...).
  int AdviserToStart() const;
  bool entering() const { return entering_; }

 private:
  eng::Task<void> EnterWalk();
  eng::Task<void> Converse(int adviser);
  bool entering_ = false;
  bool enterDone_ = false;
};

// Builds the tutorial camp on the campsite object: the four advisers with their looks and bubbles
// (at the campsite's "advisers/adviserPost0..3" when it has them), the two storage sequences, the
// controller and the map driving `player`. Returns the map.
GuideMap* BuildTutorialCamp(eng::GameObject* campsite, GameUnit::Role* player);

}  // namespace GameScripts::Game::Plot
