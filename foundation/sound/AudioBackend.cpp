/*
 * Connects the AudioBackend interface to the engine's audio. An engine clip travels untyped in
 * AudioClip::data and is cast back when played, so only clips whose data holds an eng::AudioClip
 * may be passed in.
 */
#include "foundation/sound/AudioBackend.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace GameScripts::Managers {
namespace {

// The engine's audio output: the music on its own track, one-shots scaled by the source volume.
class EngineBackend : public AudioBackend {
 public:
  std::shared_ptr<AudioClip> Load(const std::string& path) override {
    auto c = eng::Audio::LoadClipFile(path);
    if (!c) return nullptr;
    // The name stays empty here; SoundManager fills it in after loading.
    auto clip = std::make_shared<AudioClip>();
    clip->length = c->length;
    clip->data = c;
    return clip;
  }
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override {
    music_ = clip;
    if (Engine(clip)) eng::Audio::PlayMusic(Share(clip), loop);
  }
  void StopMusic() override {
    music_.reset();
    eng::Audio::StopMusic();
  }
  void SetSourceVolume(float v) override {
    volume_ = std::clamp(v, 0.f, 1.f);
    eng::Audio::SetMusicVolume(volume_);
  }
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) override {
    // The source volume is multiplied in by hand because SetMusicVolume is given it for the music
    // alone: source 0.5 and scale 0.4 play at 0.2.
    if (Engine(clip)) eng::Audio::PlayEffect(Share(clip), volume_ * std::clamp(volumeScale, 0.f, 1.f));
  }
  std::shared_ptr<AudioClip> CurrentMusic() const override { return music_; }

 private:
  static eng::AudioClip* Engine(const std::shared_ptr<AudioClip>& c) {
    return c && c->data ? static_cast<eng::AudioClip*>(c->data.get()) : nullptr;
  }
  // The result shares ownership with data, so the samples outlive the AudioClip for as long as it
  // is held.
  static std::shared_ptr<eng::AudioClip> Share(const std::shared_ptr<AudioClip>& c) {
    return std::static_pointer_cast<eng::AudioClip>(c->data);
  }
  float volume_ = 1;
  std::shared_ptr<AudioClip> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateDefault() { return std::make_unique<EngineBackend>(); }

}  // namespace GameScripts::Managers
