// CharacterBase: the layered-sprite kit's rig. One renderer per layer, all in one sorting group on
// the body transform, which is mirrored by its x scale to face left or right:
//
//   <rig root>            CharacterBase, Animator (RigController), AnimationEvents
//     Body                SortingGroup; localScale (face, 1, 1)
//       Pivot             body scale (BodyScaleX/Y); animated
//         Back, Cape, LegL, LegR, Torso, ArmorTorso, ArmorSkirt (sprites)
//         Head            head bone: Head, Ears, Eyes, Eyebrows, Mouth, Beard, Hair, Mask, Glasses,
//                         Helmet, Earrings, CustomHead
//         ArmL            far arm: ArmL, SecondaryMeleeWeapon, Shield
//         ArmR            near arm: ArmR, ArmorArm, PrimaryMeleeWeapon, Bow, Firearm
//
// What is worn is a set of sprites (of the entries of the sprite collection), each with a colour:
// the body set (sprites named Torso, ArmL, ArmR, LegL, LegR), the head parts, the equipment, the
// armour sprite list (its renderers ArmorTorso, ArmorSkirt, ArmorArm show the sprite named like
// them: the look JSON's "Armor[0]".."Armor[2]"), the bow list ("Bow", "Arrow") and the firearm
// list ("Firearm", "Bullet"). Expressions (at least "Default", "Angry", "Dead") give the eyebrows,
// eyes and mouth; a part an expression lacks shows the first expression's.
// Initialize() pushes all of it into the renderers (and which weapon shows by WeaponType).
// Every entry list and layer colour is plain data here, so a look editor can offer and set them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rig/RigTypes.h"
#include "engine/rig/SpriteCollection.h"

namespace eng {
class Animator;
class SpriteRenderer;
class SortingGroup;
}  // namespace eng

namespace LayeredSprite {

// Relays the animation events of the animator's object ("Hit", "Hold", "Finished", "ClipOut"...).
class AnimationEvents : public eng::Component {
 public:
  std::vector<std::pair<int, std::function<void(const std::string&)>>> handlers;
  int Add(std::function<void(const std::string&)> f);
  void Remove(int id);
  void Raise(const std::string& name);
  bool OnMessage(const std::string& name, const std::any& arg) override;

 private:
  int next_ = 1;
};

struct Layer {
  std::shared_ptr<eng::Sprite> sprite;
  eng::Color color = eng::Color::White();
  void Clear() {
    sprite.reset();
    color = eng::Color::White();
  }
};

struct CharacterExpression {
  std::string name;
  std::shared_ptr<eng::Sprite> eyebrows, eyes, mouth;
};

// Names of the three armour layer renderers, in the order of "Armor[i]".
extern const char* const kArmorLayers[3];

class CharacterBase : public eng::Component {
 public:
  std::shared_ptr<SpriteCollection> spriteCollection;

  // Worn state.
  std::vector<std::shared_ptr<eng::Sprite>> Body;
  eng::Color BodyColor = eng::Color::White();
  Layer Head, Ears, Hair, Beard, Helmet, Glasses, Mask, Earrings, Cape, Back, Shield;
  Layer PrimaryMeleeWeapon, SecondaryMeleeWeapon;
  std::vector<std::shared_ptr<eng::Sprite>> Armor;  // distinct armour sprites
  eng::Color ArmorColors[3] = {eng::Color::White(), eng::Color::White(), eng::Color::White()};
  std::vector<std::shared_ptr<eng::Sprite>> Bow;       // "Bow", "Arrow"
  eng::Color BowColor = eng::Color::White();
  std::vector<std::shared_ptr<eng::Sprite>> Firearms;  // "Firearm", "Bullet"
  eng::Color FirearmColor = eng::Color::White();
  LayeredSprite::WeaponType WeaponType = LayeredSprite::WeaponType::Melee1H;
  std::vector<CharacterExpression> Expressions;
  std::string Expression = "Default";
  eng::Vec2 BodyScale{1, 1};

  // Builds the rig's objects under this component's object (once).
  void Build();
  bool built() const { return built_; }
  eng::GameObject* BodyObject() const { return body_.get(); }
  eng::Transform* body() const;
  eng::Transform* armL() const;
  eng::Transform* armR() const;
  eng::GameObject* Bone(const std::string& name) const;  // "Pivot", "Head", "ArmL", "ArmR"
  eng::Animator* Animator() const;
  AnimationEvents* Events() const;
  eng::SortingGroup* SortingGroup() const;
  // The renderer of a layer ("Head", "ArmorTorso", "Firearm"...), or null.
  eng::SpriteRenderer* Renderer(const std::string& layer) const;
  std::vector<eng::SpriteRenderer*> Renderers() const;

  // Pushes the worn state into the renderers; virtual so a rig can add its own steps.
  virtual void Initialize();
  // Shows an expression's eyebrows, eyes and mouth (falling back to the first expression's).
  // False when there is no such expression (the first one is shown then).
  bool ShowExpression(const std::string& name);

  // The kit's piece changes (no colour). Equip with a null entry takes the piece off. False for a
  // part the kit does not wear (Pauldrons, Vest, Gloves, Belt, Boots).
  bool EquipPiece(const SpriteEntry* entry, EquipmentPart part);
  void SetBodyPart(const SpriteEntry* entry, BodyPart part);
  // Takes off every piece and weapon (body parts stay).
  void ResetEquipment();

  // The entry of a list holding a layer's sprite (null when none).
  EntryPtr EntryOf(EntryList list, const std::shared_ptr<eng::Sprite>& s) const;

 protected:
  eng::Ref<eng::GameObject> body_;
  std::map<std::string, eng::Ref<eng::GameObject>> bones_;
  std::map<std::string, eng::SpriteRenderer*> renderers_;
  bool built_ = false;

  // A parameter of the animator read many times a frame: its value cell (Animator::ValueCell),
  // kept until the animator is looked up again. Null while there is no animator or no value.
  struct AnimatorCell {
    const float* cell = nullptr;
    unsigned long lookup = ~0ul;
  };
  const float* Cell(AnimatorCell& c, const std::string& name) const;

 private:
  mutable eng::Animator* animator_ = nullptr;
  mutable unsigned long long animatorSeen_ = ~0ull;  // the object's components version it was found in
  mutable unsigned long animatorLookups_ = 0;
};

}  // namespace LayeredSprite
