/*
 * Turns skeleton JSON into structures linked by index and offers lookups by name. Parse reads
 * bones, slots, skin, events and animations in that order, because each part resolves names
 * against parts already read. A name that does not resolve or a malformed value ends the parse
 * with null and a reason, so callers never receive a half-built skeleton. Load goes through one
 * cache shared by the whole program.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/DataCache.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

namespace {

// Accepts an object with r, g, b and a, each 1 when missing, or hex text with an optional #.
// "ff8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1. Text of another length throws, which
// Parse turns into a failure.
Color ParseColor(const json& j) {
  if (j.is_object()) return {j.value("r", 1.f), j.value("g", 1.f), j.value("b", 1.f), j.value("a", 1.f)};
  std::string s = j.get<std::string>();
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) throw std::runtime_error("bad colour '" + s + "'");
  auto byte = [&](int i) { return std::stoi(s.substr(i * 2, 2), nullptr, 16) / 255.f; };
  return {byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 1.f};
}

// Reads the fields that kind selects and leaves the rest at their defaults. maxTime is raised and
// never lowered, so passing the same variable for every timeline collects the latest key of the
// whole animation.
std::vector<SkeletonKey> ParseKeys(const json& arr, int kind, float& maxTime) {
  // kind: 0 rotate, 1 xy, 2 colour, 3 attachment name
  std::vector<SkeletonKey> keys;
  for (auto& k : arr) {
    SkeletonKey key;
    key.time = k.value("time", 0.f);
    key.stepped = k.value("curve", "") == "stepped";
    if (kind == 0) key.x = k.value("value", 0.f);
    if (kind == 1) {
      key.x = k.value("x", 0.f);
      key.y = k.value("y", 0.f);
    }
    if (kind == 2) key.color = ParseColor(k.at("color"));
    // A missing or null name becomes the empty string, for which FindAttachment returns null, so
    // such a key hides the slot.
    if (kind == 3) key.name = k.contains("name") && !k["name"].is_null() ? k["name"].get<std::string>() : "";
    maxTime = std::max(maxTime, key.time);
    keys.push_back(key);
  }
  // Files may list keys in any order; the stable sort keeps keys of equal time as they were
  // written.
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return keys;
}

}  // namespace

// Returns -1 for an unknown name, and the parser relies on that to detect bad references.
int SkeletonData::BoneIndex(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return (int)i;
  return -1;
}
int SkeletonData::SlotIndex(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return (int)i;
  return -1;
}
// The pointer leads into the map owned by this object, so whoever keeps it must keep the data
// alive too.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& n) const {
  auto it = animations.find(n);
  return it == animations.end() ? nullptr : &it->second;
}
// An empty name means that the slot shows nothing, and an index outside the skin gives the same
// null result.
const SkeletonAttachment* SkeletonData::FindAttachment(int slot, const std::string& n) const {
  if (slot < 0 || slot >= (int)skin.size() || n.empty()) return nullptr;
  auto it = skin[slot].find(n);
  return it == skin[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<SkeletonData> {
    if (error) *error = why;
    return nullptr;
  };
  json j;
  // Syntax errors are caught apart from errors in the content, so the message tells which kind it
  // was.
  try {
    j = json::parse(text);
  } catch (const std::exception& e) {
    return fail(std::string("bad JSON: ") + e.what());
  }
  auto d = std::make_shared<SkeletonData>();
  try {
    d->name = j.value("name", "");
    d->pixelsPerUnit = j.value("pixelsPerUnit", 100.f);
    for (auto& b : j.at("bones")) {
      SkeletonBoneData bd;
      bd.name = b.at("name").get<std::string>();
      if (d->BoneIndex(bd.name) >= 0) return fail("bone '" + bd.name + "' is defined twice");
      std::string parent = b.value("parent", "");
      if (!parent.empty()) {
        // The bone is added only after this lookup, so it cannot be its own parent. Each parent
        // therefore has a lower index than its children, and one forward pass over the list meets
        // parents first.
        bd.parent = d->BoneIndex(parent);
        if (bd.parent < 0) return fail("bone '" + bd.name + "' names parent '" + parent + "' before it is defined");
      } else if (!d->bones.empty()) {
        // The first bone is thus the single root, and it keeps parent -1.
        return fail("only the first bone may lack a parent ('" + bd.name + "')");
      }
      bd.x = b.value("x", 0.f);
      bd.y = b.value("y", 0.f);
      bd.rotation = b.value("rotation", 0.f);
      bd.scaleX = b.value("scaleX", 1.f);
      bd.scaleY = b.value("scaleY", 1.f);
      d->bones.push_back(bd);
    }
    if (d->bones.empty()) return fail("no bones");
    if (j.contains("slots"))
      for (auto& s : j["slots"]) {
        SkeletonSlotData sd;
        sd.name = s.at("name").get<std::string>();
        std::string bone = s.at("bone").get<std::string>();
        sd.bone = d->BoneIndex(bone);
        if (sd.bone < 0) return fail("slot '" + sd.name + "' names unknown bone '" + bone + "'");
        sd.attachment = s.contains("attachment") && !s["attachment"].is_null() ? s["attachment"].get<std::string>() : "";
        if (s.contains("color")) sd.color = ParseColor(s["color"]);
        d->slots.push_back(sd);
      }
    // Sized even when the file has no skins, so that skin and slots can share an index.
    d->skin.resize(d->slots.size());
    // Skins under other names are ignored.
    if (j.contains("skins") && j["skins"].contains("default"))
      for (auto& [slotName, atts] : j["skins"]["default"].items()) {
        int si = d->SlotIndex(slotName);
        if (si < 0) return fail("skin names unknown slot '" + slotName + "'");
        for (auto& [attName, a] : atts.items()) {
          SkeletonAttachment at;
          at.name = attName;
          at.image = a.at("image").get<std::string>();
          at.x = a.value("x", 0.f);
          at.y = a.value("y", 0.f);
          at.rotation = a.value("rotation", 0.f);
          at.width = a.value("width", 1.f);
          at.height = a.value("height", 1.f);
          at.pivotX = a.value("pivotX", 0.5f);
          at.pivotY = a.value("pivotY", 0.5f);
          d->skin[si][attName] = at;
        }
      }
    if (j.contains("events"))
      for (auto& e : j["events"]) d->events.push_back(e.get<std::string>());
    if (j.contains("animations"))
      for (auto& [an, a] : j["animations"].items()) {
        SkeletonAnimationData ad;
        ad.name = an;
        // Grows with the keys of bones, slots and events; it becomes the duration if the file
        // gives none.
        float maxT = 0;
        if (a.contains("bones"))
          for (auto& [bn, tl] : a["bones"].items()) {
            SkeletonBoneTimeline bt;
            bt.bone = d->BoneIndex(bn);
            if (bt.bone < 0) return fail("animation '" + an + "' keys unknown bone '" + bn + "'");
            if (tl.contains("rotate")) bt.rotate = ParseKeys(tl["rotate"], 0, maxT);
            if (tl.contains("translate")) bt.translate = ParseKeys(tl["translate"], 1, maxT);
            if (tl.contains("scale")) bt.scale = ParseKeys(tl["scale"], 1, maxT);
            ad.bones.push_back(std::move(bt));
          }
        if (a.contains("slots"))
          for (auto& [sn, tl] : a["slots"].items()) {
            SkeletonSlotTimeline st;
            st.slot = d->SlotIndex(sn);
            if (st.slot < 0) return fail("animation '" + an + "' keys unknown slot '" + sn + "'");
            if (tl.contains("color")) st.color = ParseKeys(tl["color"], 2, maxT);
            if (tl.contains("attachment")) st.attachment = ParseKeys(tl["attachment"], 3, maxT);
            ad.slots.push_back(std::move(st));
          }
        if (a.contains("events"))
          for (auto& e : a["events"]) {
            SkeletonEventKey ek{e.value("time", 0.f), e.at("name").get<std::string>()};
            // Names must be declared in the top-level list, so a misspelt event fails at load time
            // instead of never reaching its handler.
            if (std::find(d->events.begin(), d->events.end(), ek.name) == d->events.end())
              return fail("animation '" + an + "' fires undeclared event '" + ek.name + "'");
            maxT = std::max(maxT, ek.time);
            ad.events.push_back(ek);
          }
        // Playback fires events in list order within a slice, so the list has to follow time.
        std::stable_sort(ad.events.begin(), ad.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
        // A stated duration wins even if keys lie beyond it. Without one, bone keys up to 0.4 and
        // an event at 0.6 give 0.6.
        ad.duration = a.value("duration", maxT);
        d->animations[an] = std::move(ad);
      }
  } catch (const std::exception& e) {
    // Missing required fields, values of the wrong type and bad colours arrive here as exceptions,
    // and the partly filled data is released.
    return fail(std::string("bad skeleton data: ") + e.what());
  }
  return d;
}

namespace {
// A local static is built on first use, so loading does not depend on the order in which globals
// are initialised.
DataCache<SkeletonData>& Cache() {
  static DataCache<SkeletonData> c("skeleton data");
  return c;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  // A name already ending in .json is used as the path unchanged. The length test comes first
  // because size() - 5 would wrap around on a shorter name.
  std::string path = name.size() > 5 && name.substr(name.size() - 5) == ".json" ? name : name + ".json";
  return Cache().Load(name, path);
}

// Data that someone still holds through a shared pointer outlives the clearing.
void SkeletonData::ClearCache() { Cache().Clear(); }

}  // namespace eng
