// The role cards: one character of the player's side on a screen, with a live display unit (a Role
// in its look) standing on the card, its name, stat bars, badges and the buttons that act on it.
//
//   RoleHolderBase   the common base (unit, stat bars, attribute badge)
//   ArmyHolder       one of the four army squads: name editing, the squad's size, press-and-hold
//                    training (one on press, one at 250 ms, then one every 100 ms, one a frame at
//                    most, silent on refusal)
//   LeaderHolder     a leader's card: name coloured by quality, the quality upgrade "升品" paid in
//                    gold and souls, messages "金币不足，升品失败" / "魂灵不足，升品失败" / "已达到最高品级"
//   GeneralHolder    a general (skeletal look): hurt sign, features and feature training; can stand
//                    on a Stage (on duty when its record's state is OnState)
//   PlayerHolder     the leading character: always on duty; its upgrade acts on the record "player"
//
// A card acts on its own record: a general shown on a leading-character card (a general whose look
// is not skeletal) still reads and writes its own on-duty state and upgrades its own quality record;
// only the leading character's card is always on duty and upgrades "player".
//
// Templates: "ArmyHolder", "GeneralHolder", "PlayerHolder" (battle/cards/RoleCardSeams.h names them
// for the modules below the camp, which reach the cards through the interfaces declared there).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/cards/RoleCardSeams.h"
#include "data/managers/StorageDataManager.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng::ui {
class Button;
class InputField;
class Image;
class Text;
class RectTransform;
}  // namespace eng::ui
namespace GameScripts::UI {
struct ContentInfo;
}
namespace GameScripts::UI::Components {
class ArmyCharacterInfo;
class LeaderCharactereInfo;
class GeneralCharacterInfo;
}  // namespace GameScripts::UI::Components
namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::UI::Cards {

class RoleProperties;
class LeaderProperties;
class Attribute;
class WeaponAttribute;
class FeatureItem;

class RoleHolderBase : public eng::Component, public virtual IRoleCard {
 public:
  eng::Ref<Game::GameUnit::RoleController> role;
  eng::Ref<RoleProperties> roleProperties;
  eng::Ref<Attribute> attribute;

  // The wall clock the cards read (milliseconds); tests install a fake one.
  static std::function<int64_t()> nowMs;
  // Where the cards' message pages go (the scene's message box when empty); tests record them.
  static std::function<void(const ContentInfo&)> showPage;
  static int64_t NowMs();
  static void ShowPage(const ContentInfo& page);

  // ---- IRoleCard
  Game::GameUnit::RoleController* CardRole() const override;
  eng::GameObject* CardObject() const override { return gameObject(); }
  eng::GameObject* PropertiesObject() const override;
  eng::GameObject* AttributeObject() const override;
  eng::ui::Text* NameText() const override { return nullptr; }
  void RefreshProperties() override;

  Game::GameUnit::Role* Unit() const;
  // Dresses the display unit from a look text and initialises it for `info`.
  void InitUnit(const std::string& lookJson, std::shared_ptr<Components::CharacterInfo> info, int level, int camp);
  // Switches the unit's attack / whole hit box off; hides its hp bar.
  void DisableAttackBox();
  void DisableHitBox();
  void HideHpBar();
  // Puts the unit's look on the sorting layer of the canvas the card stands on, above the card.
  void ReOrderLook(int offset = 1);
};

class ArmyHolder : public RoleHolderBase, public IArmyCard {
 public:
  eng::Ref<eng::ui::InputField> inputName;
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::ui::Button> btnTrain;
  eng::Ref<eng::ui::Text> textTrain;
  bool displayTotalTrainCount = true;
  eng::Ref<WeaponAttribute> weaponAttribute;
  std::shared_ptr<Components::ArmyCharacterInfo> armyCharacterInfo;

  void Setup(std::shared_ptr<Components::CharacterInfo> info, FaceDirection face, int camp) override;
  void OnArmyCountChanged(int count) override;
  int BattleGeneratedCount() const override { return _battleGeneratedCount; }
  void BattleGeneratedCount(int value) override { _battleGeneratedCount = value; }
  void SetDisplayTotalTrainCount(bool value) override { displayTotalTrainCount = value; }
  eng::ui::Button* TrainButton() const override;
  eng::ui::Text* TrainText() const override;
  eng::GameObject* NameInputObject() const override;
  eng::GameObject* WeaponAttributeObject() const override;
  eng::ui::Text* NameText() const override;

  // The size label for `count` soldiers ("{0}/{1}" or "{0}").
  std::string SizeLabel(int count) const;
  // Press-and-hold training (the button's pointer handlers call these).
  void OnTrainDown();
  void OnTrainUp();
  // One training attempt; true when a soldier was trained.
  bool TrainOnce();
  int trainCount() const { return _trainCount; }  // successful trainings (tests)

  void Update() override;
  void OnDestroy() override;

 private:
  int _battleGeneratedCount = 0;
  int64_t _pressTime = -1;
  int64_t _lastTrainTime = 0;
  int _trainCount = 0;
};

class LeaderHolder : public RoleHolderBase, public ILeaderCard {
 public:
  eng::Ref<eng::ui::Button> interactiveButton;
  eng::Ref<LeaderProperties> leaderProperties;  // optional
  eng::Ref<eng::Component> talkBox;             // the story's TalkBox
  eng::Ref<eng::ui::Text> textName;
  eng::Ref<eng::ui::Button> btnUpgrade;  // optional; rich-text label with the gold sprite
  eng::Ref<eng::ui::Text> textSole;      // optional
  std::shared_ptr<Components::LeaderCharactereInfo> LeaderCharacterInfo;
  bool canChange = false;

  // Binds the leader record (and the army bars when the card has them). Both leader cards call it
  // first; a record that is not a leader record leaves the card unbound.
  void Setup(std::shared_ptr<Components::CharacterInfo> info, FaceDirection face, int camp) override;
  void SetupRecord(const std::string& id);
  void TryUpgradeQuality(const std::string& id);
  void OnQualityUpgraded(const std::string& id);
  // The quality record id this card acts on ("player" for the leading character, else the path).
  virtual std::string RecordId() const;

  // ---- IStageable (drag callbacks, slot number)
  bool CanChange() const override { return canChange; }
  void CanChange(bool value) override { canChange = value; }
  void SubscribeDragEnd(DragEndHandler h) override;
  void UnSubscribeDragEnd(const DragEndHandler& h) override;
  void ClearDrageEndEvents() override { _dragEnd.clear(); }
  void originIndex(int value) override { _originIndex = value; }
  int originIndex() const override { return _originIndex; }
  eng::ui::RectTransform* LayoutRect() override;

  // ---- ILeaderCard
  eng::ui::Button* InteractiveButton() const override;
  eng::Component* TalkBoxComponent() const override { return talkBox.get(); }
  eng::ui::Text* NameText() const override;

  // Dragging (the card's pointer handlers call these; `world` is the pointer in world units).
  void BeginDrag(eng::Vec2 world);
  void Drag(eng::Vec2 world);
  void EndDrag();
  eng::GameObject* dragCopy() const { return _dragCopy.get(); }

  static std::string UpgradeLabel(int gold);
  static std::string SoleLabel(int have, int need);

 protected:
  void BindUpgrade(const std::string& id);
  void RaiseDragEnd(eng::Vec2 point);
  std::vector<DragEndHandler> _dragEnd;
  int _originIndex = 0;
  eng::Ref<eng::ui::RectTransform> _layoutRect;
  eng::Ref<eng::GameObject> _dragCopy;
};

class GeneralHolder : public LeaderHolder {
 public:
  eng::Ref<eng::GameObject> hurtSign;
  eng::Ref<eng::ui::Button> btnTrain;
  eng::Ref<eng::GameObject> featuresRoot;
  std::string featureItemTemplate = "FeatureItem";
  std::shared_ptr<Components::LeaderCharactereInfo> info;
  std::shared_ptr<Components::GeneralCharacterInfo> generalCharacterInfo;

  void Setup(std::shared_ptr<Components::CharacterInfo> info, FaceDirection face, int camp) override;
  void RefreshFeatureItems();
  // Feature training (the button) and the upgrade of feature i (the feature item's button).
  void TrainFeature();
  void UpgradeFeature(int index, FeatureItem* item);

  bool IsPlayerCard() const override { return false; }
  bool IsOnStage() const override;
  void IsOnStage(bool value) override;
  using LeaderHolder::CanChange;

  void Update() override;
};

class PlayerHolder : public LeaderHolder {
 public:
  bool needFixPos = false;

  void Setup(std::shared_ptr<Components::CharacterInfo> info, FaceDirection face, int camp) override;
  std::string RecordId() const override;
  bool IsPlayerCard() const override;
  bool IsOnStage() const override;
  void IsOnStage(bool value) override;
  using LeaderHolder::CanChange;

  void Update() override;
};

// The message page of a storage refusal (title "提示", the code's member name, masked, one 确定).
void ShowResultPage(GameData::StorageDataManager::Result result);
const char* ResultName(GameData::StorageDataManager::Result result);

// Template builders (registered by RegisterRoleCards).
ArmyHolder* BuildArmyHolder(eng::GameObject* parent);
GeneralHolder* BuildGeneralHolder(eng::GameObject* parent);
PlayerHolder* BuildPlayerHolder(eng::GameObject* parent);
void RegisterRoleCards();

}  // namespace GameScripts::UI::Cards
