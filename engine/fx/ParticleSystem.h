// A small particle emitter: a burst at start and/or a steady rate, each particle with a lifetime,
// a speed and direction (with spreads), gravity, colour and size changing over its life, drawn
// with one sprite. Particles live in world space once emitted. The emitter mirrors itself when its
// object faces left (negative world x scale): directions and gravity flip in x.
// Play/Stop/Restart act on the emitters of the children too unless told otherwise.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace eng {

struct ParticleSettings {
  float duration = 1;        // seconds of emission per cycle
  bool loop = true;          // start a new cycle when one ends
  int burst = 0;             // particles at the start of a cycle
  float rate = 10;           // particles per second during a cycle
  float lifetime = 1, lifetimeSpread = 0;
  float speed = 2, speedSpread = 0;
  float direction = 90;      // degrees, 0 = +x, 90 = up
  float spread = 30;         // full cone angle in degrees
  Vec2 gravity{0, -4};       // world units per second squared
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.05f;  // world units
  Vec2 emitBox{0, 0};        // emission area around the object (full width and height)
  int maxParticles = 300;
  bool playOnAwake = true;
};

class ParticleSystem : public Component, public Drawable {
 public:
  ParticleSettings settings;
  std::shared_ptr<Sprite> sprite;  // white square when null
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool useUnscaledTime = false;

  // Particles make only pixels: frames that make none (headless runs) skip them.
  ParticleSystem() { Renderer::SetPixelsOnly(this, true); }
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Restart(bool withChildren = true);  // clear and play again
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !parts_.empty(); }
  int particleCount() const { return (int)parts_.size(); }
  // Advances the simulation (Update does this with the frame delta).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;

  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1;
  };
  const std::vector<Particle>& particles() const { return parts_; }

 private:
  template <class F>
  void ForTree(bool withChildren, F f);
  void Emit(int n);
  std::vector<Particle> parts_;
  bool playing_ = false;
  float cycleTime_ = 0, emitDebt_ = 0;
  bool burstDone_ = false;
};

}  // namespace eng
