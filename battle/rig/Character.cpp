/*
 * Keeps a character's look as JSON text and applies such text back onto its sprite layers, and
 * turns the wanted state, weapon and equipment into animator parameters and equipment signs. On
 * the way in, FromJson resolves the whole text against the sprite collection into a temporary
 * Look, then writes the layers and ends with Initialize and UpdateAnimation; ToJson reads the same
 * layers back into names and colours. WeaponType and the layer sprites are the shared state: the
 * animator parameters, the equipment signs and the JSON weapon keys are worked out from them, so
 * they must be set first. Build comes before the rest, as it finds the renderers and adds the
 * firearm and bow helpers.
 */
#include "battle/rig/Character.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "battle/rig/Firearm.h"
#include "data/EquipSignData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace LayeredSprite {

namespace {
using json = nlohmann::ordered_json;
using WT = LayeredSprite::WeaponType;

// Thrown by the helpers that read a look and caught in FromJson, where its message becomes
// lastError_.
struct LookError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Clamps to one byte, then looks up the high and the low four bits: 200 is 12 * 16 + 8 and gives
// "C8".
std::string Hex2(int v) {
  static const char* d = "0123456789ABCDEF";
  v = std::clamp(v, 0, 255);
  return {d[v >> 4], d[v & 15]};
}

// Compares after rounding to bytes, the precision in which ColorHex writes: 0.999 becomes 255 and
// counts as white. Alpha counts too, so a half transparent white is not white and gets written
// out.
bool IsWhite(eng::Color c) {
  auto b = [](float f) { return (int)std::lround(f * 255); };
  return b(c.r) == 255 && b(c.g) == 255 && b(c.b) == 255 && b(c.a) == 255;
}

// Writes red, green, blue, alpha, the order in which ParseColor reads them.
std::string ColorHex(eng::Color c) {
  auto b = [](float f) { return (int)std::lround(f * 255); };
  return Hex2(b(c.r)) + Hex2(b(c.g)) + Hex2(b(c.b)) + Hex2(b(c.a));
}

// "RRGGBBAA" (or "RRGGBB"); white when unreadable.
eng::Color ParseColor(std::string_view s) {
  // With six digits the alpha pair is missing and v[3] keeps its 255, which is opaque.
  if (s.size() != 8 && s.size() != 6) return eng::Color::White();
  int v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < s.size() / 2; ++i) {
    auto r = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v[i], 16);
    // The end pointer is tested as well because from_chars stops quietly at the first bad digit:
    // "1G" would otherwise pass as 1.
    if (r.ec != std::errc() || r.ptr != s.data() + i * 2 + 2) return eng::Color::White();
  }
  return eng::Color::Rgb(v[0], v[1], v[2], v[3]);
}

// Gives the shortest text that reads back as the same float, with a point as decimal sign whatever
// the locale; ParseFloat is its counterpart.
std::string FormatFloat(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

// The whole text must be one number: empty text, "1.5x" and a leading space are refused. `out` may
// already be written when the answer is false, as with "1.5x".
bool ParseFloat(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The sprite value of a layer: the full name of the entry holding `s` in the list, plus the
// colour when it is not white; empty when nothing shows.
std::string Value(const SpriteCollection& c, EntryList l, const std::shared_ptr<eng::Sprite>& s, eng::Color col,
                  bool firstSprite = false) {
  if (!s) return "";
  auto e = firstSprite ? c.FindFirstSprite(l, s) : c.FindHolding(l, s);
  // A sprite that the list does not know is written like an absent one, as empty text.
  if (!e) return "";
  std::string v = e->FullName();
  if (!IsWhite(col)) v += "#" + ColorHex(col);
  return v;
}

// A value of the text, resolved against a list.
struct Resolved {
  EntryPtr entry;  // null for an empty value
  eng::Color color = eng::Color::White();
};

// Splits "id#colour" at the first '#' and looks the id up in the list. Empty text is a valid
// "nothing worn" and gives a null entry, while an id with no match or with several throws. An
// unreadable colour does not fail the look; it turns white.
Resolved Resolve(const SpriteCollection& c, EntryList l, const std::string& value) {
  Resolved r;
  if (value.empty()) return r;
  auto hash = value.find('#');
  // Without a '#' the position is npos and substr takes the whole value as the id.
  std::string id = value.substr(0, hash);
  if (hash != std::string::npos) r.color = ParseColor(std::string_view(value).substr(hash + 1));
  auto all = c.FindAll(l, id);
  if (all.empty()) throw LookError("Entry with id " + id + " not found in SpriteCollection.");
  if (all.size() > 1) throw LookError("Multiple entries with id " + id + " found in SpriteCollection.");
  r.entry = all.front();
  return r;
}

// Tells an absent key from one that is present but null or empty, which Str reads alike when the
// key is not required.
const json* Get(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A missing key throws if it is required, but a null counts as empty text even then; any other
// value that is not text throws. ToJson writes a null for CustomHead when there is no picture.
std::string Str(const json& j, const std::string& key, bool required) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) throw LookError("The given key '" + key + "' was not present in the dictionary.");
    return "";
  }
  if (it->is_null()) return "";
  if (!it->is_string()) throw LookError("The value of '" + key + "' is not a text.");
  return it->get<std::string>();
}

// Any type but Melee2H gets the one-handed list, so MeleePaired looks up its primary weapon there.
EntryList MeleeList(WT t) { return t == WT::Melee2H ? EntryList::MeleeWeapon2H : EntryList::MeleeWeapon1H; }
EntryList FirearmList(WT t) { return t == WT::Firearms2H ? EntryList::Firearm2H : EntryList::Firearm1H; }
bool IsMelee(WT t) { return t == WT::Melee1H || t == WT::Melee2H || t == WT::MeleePaired; }
bool IsFirearm(WT t) { return t == WT::Firearms1H || t == WT::Firearms2H || t == WT::FirearmsPaired; }

// An entry without a sprite of that layer name lends its first sprite instead, so a non-null entry
// need not name its sprites after the layers.
std::shared_ptr<eng::Sprite> LayerSprite(const EntryPtr& e, std::string_view layer) {
  if (!e) return nullptr;
  if (auto s = e->Sprite(layer)) return s;
  return e->First();
}

// Everything FromJson will apply, checked before any of it is.
struct Look {
  Resolved head, body, ears, hair, beard, helmet, glasses, mask, cape, back, shield;
  std::vector<Resolved> armor;
  WT weaponType = WT::Melee1H;
  // These record that a key was present, even with an empty value. An empty "Bow" resets BowColor
  // and bowId, while an absent one empties Bow but leaves those two as they were.
  bool hasPrimary = false, hasSecondary = false, hasBow = false, hasFirearms = false;
  Resolved primary, secondary, bow, firearms;
  std::optional<FirearmParams> params;
  std::string expression;
  // While false, the character keeps the expressions it already has.
  bool hasExpressions = false;
  std::vector<CharacterExpression> expressions;
  float scaleX = 1, scaleY = 1;
  std::string customHead;
};
}  // namespace

// The guard at the top matters because a second run would add another Firearm, FirearmFire and
// BowExample to the same objects. The base is built first, and the layer lookups follow it.
void Character::Build() {
  if (built()) return;
  CharacterBase::Build();
  if (auto* h = Renderer("Head")) defaultHead = h->gameObject()->ref();
  CustomHeadRenderer = Renderer("CustomHead");
  if (auto* fa = Renderer("Firearm")) {
    auto* go = fa->gameObject();
    firearm = go->AddComponent<Firearm>();
    firearm->FireTransform = go->FindChild("FireTransform")->ref();
    firearm->Fire = go->AddComponent<FirearmFire>();
    firearm->Fire->character = this;
    firearm->Fire->firearm = firearm;
  }
  bowExample = gameObject()->AddComponent<BowExample>();
  bowExample->character = this;
  if (auto* bw = Renderer("Bow")) bowExample->FireTransform = bw->gameObject()->FindChild("FireTransform")->ref();
  if (auto* a = Animator()) {
    // Any state with "Death" somewhere in its name shows the dead face on entry and the default
    // one on exit. The callbacks hold a bare `this`, so they must not run after the character is
    // gone.
    a->onStateEnter = [this](int, const std::string& s) {
      if (s.find("Death") != std::string::npos) SetExpression("Dead");
    };
    a->onStateExit = [this](int, const std::string& s) {
      if (s.find("Death") != std::string::npos) SetExpression("Default");
    };
  }
}

// Forgets the last animation key, so the next UpdateAnimation starts the idle state again even if
// the weapon has not changed.
void Character::OnDisable() { _animationState = -1; }

void Character::Relax() {
  if (auto* a = Animator()) a->SetBool("Ready", false);
}
void Character::GetReady() {
  if (auto* a = Animator()) a->SetBool("Ready", true);
}
bool Character::IsReady() const {
  auto* a = Animator();
  return a && a->GetBool("Ready");
}
void Character::SetState(CharacterState s) {
  if (auto* a = Animator()) a->SetInt("State", (int)s);
}
namespace {
// std::lround's answer (halves away from zero) without the library call, for the small whole
// numbers a state cell holds: below 2^23 the truncation and the fraction left are exact.
int RoundHalfAway(float f) {
  // The range test also keeps the cast to int defined, and a NaN fails it and goes to lround.
  // Traced: 2.5 gives i = 2 and d = 0.5, so 3; -2.5 gives i = -2 and d = -0.5, so -3.
  if (f > -8388608.f && f < 8388608.f) {
    int i = (int)f;
    float d = f - (float)i;
    if (d >= 0.5f) return i + 1;
    if (d <= -0.5f) return i - 1;
    return i;
  }
  return (int)std::lround(f);
}
}  // namespace

// Reads the state straight from its value cell when there is one and asks the animator by name
// otherwise; without an animator the answer is Idle. The static key saves building a string on
// each call.
CharacterState Character::GetState() const {
  static const std::string kState = "State";
  if (const float* v = Cell(stateCell_, kState)) return (CharacterState)RoundHalfAway(*v);
  auto* a = Animator();
  return a ? (CharacterState)a->GetInt(kState) : CharacterState::Idle;
}
void Character::Slash() {
  if (auto* a = Animator()) a->SetTrigger("Slash");
}
void Character::Jab() {
  if (auto* a = Animator()) a->SetTrigger("Jab");
}
void Character::Throw() {
  if (auto* a = Animator()) a->SetTrigger("Cast");
}
void Character::Hold() {
  if (auto* a = Animator()) a->SetBool("Victory", true);
}
// Clears the same flag that PlayVictory sets, so it ends that pose as well as one begun by Hold.
void Character::UnHold() {
  if (auto* a = Animator()) a->SetBool("Victory", false);
}
void Character::PlayVictory() {
  if (auto* a = Animator()) {
    a->SetInt("Charge", 3);
    a->SetInt("Charge", 0);
    a->SetBool("Victory", true);
  }
}
void Character::PlayDefeat() {
  if (auto* a = Animator()) {
    a->SetInt("Charge", 3);
    a->SetInt("Charge", 0);
  }
  SetState(CharacterState::Idle);
}
// Looks at animator layer 0 alone; an attack playing on another layer is not seen.
bool Character::IsAttacking() const {
  auto* a = Animator();
  if (!a) return false;
  std::string_view s = a->CurrentState(0);
  using namespace std::string_view_literals;
  // The attack states: "SlashMelee" or "JabMelee" followed by "1H", "2H" or "Paired" (most states
  // are told apart by their first letter).
  std::string_view rest;
  // Ten is the length of "SlashMelee" and also of "JabMelee1H", the shortest jab state, so this
  // size makes s[0] and both substr calls valid. A bare "SlashMelee" leaves `rest` empty and fails
  // the last test.
  if (s.size() >= 10 && s[0] == 'S' && s.substr(0, 10) == "SlashMelee"sv) rest = s.substr(10);
  else if (s.size() >= 10 && s[0] == 'J' && s.substr(0, 8) == "JabMelee"sv) rest = s.substr(8);
  else return false;
  return rest == "1H"sv || rest == "2H"sv || rest == "Paired"sv;
}
// Reads the facing from the body's horizontal scale, -1 for a mirrored body, and gives 1 when
// there is no body. The cast drops the fraction, so this relies on that scale being a whole
// number.
int Character::face() const {
  auto* b = body();
  return b ? (int)b->localScale.x : 1;
}
// What is neither bow nor firearm counts as melee, Supplies included.
LayeredSprite::WeaponAttackType Character::GetWeaponAttackType() const {
  if (WeaponType == WT::Bow) return LayeredSprite::WeaponAttackType::Bow;
  if (IsFirearm(WeaponType)) return LayeredSprite::WeaponAttackType::Gun;
  return LayeredSprite::WeaponAttackType::Melee;
}

// Collects the worn kinds of equipment as bits, then fills _affectEquipSigns from them for
// GetRatioByEquipSign. It reads the layers as they are now, so it has to run again after they
// change; Initialize does that.
void Character::BuildEquipSign() {
  _equipSign = EquipSign::None;
  if (Helmet.sprite) _equipSign |= EquipSign::Helmet;
  if (Shield.sprite) _equipSign |= EquipSign::Shield;
  if (!Armor.empty()) _equipSign |= EquipSign::Armor;
  switch (WeaponType) {
    case WT::Melee1H:
    case WT::MeleePaired: _equipSign |= EquipSign::Melee1H; break;
    case WT::Melee2H:
      // A two-handed weapon takes the shield's bit away even while a shield sprite is set: helmet,
      // shield and Melee2H end as Helmet and Melee2H.
      _equipSign &= ~EquipSign::Shield;
      _equipSign |= EquipSign::Melee2H;
      break;
    case WT::Bow: _equipSign |= EquipSign::Bow; break;
    case WT::Firearms1H:
    case WT::FirearmsPaired: _equipSign |= EquipSign::Firearm1H; break;
    case WT::Firearms2H:
      _equipSign &= ~EquipSign::Shield;
      _equipSign |= EquipSign::Firearm2H;
      break;
    case WT::Supplies: break;
  }
  GameScripts::GameData::EquipSignData::AssignGetRatios((int)_equipSign, _affectEquipSigns);
}

// Answers from the ratios stored by the last BuildEquipSign, not from the current layers.
float Character::GetRatioByEquipSign(EquipSign other) const {
  return GameScripts::GameData::EquipSignData::GetRatioByEquipSign((int)other, _affectEquipSigns);
}

// Looks up what is worn before EquipPiece replaces it, so that the change event can carry both the
// old and the new entry.
void Character::Equip(const SpriteEntry* entry, EquipmentPart part) {
  // Parts beyond Mask in the enum's order are ignored without a log line or an event, so the order
  // of that enum matters here.
  if ((int)part > (int)EquipmentPart::Mask) return;
  if (!spriteCollection) {
    eng::Log::Error("SpriteCollection is not set!");
    return;
  }
  auto& c = *spriteCollection;
  std::string oldType;
  EntryPtr old;
  switch (part) {
    case EquipmentPart::Armor:
      oldType = "Armor";
      old = Armor.empty() ? nullptr : c.FindFirstSprite(EntryList::Armor, Armor.front());
      break;
    case EquipmentPart::Helmet: oldType = "Helmet", old = c.FindHolding(EntryList::Helmet, Helmet.sprite); break;
    case EquipmentPart::Shield: oldType = "Shield", old = c.FindHolding(EntryList::Shield, Shield.sprite); break;
    case EquipmentPart::Earrings: oldType = "Earrings", old = c.FindHolding(EntryList::Earrings, Earrings.sprite); break;
    case EquipmentPart::Cape: oldType = "Cape", old = c.FindHolding(EntryList::Cape, Cape.sprite); break;
    case EquipmentPart::Back: oldType = "Back", old = c.FindHolding(EntryList::Back, Back.sprite); break;
    case EquipmentPart::Glasses: oldType = "Glasses", old = c.FindHolding(EntryList::Glasses, Glasses.sprite); break;
    case EquipmentPart::Mask: oldType = "Mask", old = c.FindHolding(EntryList::Mask, Mask.sprite); break;
    case EquipmentPart::Pauldrons:
    case EquipmentPart::Vest:
    case EquipmentPart::Gloves:
    case EquipmentPart::Belt:
    // For these single armour pieces no old entry is looked up; listeners get the part's name and
    // a null entry.
    case EquipmentPart::Boots: oldType = std::string(ToString(part)); break;
    default: {
      // The remaining parts are treated as weapons. The old one is described by the weapon type
      // now in use, not by the part being put on, since the two may differ.
      oldType = std::string(ToString(WeaponType));
      switch (WeaponType) {
        case WT::Melee1H:
        case WT::MeleePaired: old = c.FindHolding(EntryList::MeleeWeapon1H, PrimaryMeleeWeapon.sprite); break;
        case WT::Melee2H: old = c.FindHolding(EntryList::MeleeWeapon2H, PrimaryMeleeWeapon.sprite); break;
        case WT::Bow:
          old = Bow.empty() ? nullptr : c.FindFirstSprite(EntryList::Bow, Bow.front());
          bowId = old ? old->name : "";
          break;
        case WT::Firearms1H:
          old = Firearms.empty() ? nullptr : c.FindHolding(EntryList::Firearm1H, Firearms.front());
          break;
        case WT::Firearms2H:
          old = Firearms.empty() ? nullptr : c.FindHolding(EntryList::Firearm2H, Firearms.front());
          break;
        case WT::FirearmsPaired:
          if (!Firearms.empty()) {
            old = c.FindHolding(EntryList::Firearm1H, Firearms.front());
            // A paired firearm may come from either list; the two-handed one is searched if the
            // one-handed one has no match.
            if (!old) old = c.FindHolding(EntryList::Firearm2H, Firearms.front());
          }
          break;
        case WT::Supplies: break;
      }
    }
  }
  // A refusal is logged and returns before the event, so listeners hear of changes that took
  // place.
  if (!EquipPiece(entry, part)) {
    eng::Log::Error(eng::Format("Unsupported part: {0}.", {std::string(ToString(part))}));
    return;
  }
  // The old entry is null when nothing was worn or its sprite was not found in the list.
  onEquipChanged.Invoke(part, oldType, old.get(), entry);
}

void Character::SetExpression(const std::string& name) {
  bool d = false, a = false, x = false;
  for (auto& e : Expressions) {
    d |= e.name == "Default";
    a |= e.name == "Angry";
    x |= e.name == "Dead";
  }
  // A missing basic expression is reported but does not stop the requested one from being shown.
  if (!(d && a && x)) eng::Log::Error("Character must have at least 3 basic expressions: Default, Angry and Dead.");
  ShowExpression(name);
}

// Brings the animator's weapon type, the heads and the equipment signs in line with the fields, so
// it belongs after they have been assigned.
void Character::Initialize() {
  CharacterBase::Initialize();
  if (auto* a = Animator()) a->SetInt("WeaponType", (int)WeaponType);
  RefreshHead();
  BuildEquipSign();
}

// Shows at most one head: a custom picture hides the default head, and with neither picture nor
// head sprite both stay hidden.
void Character::RefreshHead() {
  bool custom = CustomHeadRenderer && CustomHeadRenderer->sprite;
  if (CustomHeadRenderer) CustomHeadRenderer->gameObject()->SetActive(custom);
  if (custom) {
    CustomHeadRenderer->sliced = true;
    CustomHeadRenderer->size = {0.8f, 0.8f};
  }
  if (auto* h = defaultHead.get()) h->SetActive(!custom && Head.sprite);
}

void Character::UpdateAnimation() {
  auto* a = Animator();
  // Leaving before _animationState is stored means that the idle state still gets started once a
  // controller is there.
  if (!a || !a->controller) return;
  a->SetInt("WeaponType", (int)WeaponType);
  // Weapon type and hold type share one number: type 3 with hold type 2 gives 302. Keys stay
  // distinct as long as hold types lie between 0 and 99.
  int key = (int)WeaponType * 100;
  if (IsFirearm(WeaponType))
    if (auto* p = firearmParams()) {
      a->SetInt("MagazineType", p->magazineType);
      a->SetInt("HoldType", p->holdType);
      key += p->holdType;
    }
  // The idle state restarts when the key changes. Dressing again with the same weapon and hold
  // leaves the running animation alone, though the parameters above are set each time.
  if (key != _animationState) {
    _animationState = key;
    // Bows, supplies and paired firearms start in IdleMelee too, as this test names just the two
    // single firearm types.
    bool fa = WeaponType == WT::Firearms1H || WeaponType == WT::Firearms2H;
    a->Play(fa ? "IdleFirearm" : "IdleMelee", 0);
    Relax();
    SetState(CharacterState::Idle);
  }
}

// Null before Build has made the firearm and while no parameters are set. The pointer leads into
// the firearm's own data, so fetch it anew after SetParams.
const FirearmParams* Character::firearmParams() const {
  return firearm && firearm->Params ? &*firearm->Params : nullptr;
}

// Writes the look in a form FromJson accepts, keys in the order of the assignments below. It is
// not a pure read: it may copy the custom head's file, and it updates bowId. Without a collection
// it returns empty text and sets lastError_.
std::string Character::ToJson() {
  lastError_.clear();
  if (!spriteCollection) {
    lastError_ = "SpriteCollection is not set!";
    eng::Log::Error(lastError_);
    return "";
  }
  auto& c = *spriteCollection;
  json j;
  j["Head"] = Value(c, EntryList::Head, Head.sprite, Head.color);
  j["Body"] = Body.empty() ? "" : Value(c, EntryList::Body, Body.front(), BodyColor);
  j["Ears"] = Value(c, EntryList::Ears, Ears.sprite, Ears.color);
  j["Hair"] = Value(c, EntryList::Hair, Hair.sprite, Hair.color);
  j["Beard"] = Value(c, EntryList::Beard, Beard.sprite, Beard.color);
  j["Helmet"] = Value(c, EntryList::Helmet, Helmet.sprite, Helmet.color);
  j["Glasses"] = Value(c, EntryList::Glasses, Glasses.sprite, Glasses.color);
  j["Mask"] = Value(c, EntryList::Mask, Mask.sprite, Mask.color);
  j["Cape"] = Value(c, EntryList::Cape, Cape.sprite, Cape.color);
  j["Back"] = Value(c, EntryList::Back, Back.sprite, Back.color);
  j["Shield"] = Value(c, EntryList::Shield, Shield.sprite, Shield.color);
  j["WeaponType"] = std::string(ToString(WeaponType));
  j["Expression"] = Expression;
  // Scales are stored as text because FromJson reads them through Str, which refuses a JSON
  // number.
  j["BodyScaleX"] = FormatFloat(BodyScale.x);
  j["BodyScaleY"] = FormatFloat(BodyScale.y);
  std::string head = SaveCustomHeadRenderer();
  j["CustomHead"] = head.empty() ? json(nullptr) : json(head);
  // Just the keys of the current weapon class are written, as FromJson takes the presence of a key
  // as a sign of that weapon. FirearmsPaired and Supplies write none.
  if (IsMelee(WeaponType)) {
    j["PrimaryMeleeWeapon"] = Value(c, MeleeList(WeaponType), PrimaryMeleeWeapon.sprite, PrimaryMeleeWeapon.color);
    j["SecondaryMeleeWeapon"] =
        Value(c, EntryList::MeleeWeapon1H, SecondaryMeleeWeapon.sprite, SecondaryMeleeWeapon.color);
  } else if (WeaponType == WT::Firearms1H || WeaponType == WT::Firearms2H) {
    j["Firearms"] = Firearms.empty() ? "" : Value(c, FirearmList(WeaponType), Firearms.front(), FirearmColor);
    auto* p = firearmParams();
    j["FirearmParams"] = p ? p->name : "";
  } else if (WeaponType == WT::Bow) {
    std::string v = Bow.empty() ? "" : Value(c, EntryList::Bow, Bow.front(), BowColor, true);
    bowId = v;
    j["Bow"] = v;
  }
  for (int i = 0; i < ArmorLayerCount && i < 3; ++i) {
    std::shared_ptr<eng::Sprite> s;
    // Armor is a packed list whose positions say nothing about layers, so each layer finds its
    // sprite by name. A layer without one is still written, as empty text, since FromJson requires
    // every armour key.
    for (auto& x : Armor)
      if (x && x->name == kArmorLayers[i]) s = x;
    j["Armor[" + std::to_string(i) + "]"] = Value(c, EntryList::Armor, s, ArmorColors[i]);
  }
  for (auto& e : Expressions) {
    j["Expression." + e.name + ".Eyebrows"] = Value(c, EntryList::Eyebrows, e.eyebrows, eng::Color::White());
    j["Expression." + e.name + ".Eyes"] = Value(c, EntryList::Eyes, e.eyes, eng::Color::White());
    j["Expression." + e.name + ".Mouth"] = Value(c, EntryList::Mouth, e.mouth, eng::Color::White());
  }
  return j.dump();
}

// Works in two phases: everything that can refuse the text runs inside the try block and fills
// `look`, and the character's layers are written after it. On failure the old look therefore stays
// whole and lastError_ holds the reason.
bool Character::FromJson(const std::string& text) {
  lastError_.clear();
  // Empty text counts as success and changes nothing.
  if (text.empty()) return true;
  Look look;
  try {
    if (!spriteCollection) throw LookError("SpriteCollection is not set!");
    auto& c = *spriteCollection;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // line turns into an error of its own.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw LookError("The look is not valid JSON.");
    if (!j.is_object()) throw LookError("The look is not a JSON object.");
    look.head = Resolve(c, EntryList::Head, Str(j, "Head", true));
    look.body = Resolve(c, EntryList::Body, Str(j, "Body", true));
    look.ears = Resolve(c, EntryList::Ears, Str(j, "Ears", true));
    look.hair = Resolve(c, EntryList::Hair, Str(j, "Hair", true));
    look.beard = Resolve(c, EntryList::Beard, Str(j, "Beard", true));
    look.helmet = Resolve(c, EntryList::Helmet, Str(j, "Helmet", true));
    look.glasses = Resolve(c, EntryList::Glasses, Str(j, "Glasses", true));
    look.mask = Resolve(c, EntryList::Mask, Str(j, "Mask", true));
    for (int i = 0; i < ArmorLayerCount && i < 3; ++i)
      look.armor.push_back(Resolve(c, EntryList::Armor, Str(j, "Armor[" + std::to_string(i) + "]", true)));
    std::string wt = Str(j, "WeaponType", true);
    // The type must be known before the weapon keys are read, because it picks the list in which
    // their ids are looked up.
    if (!Parse(wt, look.weaponType)) throw LookError("Requested value '" + wt + "' was not found.");
    if (Get(j, "PrimaryMeleeWeapon")) {
      look.hasPrimary = true;
      look.primary = Resolve(c, MeleeList(look.weaponType), Str(j, "PrimaryMeleeWeapon", false));
    }
    if (Get(j, "SecondaryMeleeWeapon")) {
      look.hasSecondary = true;
      look.secondary = Resolve(c, EntryList::MeleeWeapon1H, Str(j, "SecondaryMeleeWeapon", false));
    }
    if (Get(j, "Bow")) {
      look.hasBow = true;
      look.bow = Resolve(c, EntryList::Bow, Str(j, "Bow", false));
    }
    if (Get(j, "Firearms")) {
      look.hasFirearms = true;
      look.firearms = Resolve(c, FirearmList(look.weaponType), Str(j, "Firearms", false));
      // Once the "Firearms" key is present, even with an empty value, FirearmParams must name a
      // definition in the firearm collection with the sprite collection's id.
      auto fc = FirearmCollection::Get(c.id);
      if (!fc) throw LookError("FirearmCollection=" + c.id + " is missed!");
      std::string name = Str(j, "FirearmParams", true);
      auto* p = fc->Find(name);
      if (!p) throw LookError("FirearmCollection doesn't contain a definition for " + name + "!");
      look.params = *p;
    }
    look.customHead = Str(j, "CustomHead", false);
    look.cape = Resolve(c, EntryList::Cape, Str(j, "Cape", true));
    look.back = Resolve(c, EntryList::Back, Str(j, "Back", true));
    look.shield = Resolve(c, EntryList::Shield, Str(j, "Shield", true));
    look.expression = Str(j, "Expression", true);
    for (auto& [key, val] : j.items()) {
      // The plain "Expression" key has no dot after it and is passed over here.
      if (key.rfind("Expression.", 0) != 0) continue;
      // 11 is the length of "Expression.". In "Expression.Angry.Eyes" the next dot is at 16, so
      // the name is the 5 characters "Angry" and the part is "Eyes".
      auto dot = key.find('.', 11);
      if (dot == std::string::npos) throw LookError("Unsupported expression key: " + key + ".");
      std::string name = key.substr(11, dot - 11), part = key.substr(dot + 1);
      EntryList l;
      // A pointer to member, so that one assignment further down serves all three parts.
      std::shared_ptr<eng::Sprite> CharacterExpression::*m;
      if (part == "Eyebrows") l = EntryList::Eyebrows, m = &CharacterExpression::eyebrows;
      else if (part == "Eyes") l = EntryList::Eyes, m = &CharacterExpression::eyes;
      else if (part == "Mouth") l = EntryList::Mouth, m = &CharacterExpression::mouth;
      else throw LookError("Unsupported expression part: " + part + ".");
      CharacterExpression* e = nullptr;
      // Searched again for every key: the parts of an expression may come in any order, and
      // push_back can move the elements, so a pointer from an earlier round must not be kept.
      for (auto& x : look.expressions)
        if (x.name == name) e = &x;
      if (!e) {
        look.expressions.push_back({name, nullptr, nullptr, nullptr});
        e = &look.expressions.back();
      }
      std::string v = val.is_string() ? val.get<std::string>() : "";
      auto r = Resolve(c, l, v);
      e->*m = r.entry ? LayerSprite(r.entry, part) : nullptr;
      look.hasExpressions = true;
    }
    std::string sx = Str(j, "BodyScaleX", true), sy = Str(j, "BodyScaleY", true);
    if (!ParseFloat(sx, look.scaleX) || !ParseFloat(sy, look.scaleY))
      throw LookError("Input string was not in a correct format.");
  } catch (const std::exception& e) {
    // Catching std::exception takes in the JSON library's errors along with LookError.
    lastError_ = e.what();
    eng::Log::Error(lastError_);
    return false;
  }

  // Dress: nothing above failed.
  auto put = [](Layer& l, const Resolved& r, std::string_view layer) {
    l.sprite = LayerSprite(r.entry, layer);
    // An emptied layer goes back to white, so no old tint waits for the next sprite.
    l.color = r.entry ? r.color : eng::Color::White();
  };
  put(Head, look.head, "Head");
  Body = look.body.entry ? look.body.entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
  BodyColor = look.body.entry ? look.body.color : eng::Color::White();
  put(Ears, look.ears, "Ears");
  put(Hair, look.hair, "Hair");
  put(Beard, look.beard, "Beard");
  put(Helmet, look.helmet, "Helmet");
  put(Glasses, look.glasses, "Glasses");
  put(Mask, look.mask, "Mask");
  // These lists are emptied whatever the text holds, so a weapon without a key in it is taken off.
  Armor.clear();
  Bow.clear();
  Firearms.clear();
  for (size_t i = 0; i < look.armor.size(); ++i) {
    auto& r = look.armor[i];
    // Colours stay indexed by layer, while Armor skips empty layers and so may be shorter.
    ArmorColors[i] = r.entry ? r.color : eng::Color::White();
    if (!r.entry) continue;
    // Unlike LayerSprite there is no fallback to the first sprite: an entry that lacks this layer
    // adds nothing, and a sprite shared by layers is added once.
    auto s = r.entry->Sprite(kArmorLayers[i]);
    if (s && std::find(Armor.begin(), Armor.end(), s) == Armor.end()) Armor.push_back(s);
  }
  WeaponType = look.weaponType;
  PrimaryMeleeWeapon.Clear();
  SecondaryMeleeWeapon.Clear();
  if (look.hasPrimary) put(PrimaryMeleeWeapon, look.primary, "Weapon");
  if (look.hasSecondary) put(SecondaryMeleeWeapon, look.secondary, "Weapon");
  if (look.hasBow) {
    Bow = look.bow.entry ? look.bow.entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
    BowColor = look.bow.entry ? look.bow.color : eng::Color::White();
    bowId = look.bow.entry ? look.bow.entry->name : "";
  }
  // Firearms win: if the text also names a bow or melee weapons, those are cleared again.
  if (look.hasFirearms) {
    // The parameters have to be in place before UpdateAnimation below, which reads the hold type
    // from them.
    if (firearm) firearm->SetParams(look.params ? &*look.params : nullptr);
    Firearms = look.firearms.entry ? look.firearms.entry->sprites : std::vector<std::shared_ptr<eng::Sprite>>{};
    FirearmColor = look.firearms.entry ? look.firearms.color : eng::Color::White();
    Bow.clear();
    PrimaryMeleeWeapon.Clear();
    SecondaryMeleeWeapon.Clear();
  } else {
    if (firearm) firearm->SetParams(nullptr);
    Firearms.clear();
  }
  // Drops the former picture first. If the new one is refused or can't be loaded, the default head
  // shows and FromJson still returns true.
  ClearCustomHeadRenderer();
  if (!look.customHead.empty()) LoadCustomHeadRenderer(look.customHead);
  put(Cape, look.cape, "Cape");
  put(Back, look.back, "Back");
  put(Shield, look.shield, "Shield");
  Expression = look.expression;
  if (look.hasExpressions) Expressions = look.expressions;
  BodyScale = {look.scaleX, look.scaleY};
  // Comes last because both calls read the weapon type, sprites and firearm parameters assigned
  // above.
  Initialize();
  UpdateAnimation();
  return true;
}

// Accepts a bare file name, since LoadCustomHeadRenderer joins it to HeadFolder. The suffix alone
// is too short, the suffix's case must match, and a double dot is refused anywhere, so "face..png"
// fails as well.
bool Character::IsSafeHeadName(const std::string& name) {
  if (name.size() <= 4 || name.compare(name.size() - 4, 4, kPngSuffix) != 0) return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find("..") != std::string::npos || name.find(':') != std::string::npos) return false;
  // Read as unsigned so that bytes of non-ASCII names, which could be negative as plain char, are
  // not taken for control characters.
  for (unsigned char ch : name)
    if (ch < 0x20) return false;
  return true;
}

std::string Character::HeadFolder() {
  return (std::filesystem::path(eng::Assets::UserDir()) / kOrgans / kHead).string();
}

// Makes sure the picture lies in the head folder and returns its bare name, the form
// LoadCustomHeadRenderer takes. Empty when there is no picture or the copy fails.
std::string Character::SaveCustomHeadRenderer() {
  if (_customHeadpath.empty()) return "";
  namespace fs = std::filesystem;
  static std::mt19937_64 rng{std::random_device{}()};
  static const char* hex = "0123456789abcdef";
  std::string name;
  for (int i = 0; i < 32; ++i) {
    // Dashes before digits 8, 12, 16 and 20 give groups of 8, 4, 4, 4 and 12. A random name keeps
    // pictures with equal file names from replacing one another.
    if (i == 8 || i == 12 || i == 16 || i == 20) name += '-';
    name += hex[rng() & 15];
  }
  name += kPngSuffix;
  std::error_code ec;
  fs::path dir = HeadFolder();
  // An error here is not looked at; without the folder the copy below fails and reports it.
  fs::create_directories(dir, ec);
  fs::path src = _customHeadpath;
  // equivalent compares the folders themselves, so two spellings of one path still match. An error
  // in the comparison counts as "not ours" and leads to the copy.
  if (fs::equivalent(src.parent_path(), dir, ec) && !ec) return src.filename().string();  // already ours
  ec.clear();
  fs::copy_file(src, dir / name, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    eng::Log::Warn("custom head could not be saved: " + ec.message());
    return "";
  }
  return name;
}

bool Character::LoadCustomHeadRenderer(const std::string& name) {
  if (!IsSafeHeadName(name)) {
    eng::Log::Warn("custom head refused (a bare .png name is expected): " + name);
    // A refused name also removes the picture shown before, so the result does not depend on the
    // previous look.
    ClearCustomHeadRenderer();
    return false;
  }
  return SetupCustomHeadRenderer((std::filesystem::path(HeadFolder()) / name).string());
}

// Takes a full path and does not check the name; LoadCustomHeadRenderer does that before calling.
// Either failure clears the custom head and brings back the default one.
bool Character::SetupCustomHeadRenderer(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    eng::Log::Warn("custom head not found: " + path);
    ClearCustomHeadRenderer();
    return false;
  }
  auto tex = eng::Assets::LoadTextureFile(path);
  if (!tex) {
    ClearCustomHeadRenderer();
    return false;
  }
  // Remembered once the texture has loaded, so ToJson does not save a path that could not be
  // shown.
  _customHeadpath = path;
  if (CustomHeadRenderer)
    CustomHeadRenderer->sprite = eng::Sprite::Create(tex, {0, 0, (float)tex->width, (float)tex->height}, {0.5f, 0}, 100);
  RefreshHead();
  return true;
}

// Dropping the path makes the next ToJson write a null CustomHead. RefreshHead has to follow the
// sprite's reset, because it decides from that sprite which head to show.
void Character::ClearCustomHeadRenderer() {
  _customHeadpath.clear();
  if (CustomHeadRenderer) CustomHeadRenderer->sprite.reset();
  RefreshHead();
}

}  // namespace LayeredSprite
