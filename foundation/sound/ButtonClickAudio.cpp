/*
 * Gives buttons a click sound that is computed once and then shared. A hook on button creation
 * attaches the component, whose listener reads the clip and the current effect volume at each
 * click.
 */
#include "foundation/sound/ButtonClickAudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/sound/SoundManager.h"

namespace GameScripts::Managers {

void ButtonClickAudio::Awake() {
  if (!_button) _button = eng::Ref<eng::ui::Button>(GetComponent<eng::ui::Button>());
  if (auto* b = _button.get()) b->onClick.AddListener(this, [this] { Play(); });
}

void ButtonClickAudio::Play() const {
  // Full volume applies when there is no sound manager to ask.
  float volume = 1;
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) volume = sm->AudioVolume();
  if (!_audioSource || volume <= 0) return;
  eng::Audio::PlayEffect(_audioSource, volume);
  eng::Log::Info("button click: " + (gameObject() ? gameObject()->name : std::string()));
}

std::shared_ptr<eng::AudioClip> ButtonClickAudio::HouseClick() {
  // A static local, so the samples are computed on the first call and the same clip is returned
  // afterwards.
  static std::shared_ptr<eng::AudioClip> clip = [] {
    const int rate = 22050;
    // 22050 * 60 / 1000 gives 1323 samples.
    const int n = rate * 60 / 1000;
    std::vector<int16_t> s(n);
    uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
      float t = (float)i / rate;
      // A wooden tap: two damped partials and a breath of noise at the strike.
      float body = 0.6f * std::sin(6.2831853f * 1250.f * t) * std::exp(-t * 90.f) +
                   0.3f * std::sin(6.2831853f * 2630.f * t) * std::exp(-t * 160.f);
      noise = noise * 1664525u + 1013904223u;
      float hiss = ((float)(noise >> 9) / (float)(1u << 23) - 1.f) * 0.25f * std::exp(-t * 400.f);
      // Fades in over the first 1 ms (about 22 samples) and out over the last 5 ms (about 110), so
      // the clip does not start or stop with a jump.
      float edge = std::min(1.f, i / (rate * 0.001f)) * std::min(1.f, (n - i) / (rate * 0.005f));
      s[i] = (int16_t)std::lround(std::clamp((body + hiss) * edge * 0.55f, -1.f, 1.f) * 32767.f);
    }
    return eng::Audio::ClipFromSamples(s, rate, "click");
  }();
  return clip;
}

ButtonClickAudio* ButtonClickAudio::AddTo(eng::ui::Button* b) {
  if (!b) return nullptr;
  // Returning the existing component keeps a second call from adding a second listener.
  if (auto* had = b->gameObject()->GetComponent<ButtonClickAudio>()) return had;
  // Awake (now, or when the object first becomes active) finds the button on the object.
  auto* c = b->gameObject()->AddComponent<ButtonClickAudio>();
  // Can follow Awake because Play reads the clip only when clicked.
  c->_audioSource = HouseClick();
  return c;
}

void RegisterButtonClicks() {
  // Assigning replaces an earlier hook, and buttons created before this call are not revisited.
  eng::ui::onButtonCreated = [](eng::ui::Button* b) { ButtonClickAudio::AddTo(b); };
}

}  // namespace GameScripts::Managers
