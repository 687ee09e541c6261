// Skeletal animation data: bones, slots, image attachments (SVG or PNG) of a default skin, named
// events and animations. Loaded by name from the data folder: Load("skeletalAnimations/hero") reads
// "skeletalAnimations/hero.json". Our own format:
//
// {
//   "pixelsPerUnit": 100,                     // raster density of SVG images
//   "bones": [ {"name": "root"},
//              {"name": "hip", "parent": "root", "x": 0, "y": 0.8, "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//   "slots": [ {"name": "body", "bone": "hip", "attachment": "body", "color": "ffffffff"} ],  // draw order
//   "skins": { "default": { "body": { "body": {"image": "demo/walker/body.svg", "x": 0, "y": 0.2,
//                                   "rotation": 0, "width": 0.5, "height": 0.7, "pivotX": 0.5, "pivotY": 0.5} } } },
//   "events": ["step"],
//   "animations": {
//     "move": { "duration": 0.8,              // optional: else the last key
//               "bones": { "hip": { "rotate": [{"time": 0, "value": 0}, {"time": 0.4, "value": 5, "curve": "stepped"}],
//                                   "translate": [{"time": 0, "x": 0, "y": 0}],
//                                   "scale": [{"time": 0, "x": 1, "y": 1}] } },
//               "slots": { "body": { "color": [{"time": 0, "color": "ffffffff"}],
//                                    "attachment": [{"time": 0, "name": "body"}] } },
//               "events": [{"time": 0.2, "name": "step"}] } }
// }
// Positions and sizes are world units; rotations degrees (counter-clockwise); bone keys are offsets
// added to the setup pose (rotation, translation) or factors on it (scale). Keys are linear unless
// "curve": "stepped". Colours are "rrggbb" or "rrggbbaa".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct SkeletonBoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment ("" = none)
  Color color = Color::White();
};

struct SkeletonAttachment {
  std::string name;
  std::string image;
  float x = 0, y = 0, rotation = 0, width = 1, height = 1, pivotX = 0.5f, pivotY = 0.5f;
  mutable std::shared_ptr<Texture> texture;  // loaded on first draw
};

struct SkeletonKey {
  float time = 0;
  float x = 0, y = 0;  // value in x for rotation
  Color color;
  std::string name;
  bool stepped = false;
};

struct SkeletonBoneTimeline {
  int bone = 0;
  std::vector<SkeletonKey> rotate, translate, scale;
};

struct SkeletonSlotTimeline {
  int slot = 0;
  std::vector<SkeletonKey> color, attachment;
};

struct SkeletonEventKey {
  float time = 0;
  std::string name;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonSlotTimeline> slots;
  std::vector<SkeletonEventKey> events;  // by time
};

class SkeletonData {
 public:
  std::string name;
  float pixelsPerUnit = 100;
  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  // Default skin: slot index -> attachment name -> attachment.
  std::vector<std::map<std::string, SkeletonAttachment>> skin;
  std::vector<std::string> events;
  std::map<std::string, SkeletonAnimationData> animations;

  int BoneIndex(const std::string& n) const;
  int SlotIndex(const std::string& n) const;
  const SkeletonAnimationData* FindAnimation(const std::string& n) const;
  const SkeletonAttachment* FindAttachment(int slot, const std::string& n) const;

  static std::shared_ptr<SkeletonData> Parse(const std::string& json, std::string* error = nullptr);
  // By name from the data folder (".json" added); cached; null with a logged error on failure.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  static void ClearCache();
};

}  // namespace eng
