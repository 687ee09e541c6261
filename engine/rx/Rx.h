// Frame and time streams, ticked by the main loop:
//   EveryUpdate       every frame after the components' Update (value: frame number)
//   EveryLateUpdate   every frame after the components' LateUpdate
//   Interval(p)       every p seconds (value: 0, 1, 2...), on game time or real time
//   Timer(d[, p])     once after d seconds (then every p seconds when p > 0)
// A stream starts with the frame after its subscription. Bind each to its user with AddTo(object):
//   Rx::Interval(0.1f).Subscribe([this](long i) { ... }).AddTo(gameObject());
// NextFrame(f, link) calls f once at the next frame's update unless link is gone by then.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"

namespace eng {

class Rx {
 public:
  static Observable<long> EveryUpdate();
  static Observable<long> EveryLateUpdate();
  static Observable<long> Interval(float seconds, bool realTime = false);
  static Observable<long> Timer(float dueSeconds, bool realTime = false);
  static Observable<long> Timer(float dueSeconds, float periodSeconds, bool realTime = false);
  static Subscription NextFrame(std::function<void()> f, GameObject* link = nullptr);
  // Live frame/timer entries (tests, benchmarks).
  static size_t ActiveTicks();
  // Frame and timer streams subscribed in a scene that is gone and bound to no owner, still running:
  // one line each ("frame stream" or "timer stream", with the scene).
  static std::vector<std::string> OutlivingScenes();
  // Drops every frame and timer entry (tests).
  static void DisposeAll();
};

}  // namespace eng
