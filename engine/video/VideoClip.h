// A video clip is a storyboard: still images shown over time with pan, zoom and fades, subtitle
// lines, a length and an optional sound, read from a JSON file of the data folder:
//
// {
//   "length": 12.0,                      // seconds (default: the last shot or subtitle end)
//   "width": 1280, "height": 720,        // frame size in pixels
//   "background": "000000",
//   "sound": "demo/story.ogg",           // optional, started with the clip from its beginning
//   "shots": [ {"image": "demo/story/a.svg", "start": 0, "end": 6, "fadeIn": 1, "fadeOut": 1,
//               "panFrom": {"x": 0, "y": 0}, "panTo": {"x": -0.1, "y": 0},   // fractions of the frame
//               "zoomFrom": 1.0, "zoomTo": 1.2} ],
//   "subtitles": [ {"start": 0.5, "end": 4, "text": "很久很久以前……"} ]
// }
// Shots later in the list are drawn over earlier ones. An image covers the frame at zoom 1.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct VideoShot {
  std::string image;
  float start = 0, end = 0, fadeIn = 0, fadeOut = 0;
  Vec2 panFrom, panTo;
  float zoomFrom = 1, zoomTo = 1;
  mutable std::shared_ptr<Texture> texture;
};

struct VideoSubtitle {
  float start = 0, end = 0;
  std::string text;
};

struct VideoFrameShot {
  const VideoShot* shot = nullptr;
  float alpha = 1;
  Vec2 pan;
  float zoom = 1;
};

class VideoClip {
 public:
  std::string name;
  float length = 0;
  int width = 1280, height = 720;
  Color background = Color::Black();
  std::string sound;
  std::vector<VideoShot> shots;
  std::vector<VideoSubtitle> subtitles;

  // What the frame at time t shows, in drawing order.
  std::vector<VideoFrameShot> ShotsAt(float t) const;
  // The subtitle line at time t ("" when none; the last one starting wins when they overlap).
  std::string SubtitleAt(float t) const;

  static std::shared_ptr<VideoClip> Parse(const std::string& json, std::string* error = nullptr);
  // From the data folder; cached; null with a logged error on failure.
  static std::shared_ptr<const VideoClip> Load(const std::string& path);
};

}  // namespace eng
