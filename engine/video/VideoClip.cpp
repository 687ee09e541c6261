/*
 * Turns storyboard JSON into a VideoClip and works out what that clip shows at a given time. Parse
 * checks values as it reads them, and a failure, thrown or found by its own checks, ends in a null
 * result with a reason. ShotsAt and SubtitleAt only read the finished clip and keep no state
 * between calls, so times may be asked for in any order.
 */
#include "engine/video/VideoClip.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/DataCache.h"
#include "engine/core/Log.h"

namespace eng {

using nlohmann::json;

namespace {
// A number of the storyboard; one the type cannot hold (a width of 1e20) is refused with one log
// line and the default stands.
template <class T>
T Num(const json& j, const char* key, T def) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return def;
  double v = it->get<double>();
  // The range is checked in double because casting a value outside T's range is undefined
  // behaviour. A fraction read as int is cut: 720.9 gives 720.
  if (!std::isfinite(v) || v < (double)std::numeric_limits<T>::lowest() || v > (double)std::numeric_limits<T>::max()) {
    Log::Warn(std::string("storyboard ") + key + " is out of range; the default is used");
    return def;
  }
  return (T)v;
}
Vec2 ReadVec(const json& j, const char* key) {
  if (!j.contains(key)) return {};
  return {Num(j[key], "x", 0.f), Num(j[key], "y", 0.f)};
}
Color ReadColor(const std::string& hex) {
  std::string s = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
  if (s.size() != 6 && s.size() != 8) throw std::runtime_error("bad colour '" + hex + "'");
  // Two hex digits per channel: "#FF8000" gives 1, 0.502, 0 and, without a fourth pair, alpha 1.
  // Errors are thrown and reach the catch in Parse.
  auto byte = [&](int i) { return std::stoi(s.substr(i * 2, 2), nullptr, 16) / 255.f; };
  return {byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 1.f};
}
}  // namespace

std::vector<VideoFrameShot> VideoClip::ShotsAt(float t) const {
  std::vector<VideoFrameShot> out;
  for (auto& s : shots) {
    // Both ends count, so a shot ending at 6 and one starting at 6 are both returned at t = 6.
    if (t < s.start || t > s.end) continue;
    // The lower bound avoids dividing by zero for a shot that ends where it starts.
    float span = std::max(1e-4f, s.end - s.start);
    float k = Clamp01((t - s.start) / span);
    VideoFrameShot f;
    // Points into this clip's shots, so the result must not outlive the clip.
    f.shot = &s;
    f.alpha = 1;
    if (s.fadeIn > 0) f.alpha = std::min(f.alpha, Clamp01((t - s.start) / s.fadeIn));
    // The smaller fade wins: for a shot from 0 to 6 with both fades 1, t = 5.75 gives min(1, 0.25)
    // = 0.25.
    if (s.fadeOut > 0) f.alpha = std::min(f.alpha, Clamp01((s.end - t) / s.fadeOut));
    f.pan = Vec2::Lerp(s.panFrom, s.panTo, k);
    f.zoom = Lerp(s.zoomFrom, s.zoomTo, k);
    out.push_back(f);
  }
  return out;
}

std::string VideoClip::SubtitleAt(float t) const {
  std::string line;
  float best = -1;
  // With equal starts the line later in the list wins, because of >=. The end is exclusive, so a
  // line is gone at its end time.
  for (auto& s : subtitles)
    if (t >= s.start && t < s.end && s.start >= best) {
      best = s.start;
      line = s.text;
    }
  return line;
}

std::shared_ptr<VideoClip> VideoClip::Parse(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<VideoClip> {
    if (error) *error = why;
    return nullptr;
  };
  auto c = std::make_shared<VideoClip>();
  try {
    json j = json::parse(text);
    c->name = j.value("name", "");
    c->width = Num(j, "width", 1280);
    c->height = Num(j, "height", 720);
    if (c->width <= 0 || c->height <= 0 || c->width > 4096 || c->height > 4096) return fail("bad frame size");
    if (j.contains("background")) c->background = ReadColor(j["background"].get<std::string>());
    c->sound = j.value("sound", "");
    float last = 0;
    if (j.contains("shots"))
      for (auto& s : j["shots"]) {
        VideoShot v;
        v.image = s.at("image").get<std::string>();
        v.start = Num(s, "start", 0.f);
        v.end = Num(s, "end", v.start);
        if (v.end < v.start) return fail("shot " + v.image + " ends before it starts");
        v.fadeIn = Num(s, "fadeIn", 0.f);
        v.fadeOut = Num(s, "fadeOut", 0.f);
        v.panFrom = ReadVec(s, "panFrom");
        v.panTo = s.contains("panTo") ? ReadVec(s, "panTo") : v.panFrom;
        v.zoomFrom = Num(s, "zoomFrom", 1.f);
        v.zoomTo = Num(s, "zoomTo", v.zoomFrom);
        last = std::max(last, v.end);
        c->shots.push_back(v);
      }
    if (j.contains("subtitles"))
      for (auto& s : j["subtitles"]) {
        VideoSubtitle v{Num(s, "start", 0.f), Num(s, "end", 0.f), s.at("text").get<std::string>()};
        last = std::max(last, v.end);
        c->subtitles.push_back(v);
      }
    // Without an explicit length the clip runs to the latest end: shots up to 6 and a subtitle up
    // to 8 give 8.
    c->length = Num(j, "length", last);
    if (c->length <= 0) return fail("the clip has no length");
  } catch (const std::exception& e) {
    return fail(std::string("bad storyboard: ") + e.what());
  }
  return c;
}

std::shared_ptr<const VideoClip> VideoClip::Load(const std::string& path) {
  static DataCache<VideoClip> cache("video clip");
  return cache.Load(path, path);
}

}  // namespace eng
