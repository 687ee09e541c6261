/*
 * Builds sprite collections from JSON text and keeps them in one process-wide registry keyed by
 * id. Register reads the file, hands the text to Parse and stores the result through Add; Find
 * then returns the same shared object to every caller. Lookups scan a list in file order, so the
 * first match wins when names repeat. Sprites are matched by pointer, which works because Parse
 * gives each entry its own sprite objects.
 */
#include "engine/rig/SpriteCollection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/render/SpriteSheet.h"

namespace LayeredSprite {

namespace {
// Must stay in EntryList order: both conversions index it by enum value, and these names are the
// keys accepted under "lists".
constexpr std::string_view kLists[] = {"Helmet", "Armor",   "Shield",   "MeleeWeapon1H", "MeleeWeapon2H", "Bow",
                                       "Firearm1H", "Firearm2H", "Cape", "Back",       "Earrings",      "Glasses",
                                       "Mask",   "Body",    "Head",     "Ears",          "Eyebrows",      "Eyes",
                                       "Hair",   "Beard",   "Mouth"};
// A function-local static is built on first use, so it is ready even when called during another
// file's static initialisation.
std::map<std::string, std::shared_ptr<SpriteCollection>>& Registry() {
  static std::map<std::string, std::shared_ptr<SpriteCollection>> r;
  return r;
}
}  // namespace

std::string_view ToString(EntryList l) {
  int i = (int)l;
  return i >= 0 && i < (int)EntryList::Count ? kLists[i] : std::string_view{};
}

bool Parse(std::string_view s, EntryList& out) {
  for (int i = 0; i < (int)EntryList::Count; ++i)
    if (kLists[i] == s) {
      out = (EntryList)i;
      return true;
    }
  return false;
}

// Full names need not be unique within a list, so all matches are returned in list order.
std::vector<EntryPtr> SpriteCollection::FindAll(EntryList l, const std::string& fullName) const {
  std::vector<EntryPtr> out;
  for (auto& e : List(l))
    if (e->FullName() == fullName) out.push_back(e);
  return out;
}

EntryPtr SpriteCollection::FindByName(EntryList l, const std::string& name) const {
  for (auto& e : List(l))
    if (e->name == name) return e;
  return nullptr;
}

EntryPtr SpriteCollection::FindHolding(EntryList l, const std::shared_ptr<eng::Sprite>& s) const {
  if (!s) return nullptr;
  for (auto& e : List(l))
    if (e->Holds(s)) return e;
  return nullptr;
}

// The null check matters here: an entry without sprites has a null First(), which would match a
// null argument.
EntryPtr SpriteCollection::FindFirstSprite(EntryList l, const std::shared_ptr<eng::Sprite>& s) const {
  if (!s) return nullptr;
  for (auto& e : List(l))
    if (e->First() == s) return e;
  return nullptr;
}

std::shared_ptr<SpriteCollection> SpriteCollection::Parse(const std::string& text) {
  // The ordered JSON type keeps the file's key order, so an entry's First() is the sprite written
  // first. With exceptions off, bad syntax yields a discarded value, tested on the next line.
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("sprite collection: not a JSON object");
  auto c = std::make_shared<SpriteCollection>();
  c->id = j.value("id", "");
  c->ppu = j.value("ppu", 100.f);
  // Pivots are read before the lists because each sprite looks up its layer's pivot as it is
  // loaded.
  if (j.contains("pivots") && j["pivots"].is_object())
    for (auto& [k, v] : j["pivots"].items())
      if (v.is_array() && v.size() == 2) c->pivots[k] = {v[0].get<float>(), v[1].get<float>()};
  if (!j.contains("lists") || !j["lists"].is_object()) throw std::runtime_error("sprite collection: no lists");
  for (auto& [listName, arr] : j["lists"].items()) {
    EntryList l;
    // Qualified because the member Parse hides the namespace function of the same name. An unknown
    // list name rejects the whole file, while a known one that is not an array is skipped.
    if (!LayeredSprite::Parse(listName, l)) throw std::runtime_error("sprite collection: unknown list " + listName);
    if (!arr.is_array()) continue;
    for (auto& je : arr) {
      auto e = std::make_shared<SpriteEntry>();
      e->collection = je.value("collection", "");
      e->name = je.value("name", "");
      e->meta = je.value("meta", "");
      if (je.contains("sprites") && je["sprites"].is_object())
        for (auto& [layer, path] : je["sprites"].items()) {
          // A layer without a pivot entry is anchored at its centre.
          eng::Vec2 pv{0.5f, 0.5f};
          if (auto it = c->pivots.find(layer); it != c->pivots.end()) pv = it->second;
          // The parts share the collection's sprite sheet: a dressed figure draws in one call.
          auto s = eng::SpriteSheets::Load("rig/" + c->id, path.get<std::string>(), c->ppu, pv.x, pv.y);
          // A sprite of its own even when the image is shared, so every entry's sprites are distinct.
          auto own = std::make_shared<eng::Sprite>(*s);
          // The layer name is what SpriteEntry::Sprite searches for; setting it on the copy leaves
          // the loaded sprite's name alone.
          own->name = layer;
          e->sprites.push_back(own);
        }
      c->List(l).push_back(e);
    }
  }
  return c;
}

std::shared_ptr<SpriteCollection> SpriteCollection::Register(const std::string& id) {
  if (Registry().count(id)) throw std::runtime_error("sprite collection " + id + " is already registered");
  auto text = eng::Assets::ReadText("rig/" + id + ".json");
  if (!text) throw std::runtime_error("sprite collection " + id + " is missing");
  auto c = Parse(*text);
  // Must precede Add, which uses c->id as the registry key. An id given in the file takes
  // precedence over the requested one.
  if (c->id.empty()) c->id = id;
  Add(c);
  return c;
}

void SpriteCollection::Add(std::shared_ptr<SpriteCollection> c) {
  if (!c) return;
  if (Registry().count(c->id)) throw std::runtime_error("sprite collection " + c->id + " is already registered");
  // std::move is only a cast here; c is emptied by the assignment itself, after c->id has been
  // read.
  Registry()[c->id] = std::move(c);
}

std::shared_ptr<SpriteCollection> SpriteCollection::Find(const std::string& id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

// Ids come out sorted, in the map's key order.
std::vector<std::string> SpriteCollection::Ids() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

// Drops only the registry's references; a collection still held elsewhere stays alive.
void SpriteCollection::ClearRegistry() { Registry().clear(); }

}  // namespace LayeredSprite
