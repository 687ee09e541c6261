/*
 * Drives tweens from one shared manager and builds the common ones. A helper wraps a target in a
 * getter and a setter, links the tween to its owner and hands it to Add, which hooks the manager
 * into the main loop on first use. Tick then steps the list, drops what has finished and takes in
 * what was added meanwhile. Since stepping can run callbacks that add, kill or tick again, the
 * list, the pending queue, the depth counter and the held tweens must be kept consistent with each
 * other.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {
struct Manager {
  // Add fills pending instead of list while a tick is stepping; the end of Tick merges the two.
  std::vector<TweenPtr> list, pending;
  bool ticking = false;
  int hook = 0;
  // Ticks under way (a callback may run one more). A tween runs without holding itself: until the
  // outermost tick ends, the ones taken off the list meanwhile wait here instead of being freed.
  int depth = 0;
  std::vector<TweenPtr> held;
};
Manager& M() {
  // Built on first call, so there is no dependence on the order in which globals of different
  // files are initialised.
  static Manager m;
  return m;
}

// Builds a plain ValueTween and starts it. Callers set the link afterwards; a subclass such as
// RotateTween has to be constructed and added by hand.
template <class T>
std::shared_ptr<ValueTween<T>> Make(std::function<T()> get, std::function<void(const T&)> set, T to, float d) {
  auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, d);
  Tweens::Add(t);
  return t;
}

// Rotation by the shortest way round.
class RotateTween : public ValueTween<float> {
 public:
  using ValueTween<float>::ValueTween;

 protected:
  void OnBegin() override {
    // Going from 350 to 10 gives d = -340, which becomes 20, so to_ ends as 370 and the turn
    // crosses zero instead of unwinding. Whole extra turns in the target are lost: 0 to 720 gives
    // d = 0.
    float d = std::fmod(to_ - from_, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    to_ = from_ + d;
  }
};

class ShakeTween : public Tween {
 public:
  ShakeTween(GameObject* go, float duration, float strength, int vibrato, float randomness, bool fadeOut)
      : go_(go), duration_(duration), strength_(strength), vibrato_(vibrato), randomness_(randomness),
        fadeOut_(fadeOut) {
    // With linear easing each leg of the shake takes the same time.
    ease_ = Ease::Linear;
  }
  float PassDuration() const override { return duration_; }

 protected:
  void Begin() override {
    // At least two swings, however short the shake: vibrato 10 over 0.5 s gives 5, over 0.1 s
    // gives 1, raised to 2.
    int n = std::max(2, (int)std::lround(vibrato_ * duration_));
    float rnd = std::clamp(randomness_, 0.f, 180.f);
    points_.assign(n + 1, Vec2{});
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n; ++i) {
      // Each swing heads opposite to the previous one, give or take rnd degrees; with rnd = 0 the
      // shake stays on a single line.
      if (i > 0) angle = angle - 180 + Random::Range(-rnd, rnd);
      // With fading and n = 5 the magnitudes are 1, 0.8, 0.6, 0.4 and 0.2 times the strength.
      float mag = strength_ * (fadeOut_ ? (1 - (float)i / n) : 1.f);
      points_[i] = {std::cos(angle * kDeg2Rad) * mag, std::sin(angle * kDeg2Rad) * mag};
    }
    points_[n] = {};  // back where it started
  }
  void Apply(float e) override {
    // Legs: rest -> p0 -> p1 -> ... -> p(n) = rest.
    int legs = (int)points_.size();
    // The clamp keeps an overshooting ease inside the points. With 6 legs, e = 0.75 gives f = 4.5:
    // halfway from points_[3] to points_[4].
    float f = std::clamp(e, 0.f, 1.f) * legs;
    int i = std::min(legs - 1, (int)f);
    Vec2 a = i == 0 ? Vec2{} : points_[i - 1];
    // At the end the offset is exactly zero, so the last delta takes back whatever is still
    // applied.
    Vec2 cur = e >= 1 ? Vec2{} : Vec2::Lerp(a, points_[i], f - i);
    // Only the change since the last call is added, which leaves movement by other code intact.
    // applied_ must therefore always match what this tween has put on the object.
    Vec2 delta = cur - applied_;
    go_->transform().localPosition += Vec3(delta);
    applied_ = cur;
  }

 private:
  GameObject* go_;
  float duration_, strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  std::vector<Vec2> points_;
  Vec2 applied_;
};
}  // namespace

void Tweens::SetCapacity(int tweens, int sequences) {
  // A negative sum would turn into a huge size_t, hence the floor at zero.
  M().list.reserve((size_t)std::max(0, tweens + sequences));
}

void Tweens::EnsureHooked() {
  auto& m = M();
  if (m.hook) return;
  m.hook = App::AddHook(Phase::LateUpdate, [] { Tick(Time::deltaTime(), Time::unscaledDeltaTime()); }, 100);
}

void Tweens::Add(const TweenPtr& t) {
  // Refusing a tween that is already listed or owned by a sequence keeps it from being stepped
  // twice per tick.
  if (!t || t->inManager_ || t->inSequence_ || t->killed_) return;
  EnsureHooked();
  t->inManager_ = true;
  auto& m = M();
  (m.ticking ? m.pending : m.list).push_back(t);
}

SequencePtr Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  Add(s);
  return s;
}

void Tweens::Tick(float gameDt, float realDt) {
  auto& m = M();
  m.ticking = true;
  ++m.depth;
  // Indexed, with the size read again each round, because a callback may empty or reorder the list
  // and would invalidate iterators.
  for (size_t i = 0; i < m.list.size(); ++i) {
    Tween* t = m.list[i].get();
    // A tween placed in a sequence after being added is skipped here and dropped from the list
    // below.
    if (t->killed_ || t->complete_ || t->paused_ || t->inSequence_) continue;
    t->Step(t->pos_ + (t->realTime_ ? realDt : gameDt));
  }
  // Compacts in place, keeping the order: for A, B (killed), C, the third entry moves to slot 1
  // and w ends at 2. Paused tweens stay.
  size_t w = 0;
  for (size_t i = 0; i < m.list.size(); ++i) {
    Tween* t = m.list[i].get();
    bool drop = t->killed_ || t->complete_ || t->inSequence_;
    if (drop) {
      // Clearing the flag lets Add accept the tween again.
      t->inManager_ = false;
      // In a nested tick this tween may be the one whose Step is still on the stack further out,
      // so its pointer is kept.
      if (m.depth > 1) m.held.push_back(std::move(m.list[i]));
    } else {
      if (w != i) m.list[w] = std::move(m.list[i]);
      ++w;
    }
  }
  m.list.resize(w);
  // Merged after the compaction, so this tick's loop has not stepped these.
  for (auto& p : m.pending) m.list.push_back(std::move(p));
  m.pending.clear();
  m.ticking = false;
  if (--m.depth == 0) m.held.clear();
}

int Tweens::KillAll(const GameObject* target, bool complete) {
  int n = 0;
  // Works on a copy of the pointers, so changes made to either list from inside Kill cannot
  // disturb the loop, and each tween stays alive through it. Killed tweens leave the list at the
  // next tick.
  auto copy = M().list;
  copy.insert(copy.end(), M().pending.begin(), M().pending.end());
  for (auto& t : copy)
    if (t->IsActive() && t->LinkedTo(target)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::KillById(const std::string& id, bool complete) {
  int n = 0;
  auto copy = M().list;
  copy.insert(copy.end(), M().pending.begin(), M().pending.end());
  for (auto& t : copy)
    if (t->IsActive() && t->id() == id) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

void Tweens::KillEverything() {
  auto copy = M().list;
  copy.insert(copy.end(), M().pending.begin(), M().pending.end());
  for (auto& t : copy) {
    t->Kill(false);
    // The lists are cleared below without the compaction of Tick, so the flag has to be reset
    // here.
    t->inManager_ = false;
  }
  // Called from a callback, the local copy dies before the running Step returns; held keeps the
  // tweens until the outermost tick ends. Pending ones are not being stepped from that queue and
  // need no holding.
  if (M().depth > 0) M().held.insert(M().held.end(), M().list.begin(), M().list.end());
  M().list.clear();
  M().pending.clear();
}

std::vector<std::string> Tweens::OutlivingScenes() {
  std::vector<std::string> out;
  const int now = CurrentSceneEpoch();
  for (auto* l : {&M().list, &M().pending})
    for (auto& t : *l)
      if (t && !t->killed_ && !t->linked_ && t->sceneEpoch_ < now)
        out.push_back((t->id_.empty() ? std::string("unnamed tween") : "tween " + t->id_) + " (scene " +
                      std::to_string(t->sceneEpoch_) + ", linked to nothing)");
  return out;
}

int Tweens::ActiveCount() {
  int n = 0;
  // Finished tweens stay listed until a tick sweeps them, so they are left out of the count.
  for (auto& t : M().list) n += t->IsActive() && !t->IsComplete();
  for (auto& t : M().pending) n += t->IsActive() && !t->IsComplete();
  return n;
}

// ---------------------------------------------------------------- helpers
TweenPtr DoMove(GameObject* go, Vec3 to, float d) {
  if (!go) return nullptr;
  // The lambdas hold a bare pointer to the object, so the tween relies on the link below to stop
  // with it.
  auto t = Make<Vec3>([go] { return go->transform().position(); },
                      [go](const Vec3& v) { go->transform().setPosition(v); }, to, d);
  t->SetLink(go);
  return t;
}
TweenPtr DoLocalMove(GameObject* go, Vec3 to, float d) {
  if (!go) return nullptr;
  auto t = Make<Vec3>([go] { return go->transform().localPosition; },
                      [go](const Vec3& v) { go->transform().localPosition = v; }, to, d);
  t->SetLink(go);
  return t;
}
TweenPtr DoLocalMoveX(GameObject* go, float to, float d) {
  if (!go) return nullptr;
  // Writes one axis only, so a tween on y can run alongside.
  auto t = Make<float>([go] { return go->transform().localPosition.x; },
                       [go](const float& v) { go->transform().localPosition.x = v; }, to, d);
  t->SetLink(go);
  return t;
}
TweenPtr DoLocalMoveY(GameObject* go, float to, float d) {
  if (!go) return nullptr;
  auto t = Make<float>([go] { return go->transform().localPosition.y; },
                       [go](const float& v) { go->transform().localPosition.y = v; }, to, d);
  t->SetLink(go);
  return t;
}
TweenPtr DoScale(GameObject* go, Vec3 to, float d) {
  if (!go) return nullptr;
  auto t = Make<Vec3>([go] { return go->transform().localScale; },
                      [go](const Vec3& v) { go->transform().localScale = v; }, to, d);
  t->SetLink(go);
  return t;
}
TweenPtr DoScale(GameObject* go, float to, float d) { return DoScale(go, Vec3{to, to, to}, d); }

TweenPtr DoRotate(GameObject* go, float to, float d) {
  if (!go) return nullptr;
  auto t = std::make_shared<RotateTween>([go] { return go->transform().rotation(); },
                                         [go](const float& v) { go->transform().setRotation(v); }, to, d);
  t->SetLink(go);
  Tweens::Add(t);
  return t;
}
TweenPtr DoLocalRotate(GameObject* go, float to, float d) {
  if (!go) return nullptr;
  auto t = std::make_shared<RotateTween>([go] { return go->transform().localRotation; },
                                         [go](const float& v) { go->transform().localRotation = v; }, to, d);
  t->SetLink(go);
  Tweens::Add(t);
  return t;
}

TweenPtr DoVector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d, GameObject* link) {
  if (!get || !set) return nullptr;
  auto t = Make<Vec2>(std::move(get), [set = std::move(set)](const Vec2& v) { set(v); }, to, d);
  t->SetLink(link);
  return t;
}

TweenPtr DoColor(SpriteRenderer* sr, Color to, float d) {
  if (!sr) return nullptr;
  auto t = Make<Color>([sr] { return sr->color; }, [sr](const Color& c) { sr->color = c; }, to, d);
  t->SetLink(static_cast<Component*>(sr));
  return t;
}
TweenPtr DoFade(SpriteRenderer* sr, float a, float d) {
  if (!sr) return nullptr;
  // Touches alpha only, while DoColor writes all four channels. If both run on one sprite, the one
  // later in the list decides the alpha.
  auto t = Make<float>([sr] { return sr->color.a; }, [sr](const float& v) { sr->color.a = v; }, a, d);
  t->SetLink(static_cast<Component*>(sr));
  return t;
}
TweenPtr DoColor(TextMesh* tm, Color to, float d) {
  if (!tm) return nullptr;
  auto t = Make<Color>([tm] { return tm->color; }, [tm](const Color& c) { tm->color = c; }, to, d);
  t->SetLink(static_cast<Component*>(tm));
  return t;
}
TweenPtr DoFade(TextMesh* tm, float a, float d) {
  if (!tm) return nullptr;
  auto t = Make<float>([tm] { return tm->color.a; }, [tm](const float& v) { tm->color.a = v; }, a, d);
  t->SetLink(static_cast<Component*>(tm));
  return t;
}
TweenPtr DoColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float d, GameObject* link) {
  if (!get || !set) return nullptr;
  auto t = Make<Color>(std::move(get), [set = std::move(set)](const Color& c) { set(c); }, to, d);
  t->SetLink(link);
  return t;
}
TweenPtr DoFade(std::function<Color()> get, std::function<void(Color)> set, float a, float d, GameObject* link) {
  if (!get || !set) return nullptr;
  auto t = Make<float>([get] { return get().a; },
                       [get, set = std::move(set)](const float& v) {
                         // Reads the colour afresh on each write, so changes others make to red,
                         // green and blue during the fade survive.
                         Color c = get();
                         c.a = v;
                         set(c);
                       },
                       a, d);
  t->SetLink(link);
  return t;
}
TweenPtr DoFloat(std::function<float()> get, std::function<void(float)> set, float to, float d, GameObject* link) {
  if (!get || !set) return nullptr;
  auto t = Make<float>(std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, d);
  t->SetLink(link);
  return t;
}
TweenPtr DoMaterialFloat(SpriteRenderer* sr, const std::string& prop, float to, float d) {
  if (!sr) return nullptr;
  // The name is captured by value because the caller's string may be gone when the tween runs.
  auto t = Make<float>([sr, prop] { return sr->GetMaterialFloat(prop); },
                       [sr, prop](const float& v) { sr->SetMaterialFloat(prop, v); }, to, d);
  t->SetLink(static_cast<Component*>(sr));
  return t;
}

TweenPtr DoShakePosition(GameObject* go, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  if (!go) return nullptr;
  auto t = std::make_shared<ShakeTween>(go, duration, strength, vibrato, randomness, fadeOut);
  t->SetLink(go);
  Tweens::Add(t);
  return t;
}

}  // namespace eng
