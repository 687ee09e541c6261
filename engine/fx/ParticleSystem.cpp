/*
 * Simulates particles on the CPU and draws them as one batch of quads. Each Update ages and moves
 * the live particles, drops the expired ones and then, while playing, emits the burst and the
 * steady flow. Stopping without clearing ends only the emission, so particles already out finish
 * their lives. Positions are kept in world space, so particles do not follow the object after they
 * are emitted.
 */
#include "engine/fx/ParticleSystem.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
  if (!withChildren) {
    f(this);
    return;
  }
  for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}

void ParticleSystem::Awake() {
  if (settings.playOnAwake) {
    playing_ = true;
    cycleTime_ = 0;
    burstDone_ = false;
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    // A system that is already playing is left alone, which is why Restart has to switch it off
    // first.
    if (p->playing_) return;
    p->playing_ = true;
    p->cycleTime_ = 0;
    p->emitDebt_ = 0;
    p->burstDone_ = false;
  });
}
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem* p) {
    p->playing_ = false;
    if (clear) p->parts_.clear();
  });
}
void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) { p->parts_.clear(); });
}
void ParticleSystem::Restart(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    p->parts_.clear();
    p->playing_ = false;
  });
  Play(withChildren);
}

void ParticleSystem::Emit(int n) {
  auto& s = settings;
  auto& tf = gameObject()->transform();
  Vec2 origin = tf.position().xy();
  bool mirrored = tf.lossyScale().x < 0;
  // At the limit the remaining particles are dropped, not saved for later.
  for (int i = 0; i < n && (int)parts_.size() < s.maxParticles; ++i) {
    Particle p;
    // `spread` is the full angle: direction 90 with spread 30 gives 75 to 105 degrees. The speed
    // and lifetime spreads instead count to either side.
    float ang = s.direction + Random::Range(-s.spread * 0.5f, s.spread * 0.5f);
    float sp = s.speed + Random::Range(-s.speedSpread, s.speedSpread);
    p.vel = {std::cos(ang * kDeg2Rad) * sp, std::sin(ang * kDeg2Rad) * sp};
    if (mirrored) p.vel.x = -p.vel.x;
    p.pos = origin + Vec2{Random::Range(-0.5f, 0.5f) * s.emitBox.x, Random::Range(-0.5f, 0.5f) * s.emitBox.y};
    // The lower bound keeps life above zero, since Draw divides by it.
    p.life = std::max(0.01f, s.lifetime + Random::Range(-s.lifetimeSpread, s.lifetimeSpread));
    parts_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  auto& s = settings;
  Vec2 g = s.gravity;
  if (gameObject()->transform().lossyScale().x < 0) g.x = -g.x;
  // Survivors are packed toward the front in place; `w` never passes `i`, so no unread particle is
  // overwritten and the order is kept.
  size_t w = 0;
  for (size_t i = 0; i < parts_.size(); ++i) {
    Particle p = parts_[i];
    p.age += dt;
    if (p.age >= p.life) continue;
    p.vel += g * dt;
    p.pos += p.vel * dt;
    parts_[w++] = p;
  }
  parts_.resize(w);
  if (!playing_) return;
  // Emission comes after the ageing loop, so new particles are first moved in the next step.
  if (!burstDone_) {
    burstDone_ = true;
    Emit(s.burst);
  }
  cycleTime_ += dt;
  // Only the part of the step inside the duration emits: with duration 1, 0.95 elapsed and dt 0.1,
  // `active` is 0.05.
  float active = std::min(dt, std::max(0.f, s.duration - (cycleTime_ - dt)));
  emitDebt_ += s.rate * active;
  // The fraction is carried over, so low rates still emit: rate 10 at dt 0.016 adds 0.16 a step,
  // and the seventh step reaches 1.12, emits one and keeps 0.12.
  int n = (int)emitDebt_;
  emitDebt_ -= n;
  Emit(n);
  if (cycleTime_ >= s.duration) {
    if (s.loop) {
      cycleTime_ = 0;
      burstDone_ = false;
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

bool ParticleSystem::WantsDraw() const { return !parts_.empty() && isActiveAndEnabled(); }
SortKey ParticleSystem::GetSortKey() const { return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_); }

void ParticleSystem::Draw(RenderContext& ctx) {
  auto& s = settings;
  // Keeps the fallback texture alive until the draw call, as `tex` is only a raw pointer.
  std::shared_ptr<Texture> white;
  Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite && sprite->texture) {
    tex = sprite->texture.get();
    float tw = tex->width ? (float)tex->width : 1, th = tex->height ? (float)tex->height : 1;
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th};
  } else {
    white = Assets::White();
    tex = white.get();
  }
  float ppu = ctx.PixelsPerWorldUnit();
  // Reused between calls to avoid allocating every frame; clear() keeps the capacity.
  static thread_local std::vector<Vertex> verts;
  static thread_local std::vector<int> idx;
  verts.clear();
  idx.clear();
  for (auto& p : parts_) {
    float t = std::clamp(p.age / p.life, 0.f, 1.f);
    Color c = Color::Lerp(s.startColor, s.endColor, t);
    float half = Lerp(s.startSize, s.endSize, t) * 0.5f * ppu;
    Vec2 sc = ctx.WorldToScreen(p.pos);
    int b = (int)verts.size();
    verts.push_back({{sc.x - half, sc.y + half}, c, {uv.x, uv.y + uv.h}});
    verts.push_back({{sc.x + half, sc.y + half}, c, {uv.x + uv.w, uv.y + uv.h}});
    verts.push_back({{sc.x + half, sc.y - half}, c, {uv.x + uv.w, uv.y}});
    verts.push_back({{sc.x - half, sc.y - half}, c, {uv.x, uv.y}});
    // Two triangles share the diagonal from b to b + 2. Indices start at `b` because all quads
    // share one buffer: the second particle uses vertices 4 to 7.
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  ctx.DrawTriangles(tex, verts, idx);
}

}  // namespace eng
