// Awaitable tweens for the game: a move of a screen rect, a colour blink, the completion of any
// tween, a typewriter effect for texts and a rolling number. Every task completes with true when
// its effect ends; effects stop silently with their target objects.
#pragma once
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {
class TextMesh;
namespace ui {
class Graphic;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace eng

namespace GameScripts::Tools {

class TweenTools {
 public:
  // Tweens the rect's anchored position by `delta` over `duration` seconds with the ease; the
  // task completes with true when the tween completes (its completion callback is replaced).
  static eng::Task<bool> DoAnchorMove(eng::ui::RectTransform* rect, eng::Vec2 delta, float duration, eng::Ease ease);
  // `count` blinks (a fractional count rounds up): the colour tweens to `target` over `interval`
  // seconds and back to its own colour over `interval` seconds. A count of 0 or less completes at
  // once without a change.
  static eng::Task<bool> DoFlash(eng::ui::Graphic* graphic, eng::Color target, float interval, float count);
  // Typewriter: every `interval` seconds of game time one more character of `content` is shown;
  // completes on the tick after the whole content is shown (n + 1 ticks for n characters). The
  // 3D-text form keeps the old text until the first tick; the rich-text form clears it at once.
  // When the text object goes first, the task stays open.
  static eng::Task<bool> DoText(eng::TextMesh* text, const std::string& content, float interval);
  static eng::Task<bool> DoText(eng::ui::Text* text, const std::string& content, float interval);
  // Rolling number, fire-and-forget: `format` with the number in place of {0}, from `from` to `to`
  // in steps every `interval` ms of real time after `delay` ms; `cb` is called on every tick.
  // The step is ceil((to - from) / (time / interval)), and at least 1 toward `to`, so a falling
  // number always arrives; an interval of 0 or less is refused (the end value is written at once).
  static void TextNumber(eng::ui::Text* text, const std::string& format, int from, int to, int time, int interval,
                         int delay = 0, std::function<void()> cb = nullptr);
  // The step TextNumber uses (exposed for tests).
  static int TextNumberStep(int from, int to, int time, int interval);
  // Completes with true when the tween completes (its completion callback is replaced); a tween
  // killed before it completes leaves the task open.
  static eng::Task<bool> DoAction(const eng::TweenPtr& tween);
  static void DoTalk(eng::Transform*, float, float) {}
};

}  // namespace GameScripts::Tools
