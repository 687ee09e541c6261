// ButtonClickAudio: a button's own click sound. When the component is created it adds a click
// listener to `_button` (the button on its object when none is given) that plays `_audioSource`
// from the start. Every house button gets one (RegisterButtonClicks) with the house click, a short
// wooden tap synthesised here.
//
// The click is scaled by the player's effect volume (SoundManager::AudioVolume): a player who mutes
// effects hears no clicks either, though the click does not go through the sound manager's limits.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}

namespace GameScripts::Managers {

class ButtonClickAudio : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> _audioSource;
  eng::Ref<eng::ui::Button> _button;

  void Awake() override;
  // Plays the click now (what a click of the button does).
  void Play() const;
  // The house click: about 60 ms, peaks near -6 dBFS, soft ends.
  static std::shared_ptr<eng::AudioClip> HouseClick();
  // Gives `b` the house click.
  static ButtonClickAudio* AddTo(eng::ui::Button* b);
};

// Makes every button CreateButton builds click (called by RegisterFoundation).
void RegisterButtonClicks();

}  // namespace GameScripts::Managers
