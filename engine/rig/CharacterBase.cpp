/*
 * Builds a layered character as a tree of bones with one sprite renderer per layer, and dresses it
 * from the parts held in the character's fields. Equipping, changing a body part or resetting only
 * edits those fields, then calls Initialize, which builds the tree if needed and copies the fields
 * to the renderers. Bones and renderers are found by name in two separate maps. The animator
 * pointer is cached, and a count of its lookups tells holders of value cells when to fetch theirs
 * again.
 */
#include "engine/rig/CharacterBase.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rig/RigAnimator.h"

namespace LayeredSprite {

// The order matches ArmorColors: Initialize tints layer i with colour i, so index 1 is the skirt
// in both.
const char* const kArmorLayers[3] = {"ArmorTorso", "ArmorSkirt", "ArmorArm"};

namespace {
struct LayerDef {
  const char* name;
  const char* bone;  // "Pivot", "Head", "ArmL", "ArmR"
  float x, y, rot;
  int order;
};
// Positions in world units from the bone; inner orders inside the body's sorting group.
const LayerDef kLayers[] = {
    {"Back", "Pivot", -0.3f, 0.8f, 0, 1},
    {"Cape", "Pivot", -0.07f, 1.02f, 0, 2},
    {"ArmL", "ArmL", 0, 0, 0, 3},
    {"SecondaryMeleeWeapon", "ArmL", 0, -0.4f, -90, 4},
    {"LegL", "Pivot", -0.07f, 0.54f, 0, 5},
    {"LegR", "Pivot", 0.07f, 0.54f, 0, 6},
    {"Torso", "Pivot", 0, 0.46f, 0, 8},
    {"ArmorSkirt", "Pivot", 0, 0.58f, 0, 9},
    {"ArmorTorso", "Pivot", 0, 0.46f, 0, 10},
    {"Head", "Head", 0, 0, 0, 11},
    {"Ears", "Head", 0, 0, 0, 12},
    {"Eyes", "Head", 0, 0, 0, 13},
    {"Eyebrows", "Head", 0, 0, 0, 14},
    {"Mouth", "Head", 0, 0, 0, 15},
    {"Beard", "Head", 0, 0, 0, 16},
    {"Hair", "Head", 0, 0, 0, 17},
    {"Mask", "Head", 0, 0, 0, 18},
    {"Glasses", "Head", 0, 0, 0, 19},
    {"Helmet", "Head", 0, 0, 0, 20},
    {"Earrings", "Head", 0, 0, 0, 21},
    {"CustomHead", "Head", 0, 0, 0, 22},
    {"Shield", "ArmL", 0.04f, -0.36f, -12, 23},
    {"Firearm", "ArmR", 0, -0.4f, -90, 24},
    {"PrimaryMeleeWeapon", "ArmR", 0, -0.4f, -90, 25},
    {"Bow", "ArmR", 0, -0.4f, -90, 26},
    {"ArmR", "ArmR", 0, 0, 0, 27},
    {"ArmorArm", "ArmR", 0, 0, 0, 28},
};
struct BoneDef {
  const char* name;
  const char* parent;
  float x, y, rot;
};
// A bone's parent has to be Pivot or stand earlier in this table, because Build looks it up among
// the bones made so far. A bone named in kLayers must be Pivot or listed here.
const BoneDef kBones[] = {
    {"Head", "Pivot", 0, 1.0f, 0},
    {"ArmL", "Pivot", -0.05f, 0.98f, 12},
    {"ArmR", "Pivot", 0.05f, 0.98f, -8},
};

// Skips null entries and returns the first sprite of that name. A null result makes Initialize
// hide the layer.
std::shared_ptr<eng::Sprite> Named(const std::vector<std::shared_ptr<eng::Sprite>>& list, std::string_view name) {
  for (auto& s : list)
    if (s && s->name == name) return s;
  return nullptr;
}
}  // namespace

// Ids count up and are not handed out again here, so a stale id given to Remove cannot hit a later
// handler.
int AnimationEvents::Add(std::function<void(const std::string&)> f) {
  handlers.emplace_back(next_, std::move(f));
  return next_++;
}

void AnimationEvents::Remove(int id) {
  for (auto it = handlers.begin(); it != handlers.end(); ++it)
    if (it->first == id) {
      handlers.erase(it);
      return;
    }
}

void AnimationEvents::Raise(const std::string& name) {
  // Handlers may add or remove handlers while they run, which would invalidate a loop over the
  // list itself. One removed during the call is therefore still called this time, and one added
  // waits for the next event.
  auto copy = handlers;
  for (auto& [id, f] : copy) f(name);
}

bool AnimationEvents::OnMessage(const std::string& name, const std::any&) {
  // These two messages do not reach the handlers and are answered with false. Other names are
  // raised and answered with true, even when nobody listens.
  if (name == "OnSpawn" || name == "OnReCycle") return false;
  Raise(name);
  return true;
}

void CharacterBase::Build() {
  if (built_) return;
  built_ = true;
  auto* root = gameObject();
  auto* bodyGo = eng::GameObject::Create("Body", root);
  body_ = bodyGo->ref();
  // The sort key of a renderer below Body takes its layer and order from this group, and the
  // orders from kLayers become inner orders. They therefore rank the character's own parts and do
  // not mix with the orders of other objects.
  bodyGo->AddComponent<eng::SortingGroup>();
  auto* pivot = eng::GameObject::Create("Pivot", bodyGo);
  bones_["Pivot"] = pivot->ref();
  for (auto& b : kBones) {
    auto* go = eng::GameObject::Create(b.name, bones_[b.parent].get());
    go->transform().localPosition = {b.x, b.y, 0};
    go->transform().localRotation = b.rot;
    bones_[b.name] = go->ref();
  }
  for (auto& l : kLayers) {
    auto* parent = bones_[l.bone].get();
    auto* go = eng::GameObject::Create(l.name, parent);
    // The arm sprites sit on the arm bones themselves; a child object keeps names unique per path.
    go->transform().localPosition = {l.x, l.y, 0};
    go->transform().localRotation = l.rot;
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sortingOrder = l.order;
    // Some names, such as ArmL, are both a bone and a layer: bones_ gives the joint and renderers_
    // the sprite object hanging from it.
    renderers_[l.name] = sr;
  }
  if (auto* fa = renderers_["Firearm"]) {
    auto* muzzle = eng::GameObject::Create("FireTransform", fa->gameObject());
    // The offset is in the weapon's own frame, which kLayers turns by -90, so 0.78 along its x
    // runs along the arm bone's y axis. The bow's child has the same name, so a search for it
    // should start from the weapon wanted.
    muzzle->transform().localPosition = {0.78f, 0.07f, 0};
  }
  if (auto* bw = renderers_["Bow"]) {
    auto* t = eng::GameObject::Create("FireTransform", bw->gameObject());
    t->transform().localPosition = {0.05f, 0, 0};
  }
  auto* anim = root->GetOrAddComponent<eng::Animator>();
  anim->controller = RigController();
  root->GetOrAddComponent<AnimationEvents>();
}

eng::Transform* CharacterBase::body() const { return body_ ? &body_->transform() : nullptr; }
eng::Transform* CharacterBase::armL() const {
  auto* g = Bone("ArmL");
  return g ? &g->transform() : nullptr;
}
eng::Transform* CharacterBase::armR() const {
  auto* g = Bone("ArmR");
  return g ? &g->transform() : nullptr;
}
eng::GameObject* CharacterBase::Bone(const std::string& name) const {
  auto it = bones_.find(name);
  return it == bones_.end() ? nullptr : it->second.get();
}
// The version is compared before the cached pointer is used, since after a change of components
// the old animator may no longer exist. The version is stored even when no animator was found, so
// a missing one is not searched for again until the components change.
eng::Animator* CharacterBase::Animator() const {
  const eng::GameObject* g = gameObject();
  if (!g) return nullptr;
  // Asked for many times a frame: looked up again only when the object's components changed (or
  // the one found is being destroyed while still listed).
  if (animatorSeen_ != g->componentsVersion() || (animator_ && animator_->IsDestroyed())) {
    animator_ = g->GetComponent<eng::Animator>();
    animatorSeen_ = g->componentsVersion();
    ++animatorLookups_;
  }
  return animator_;
}
// Calls Animator() before comparing counts, because that call may itself do a new lookup and so
// outdate the cell. A cell that came back null is asked for again on the next call.
const float* CharacterBase::Cell(AnimatorCell& c, const std::string& name) const {
  auto* a = Animator();
  if (!a) return nullptr;
  if (!c.cell || c.lookup != animatorLookups_) {
    c.cell = a->ValueCell(name);
    c.lookup = animatorLookups_;
  }
  return c.cell;
}
AnimationEvents* CharacterBase::Events() const { return gameObject() ? gameObject()->GetComponent<AnimationEvents>() : nullptr; }
eng::SortingGroup* CharacterBase::SortingGroup() const {
  return body_ ? body_->GetComponent<eng::SortingGroup>() : nullptr;
}

eng::SpriteRenderer* CharacterBase::Renderer(const std::string& layer) const {
  auto it = renderers_.find(layer);
  return it == renderers_.end() ? nullptr : it->second;
}

// Returned in the order of kLayers, not in the order of the map.
std::vector<eng::SpriteRenderer*> CharacterBase::Renderers() const {
  std::vector<eng::SpriteRenderer*> out;
  for (auto& l : kLayers)
    if (auto* r = Renderer(l.name)) out.push_back(r);
  return out;
}

// Rewrites sprite, colour and active flag of the layers from the fields, so values set directly on
// those renderers are lost at the next call. CustomHead is the one layer left alone.
void CharacterBase::Initialize() {
  if (!built_) Build();
  auto show = [&](const char* layer, const std::shared_ptr<eng::Sprite>& s, eng::Color c) {
    auto* r = Renderer(layer);
    if (!r) return;
    r->sprite = s;
    r->color = c;
    r->gameObject()->SetActive(s != nullptr);
  };
  for (auto* part : {"Torso", "ArmL", "ArmR", "LegL", "LegR"}) show(part, Named(Body, part), BodyColor);
  show("Head", Head.sprite, Head.color);
  show("Ears", Ears.sprite, Ears.color);
  show("Hair", Hair.sprite, Hair.color);
  show("Beard", Beard.sprite, Beard.color);
  show("Helmet", Helmet.sprite, Helmet.color);
  show("Glasses", Glasses.sprite, Glasses.color);
  show("Mask", Mask.sprite, Mask.color);
  show("Earrings", Earrings.sprite, Earrings.color);
  show("Cape", Cape.sprite, Cape.color);
  show("Back", Back.sprite, Back.color);
  for (int i = 0; i < 3; ++i) show(kArmorLayers[i], Named(Armor, kArmorLayers[i]), ArmorColors[i]);
  using WT = LayeredSprite::WeaponType;
  // The weapon type decides which held sprites show. With type Bow, a melee sprite still in its
  // field stays hidden.
  bool melee = WeaponType == WT::Melee1H || WeaponType == WT::Melee2H || WeaponType == WT::MeleePaired;
  bool firearm = WeaponType == WT::Firearms1H || WeaponType == WT::Firearms2H || WeaponType == WT::FirearmsPaired;
  show("PrimaryMeleeWeapon", melee ? PrimaryMeleeWeapon.sprite : nullptr, PrimaryMeleeWeapon.color);
  show("SecondaryMeleeWeapon", WeaponType == WT::MeleePaired ? SecondaryMeleeWeapon.sprite : nullptr,
       SecondaryMeleeWeapon.color);
  show("Bow", WeaponType == WT::Bow ? Named(Bow, "Bow") : nullptr, BowColor);
  show("Firearm", firearm ? Named(Firearms, "Firearm") : nullptr, FirearmColor);
  // A two-handed type only hides the shield. The sprite stays in its field and shows again once
  // the type goes back to, say, Melee1H.
  bool twoHanded = WeaponType == WT::Melee2H || WeaponType == WT::Bow || WeaponType == WT::Firearms2H;
  show("Shield", twoHanded ? nullptr : Shield.sprite, Shield.color);
  // Scaling Pivot resizes the bones and layers beneath it and leaves the root's own scale
  // untouched.
  if (auto* p = Bone("Pivot")) p->transform().localScale = {BodyScale.x, BodyScale.y, 1};
  ShowExpression(Expression);
}

// Shows an expression without storing its name, so the next Initialize goes back to Expression. An
// unknown name shows the first expression and returns false; with no expressions at all the three
// face layers are hidden.
bool CharacterBase::ShowExpression(const std::string& name) {
  const CharacterExpression* first = Expressions.empty() ? nullptr : &Expressions.front();
  const CharacterExpression* e = nullptr;
  // The loop runs to the end, so of two expressions with the same name the later one wins.
  for (auto& x : Expressions)
    if (x.name == name) e = &x;
  auto pick = [&](std::shared_ptr<eng::Sprite> CharacterExpression::*m) -> std::shared_ptr<eng::Sprite> {
    // The fallback works part by part: an expression that holds only a mouth is shown with the
    // first expression's eyes and eyebrows.
    if (e && e->*m) return e->*m;
    return first ? first->*m : nullptr;
  };
  for (auto [layer, m] : {std::pair{"Eyebrows", &CharacterExpression::eyebrows}, std::pair{"Eyes", &CharacterExpression::eyes},
                          std::pair{"Mouth", &CharacterExpression::mouth}}) {
    if (auto* r = Renderer(layer)) {
      r->sprite = pick(m);
      r->gameObject()->SetActive(r->sprite != nullptr);
    }
  }
  return e != nullptr;
}

// A null entry takes the piece off. Parts without a layer return false before any field is touched
// or the renderers are refreshed.
bool CharacterBase::EquipPiece(const SpriteEntry* entry, EquipmentPart part) {
  auto sprite = [&](std::string_view layer) -> std::shared_ptr<eng::Sprite> {
    if (!entry) return nullptr;
    if (auto s = entry->Sprite(layer)) return s;
    return entry->First();
  };
  auto set = [&](Layer& l, std::string_view layer) {
    l.sprite = sprite(layer);
    l.color = eng::Color::White();
  };
  using WT = LayeredSprite::WeaponType;
  switch (part) {
    case EquipmentPart::Armor:
      Armor = entry ? entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
      for (auto& c : ArmorColors) c = eng::Color::White();
      break;
    case EquipmentPart::Helmet: set(Helmet, "Helmet"); break;
    case EquipmentPart::Shield: set(Shield, "Shield"); break;
    case EquipmentPart::Earrings: set(Earrings, "Earrings"); break;
    case EquipmentPart::Cape: set(Cape, "Cape"); break;
    case EquipmentPart::Back: set(Back, "Back"); break;
    case EquipmentPart::Glasses: set(Glasses, "Glasses"); break;
    case EquipmentPart::Mask: set(Mask, "Mask"); break;
    case EquipmentPart::MeleeWeapon1H:
      set(PrimaryMeleeWeapon, "Weapon");
      // Taking the weapon off keeps the type, so the character stays in its one-handed state with
      // an empty hand.
      if (entry) WeaponType = WT::Melee1H;
      break;
    case EquipmentPart::MeleeWeapon2H:
      set(PrimaryMeleeWeapon, "Weapon");
      if (entry) WeaponType = WT::Melee2H;
      break;
    case EquipmentPart::MeleeWeaponPaired:
      set(SecondaryMeleeWeapon, "Weapon");
      // Taking off a pair empties only the second hand: the primary sprite stays and the type
      // drops from MeleePaired to Melee1H.
      if (entry) {
        set(PrimaryMeleeWeapon, "Weapon");  // a pair: one in each hand
        WeaponType = WT::MeleePaired;
      } else if (WeaponType == WT::MeleePaired) {
        WeaponType = WT::Melee1H;
      }
      break;
    case EquipmentPart::Bow:
      Bow = entry ? entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
      BowColor = eng::Color::White();
      if (entry) WeaponType = WT::Bow;
      break;
    case EquipmentPart::Firearm1H:
    case EquipmentPart::Firearm2H:
      Firearms = entry ? entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
      FirearmColor = eng::Color::White();
      if (entry) WeaponType = part == EquipmentPart::Firearm1H ? WT::Firearms1H : WT::Firearms2H;
      break;
    default: return false;  // Pauldrons, Vest, Gloves, Belt, Boots
  }
  // Runs only when something is put on, so taking a weapon off clears no other. Parts such as a
  // helmet get past this test but match none of the branches below.
  if (entry && part != EquipmentPart::Shield && part != EquipmentPart::MeleeWeaponPaired) {
    // A new main weapon replaces the others.
    if (part == EquipmentPart::MeleeWeapon1H || part == EquipmentPart::MeleeWeapon2H) {
      SecondaryMeleeWeapon.Clear();
      Bow.clear();
      Firearms.clear();
    } else if (part == EquipmentPart::Bow) {
      PrimaryMeleeWeapon.Clear();
      SecondaryMeleeWeapon.Clear();
      Firearms.clear();
    } else if (part == EquipmentPart::Firearm1H || part == EquipmentPart::Firearm2H) {
      PrimaryMeleeWeapon.Clear();
      SecondaryMeleeWeapon.Clear();
      Bow.clear();
    }
  }
  Initialize();
  return true;
}

void CharacterBase::SetBodyPart(const SpriteEntry* entry, BodyPart part) {
  auto first = [&](std::string_view layer) -> std::shared_ptr<eng::Sprite> {
    if (!entry) return nullptr;
    if (auto s = entry->Sprite(layer)) return s;
    return entry->First();
  };
  auto exprPart = [&](std::shared_ptr<eng::Sprite> CharacterExpression::*m, std::string_view layer) {
    // Face parts live in the first expression, so one has to exist before a part can be stored.
    // Other expressions show the new part only where they leave their own empty.
    if (Expressions.empty()) Expressions.push_back({"Default", nullptr, nullptr, nullptr});
    Expressions.front().*m = first(layer);
  };
  switch (part) {
    case BodyPart::Body:
      Body = entry ? entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
      BodyColor = eng::Color::White();
      break;
    case BodyPart::Head: Head = {first("Head"), eng::Color::White()}; break;
    // Hair and beard keep their present colour when the sprite changes, while the body, head and
    // ears go back to white.
    case BodyPart::Hair: Hair = {first("Hair"), Hair.color}; break;
    case BodyPart::Ears: Ears = {first("Ears"), eng::Color::White()}; break;
    case BodyPart::Beard: Beard = {first("Beard"), Beard.color}; break;
    case BodyPart::Eyebrows: exprPart(&CharacterExpression::eyebrows, "Eyebrows"); break;
    case BodyPart::Eyes: exprPart(&CharacterExpression::eyes, "Eyes"); break;
    case BodyPart::Mouth: exprPart(&CharacterExpression::mouth, "Mouth"); break;
  }
  Initialize();
}

// Takes off armour, accessories and weapons, but leaves the body, face and hair as they are.
void CharacterBase::ResetEquipment() {
  for (Layer* l : {&Helmet, &Glasses, &Mask, &Earrings, &Cape, &Back, &Shield, &PrimaryMeleeWeapon, &SecondaryMeleeWeapon})
    l->Clear();
  Armor.clear();
  for (auto& c : ArmorColors) c = eng::Color::White();
  Bow.clear();
  Firearms.clear();
  WeaponType = LayeredSprite::WeaponType::Melee1H;
  Initialize();
}

EntryPtr CharacterBase::EntryOf(EntryList list, const std::shared_ptr<eng::Sprite>& s) const {
  return spriteCollection ? spriteCollection->FindHolding(list, s) : nullptr;
}

}  // namespace LayeredSprite
