// The firearm aim's adapter over the layered-sprite rig of a look.
#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/rig/Character.h"
#include "battle/rig/Firearm.h"
#include "battle/unit/RoleController.h"

namespace GameScripts::Game::GameUnit {

namespace {
// Answers each query by asking the look for its rig anew, so no rig pointer is kept between calls.
// While there is no rig, the numbers fall back to 0, the face to 1, readiness to false and the
// parts to null.
class LayeredWeaponRig : public IWeaponRig {
 public:
  explicit LayeredWeaponRig(Character::LayeredSpriteCharacter* look) : look_(look) {}
  LayeredSprite::Character* rig() const { return look_ ? look_->Characer() : nullptr; }
  int RigWeaponType() const override { return rig() ? (int)rig()->WeaponType : 0; }
  int RigState() const override { return rig() ? (int)rig()->GetState() : 0; }
  bool IsReady() const override { return rig() && rig()->IsReady(); }
  int RigFace() const override { return rig() ? rig()->face() : 1; }
  eng::Transform* RightArm() override { return rig() ? rig()->armR() : nullptr; }
  eng::Component* FireComponent() override {
    // A rig can be present without a firearm, so both are checked before Fire is read.
    auto* r = rig();
    return r && r->firearm ? (eng::Component*)r->firearm->Fire : nullptr;
  }

 private:
  // Borrowed, never deleted here: the look must outlive this adapter.
  Character::LayeredSpriteCharacter* look_;
};
}  // namespace

std::unique_ptr<IWeaponRig> MakeWeaponRig(Character::BaseCharacter* look) {
  // The cast yields null for a null look as well as for another kind, so callers must expect an
  // empty result.
  auto* layered = dynamic_cast<Character::LayeredSpriteCharacter*>(look);
  if (!layered) return nullptr;
  return std::make_unique<LayeredWeaponRig>(layered);
}

}  // namespace GameScripts::Game::GameUnit
