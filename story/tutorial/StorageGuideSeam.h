// What the tutorial camp needs of the storage window, without the story layer knowing the camp's
// screens: the abilities the equipment widgets may use (one process-wide flag set), and the storage
// window's parts a lesson drives (the mode button's state, the pointer hand, the close button).
//
// StorageAbilityFlag: None 0 allows every ability; any other value allows only the set bits.
// A lesson sets the flag for one step and resets it when the step completes. Whenever a lesson's
// sequence stops, finished or not (the scene left mid-step, a save loaded), ResetGuideState puts the
// flag back to None and clears the sure merge of the guide sign, so nothing of a lesson outlives it.
#pragma once

namespace eng {
class GameObject;
class Animator;
}  // namespace eng
namespace eng::ui {
class Button;
}

namespace GameScripts::UI {

enum class StorageAbilityFlag : int { None = 0, Drag = 1, Sell = 2, Compound = 4, StorageSellStatus = 8 };

struct StorageGuide {
  // The storage window's storageAbilityFlag (StorageAbilityFlag bits).
  static inline int abilityFlag = 0;
  static bool Allows(StorageAbilityFlag ability) {
    return abilityFlag == 0 || (abilityFlag & static_cast<int>(ability)) != 0;
  }
  static void SetFlag(StorageAbilityFlag f) { abilityFlag = static_cast<int>(f); }
  // Flag back to None and the guide sign's sure merge cleared.
  static void ResetGuideState();
};

// The storage window as a lesson sees it (the camp's StorageUI implements it).
class IStorageGuideTarget {
 public:
  virtual ~IStorageGuideTarget() = default;
  virtual int StatusIndex() const = 0;
  virtual eng::Animator* GuideAnimator() const = 0;
  virtual eng::GameObject* GuideFinger() const = 0;
  virtual eng::ui::Button* CloseButton() const = 0;
};

}  // namespace GameScripts::UI
