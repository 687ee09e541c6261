/*
 * Turns tweens and timers into tasks that callers can await, and drives the rolling number as a
 * detached coroutine. The move and the completion helper bridge a tween callback to a task, the
 * blink awaits two tweens per round, and both text forms share one timer-driven typewriter.
 * Callbacks and coroutines outlive the call that starts them, so they hold object references and
 * copies of their arguments and check the target before touching it.
 */
#include "foundation/tools/TweenTools.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace GameScripts::Tools {

using eng::Task;

Task<bool> TweenTools::DoAction(const eng::TweenPtr& tween) {
  eng::CompletionSource<bool> cs;
  // The callback owns a copy of the completion source, so the result can still be delivered after
  // this function has returned.
  if (tween) tween->OnComplete([cs]() mutable { cs.SetResult(true); });
  return cs.task();
}

Task<bool> TweenTools::DoAnchorMove(eng::ui::RectTransform* rect, eng::Vec2 delta, float duration, eng::Ease ease) {
  if (!rect) return Task<bool>::FromResult(false);
  eng::Ref<eng::ui::RectTransform> r(rect);
  // The start is read once, so the end is a fixed point: from (10, 20) with delta (5, -5) the rect
  // goes to (15, 15), even if something else moves it meanwhile.
  eng::Vec2 p = rect->anchoredPosition();
  auto t = eng::DoVector2([r] { return r ? r->anchoredPosition() : eng::Vec2{0, 0}; },
                          [r](eng::Vec2 v) {
                            if (r) r->SetAnchoredPosition(v);
                          },
                          {p.x + delta.x, p.y + delta.y}, duration, rect->gameObject());
  t->SetEase(ease);
  return DoAction(t);
}

namespace {
Task<bool> FlashRun(eng::Ref<eng::ui::Graphic> g, eng::Color target, float interval, float count) {
  if (!g) co_return true;
  // Read once before the first blink, so each blink returns to the same colour instead of a
  // half-tweened one.
  eng::Color origin = g->color;
  eng::GameObject* link = g->gameObject();
  auto get = [g] { return g ? g->color : eng::Color{}; };
  auto set = [g](eng::Color c) {
    if (g) g->color = c;
  };
  // A count of 2.5 runs for i = 0, 1 and 2, which makes three blinks.
  for (float i = 0; i < count; i += 1) {
    co_await eng::DoColor(get, set, target, interval, link)->AsTask();
    co_await eng::DoColor(get, set, origin, interval, link)->AsTask();
  }
  co_return true;
}

// A typewriter over any text member; `write` sets the text.
Task<bool> Typewriter(eng::GameObject* owner, std::u32string content, float interval,
                      std::function<void(const std::string&)> write) {
  eng::CompletionSource<bool> cs;
  auto index = std::make_shared<size_t>(0);
  // Held by shared pointer because the callback must dispose the very subscription that is
  // assigned only after the callback has been created.
  auto sub = std::make_shared<eng::Subscription>();
  *sub = eng::Rx::Interval(interval).Subscribe([=](const long&) mutable {
    ++*index;
    if (*index <= content.size()) {
      // The cut is made in UTF-32, so a multi-byte character is never split. For "ab" the ticks
      // write "a", then "ab", and the third one finishes.
      write(eng::U32ToUtf8(std::u32string_view(content).substr(0, *index)));
    } else {
      // The timer stops before the result is set, so code resumed by the task finds no tick still
      // running.
      sub->Dispose();
      cs.SetResult(true);
    }
  });
  // Ties the timer to the text's object, so ticks end with it.
  sub->AddTo(owner);
  return cs.task();
}
}  // namespace

Task<bool> TweenTools::DoFlash(eng::ui::Graphic* graphic, eng::Color target, float interval, float count) {
  return FlashRun(eng::Ref<eng::ui::Graphic>(graphic), target, interval, count);
}

Task<bool> TweenTools::DoText(eng::TextMesh* text, const std::string& content, float interval) {
  if (!text) return Task<bool>::FromResult(false);
  eng::Ref<eng::TextMesh> r(text);
  return Typewriter(text->gameObject(), eng::Utf8ToU32(content), interval, [r](const std::string& s) {
    if (r) r->text = s;
  });
}

Task<bool> TweenTools::DoText(eng::ui::Text* text, const std::string& content, float interval) {
  if (!text) return Task<bool>::FromResult(false);
  text->text.clear();
  eng::Ref<eng::ui::Text> r(text);
  return Typewriter(text->gameObject(), eng::Utf8ToU32(content), interval, [r](const std::string& s) {
    if (r) r->text = s;
  });
}

// From 0 to 100 in 800 ms at 100 ms gives 8 ticks and ceil(12.5) = 13, arriving on tick 8. From
// 100 to 0 it gives ceil(-12.5) = -12, which leaves 4 after 8 ticks and arrives on tick 9. The
// difference is taken in long long because it can exceed an int.
int TweenTools::TextNumberStep(int from, int to, int time, int interval) {
  if (from == to) return 0;
  float ticks = interval > 0 ? (float)time / (float)interval : 0.f;
  long long step;
  if (ticks <= 0) {
    step = (long long)to - from;  // no time: one tick
  } else {
    step = (long long)std::ceil((float)((long long)to - from) / ticks);
  }
  // A falling number whose distance is below the tick count gets ceil(-0.x) = 0 and would never end.
  if (step == 0) step = to > from ? 1 : -1;
  return (int)step;
}

namespace {
std::string FormatNumber(const std::string& format, long long v) { return eng::Format(format, {std::to_string(v)}); }

Task<void> RollNumber(eng::Ref<eng::ui::Text> text, std::string format, long long current, int to, int step,
                      int interval, int delay, std::function<void()> cb, bool rising) {
  if (delay > 0) co_await eng::DelayMs(delay);
  for (;;) {
    co_await eng::DelayMs(interval);
    // The callback runs before the text is checked, so it also fires on the tick that finds the
    // text gone, and a callback that destroys the text is handled.
    if (cb) cb();
    current += step;
    if (!text) co_return;
    bool end = rising ? current >= to : current <= to;
    if (end) {
      // Writes the target itself, not the overshoot: 91 + 13 = 104 still shows 100.
      text->text = FormatNumber(format, to);
      co_return;
    }
    text->text = FormatNumber(format, current);
  }
}
}  // namespace

void TweenTools::TextNumber(eng::ui::Text* text, const std::string& format, int from, int to, int time, int interval,
                            int delay, std::function<void()> cb) {
  if (!text) return;
  // The start value is visible during the delay and the first interval.
  text->text = FormatNumber(format, from);
  if (interval <= 0) {
    eng::Log::Warn("TextNumber: 间隔必须大于 0, 直接显示结果");
    text->text = FormatNumber(format, to);
    return;
  }
  // With from equal to to the step is 0 and the roll counts as rising, so it ends on the first
  // tick after one callback.
  int step = TextNumberStep(from, to, time, interval);
  RollNumber(eng::Ref<eng::ui::Text>(text), format, from, to, step, interval, delay, std::move(cb), to >= from)
      .Forget("TextNumber");
}

}  // namespace GameScripts::Tools
