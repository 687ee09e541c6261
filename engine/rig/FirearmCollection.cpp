/*
 * Loads firearm parameter sets and icon tables from JSON and keeps them in two registries keyed by
 * id. Register reads the asset text, has Parse build the collection and then stores it; a firearm
 * collection built in memory can be stored through Add instead. Get only looks up and never loads,
 * so registration has to come first. A read or parse failure throws before the registry changes.
 */
#include "engine/rig/FirearmCollection.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/rig/RigTypes.h"

namespace LayeredSprite {

namespace {
// A function-local static is built on first use, so the registry exists even if another file's
// static initialiser asks for it.
std::map<std::string, std::shared_ptr<FirearmCollection>>& Firearms() {
  static std::map<std::string, std::shared_ptr<FirearmCollection>> r;
  return r;
}
std::map<std::string, std::shared_ptr<IconCollection>>& Icons() {
  static std::map<std::string, std::shared_ptr<IconCollection>> r;
  return r;
}
// The false argument stops the parser from throwing: malformed text comes back as a discarded
// value, so bad syntax and a non-object root end in the same runtime_error.
nlohmann::json ParseObject(const std::string& text, const char* what) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error(std::string(what) + ": not a JSON object");
  return j;
}
}  // namespace

// Copies the string into a throwaway SpriteEntry to reuse its meta parsing, so both follow one
// syntax.
bool FirearmParams::MetaInt(const std::string& key, int& out) const {
  SpriteEntry e;
  e.meta = meta;
  return e.MetaInt(key, out);
}

// The result points into params, so adding or removing sets can leave it dangling.
const FirearmParams* FirearmCollection::Find(const std::string& name) const {
  for (auto& p : params)
    if (p.name == name) return &p;
  return nullptr;
}

std::shared_ptr<FirearmCollection> FirearmCollection::Parse(const std::string& text) {
  auto j = ParseObject(text, "firearm collection");
  auto c = std::make_shared<FirearmCollection>();
  c->id = j.value("id", "");
  if (j.contains("params") && j["params"].is_array())
    for (auto& jp : j["params"]) {
      // Absent keys take fallbacks that repeat FirearmParams' initialisers, so change both
      // together; a value of the wrong type makes value() throw.
      FirearmParams p;
      p.name = jp.value("name", "");
      p.magazineType = jp.value("magazineType", 0);
      p.holdType = jp.value("holdType", 0);
      p.projectile = jp.value("projectile", "");
      p.muzzleVelocity = jp.value("muzzleVelocity", 15.f);
      p.automatic = jp.value("automatic", false);
      p.fireRate = jp.value("fireRate", 2.f);
      p.magazine = jp.value("magazine", 1);
      p.meta = jp.value("meta", "");
      p.soundFire = jp.value("soundFire", "");
      p.soundClipOut = jp.value("soundClipOut", "");
      p.soundClipIn = jp.value("soundClipIn", "");
      p.soundLoad = jp.value("soundLoad", "");
      p.soundPump = jp.value("soundPump", "");
      c->params.push_back(std::move(p));
    }
  return c;
}

std::shared_ptr<FirearmCollection> FirearmCollection::Register(const std::string& id) {
  if (Firearms().count(id)) throw std::runtime_error("firearm collection " + id + " is already registered");
  auto text = eng::Assets::ReadText("rig/firearms/" + id + ".json");
  if (!text) throw std::runtime_error("firearm collection " + id + " is missing");
  auto c = Parse(*text);
  // The requested id replaces the file's own, so the registry key is the one callers pass to Get.
  c->id = id;
  Add(c);
  return c;
}

void FirearmCollection::Add(std::shared_ptr<FirearmCollection> c) {
  if (!c) return;
  if (Firearms().count(c->id)) throw std::runtime_error("firearm collection " + c->id + " is already registered");
  // std::move is only a cast here: the key is read from c before the assignment empties it.
  Firearms()[c->id] = std::move(c);
}

std::shared_ptr<FirearmCollection> FirearmCollection::Get(const std::string& id) {
  auto it = Firearms().find(id);
  return it == Firearms().end() ? nullptr : it->second;
}

void FirearmCollection::ClearRegistry() { Firearms().clear(); }

std::string IconCollection::Path(const std::string& name) const {
  auto it = icons.find(name);
  return it == icons.end() ? std::string{} : it->second;
}

std::shared_ptr<IconCollection> IconCollection::Parse(const std::string& text) {
  auto j = ParseObject(text, "icon collection");
  auto c = std::make_shared<IconCollection>();
  c->id = j.value("id", "");
  // Entries whose value is not a string are skipped: {"a": 1, "b": "b.png"} keeps only b.
  if (j.contains("icons") && j["icons"].is_object())
    for (auto& [k, v] : j["icons"].items())
      if (v.is_string()) c->icons[k] = v.get<std::string>();
  return c;
}

std::shared_ptr<IconCollection> IconCollection::Register(const std::string& id) {
  if (Icons().count(id)) throw std::runtime_error("icon collection " + id + " is already registered");
  auto text = eng::Assets::ReadText("rig/icons/" + id + ".json");
  if (!text) throw std::runtime_error("icon collection " + id + " is missing");
  auto c = Parse(*text);
  c->id = id;
  Icons()[id] = c;
  return c;
}

std::shared_ptr<IconCollection> IconCollection::Get(const std::string& id) {
  auto it = Icons().find(id);
  return it == Icons().end() ? nullptr : it->second;
}

// The map iterates in key order, so the list is sorted by id, not by registration.
std::vector<std::shared_ptr<IconCollection>> IconCollection::All() {
  std::vector<std::shared_ptr<IconCollection>> out;
  for (auto& [k, v] : Icons()) out.push_back(v);
  return out;
}

void IconCollection::ClearRegistry() { Icons().clear(); }

}  // namespace LayeredSprite
