#include "foundation/sound/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace GameScripts::Managers {
namespace {

// Channel 0 carries the music; the others the one-shots.
class MixerBackend : public AudioBackend {
 public:
  MixerBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      eng::Log::Warn(std::string("audio: no sound device, running muted (") + SDL_GetError() + ")");
      return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      eng::Log::Warn(std::string("audio: cannot open the mixer, running muted (") + Mix_GetError() + ")");
      return;
    }
    Mix_AllocateChannels(24);
    Mix_ReserveChannels(1);
    Mix_QuerySpec(&freq_, &format_, &channels_);
    open_ = true;
  }
  ~MixerBackend() override {
    if (open_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
    }
  }
  std::shared_ptr<AudioClip> Load(const std::string& path) override {
    if (!open_) {
      // Muted: still know the clip (length unknown), so names resolve and limits count.
      if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        auto c = std::make_shared<AudioClip>();
        c->length = 0.5f;
        return c;
      }
      return nullptr;
    }
    Mix_Chunk* ch = Mix_LoadWAV(path.c_str());
    if (!ch) {
      eng::Log::Warn("audio: cannot load " + path + " (" + Mix_GetError() + ")");
      return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    c->length = (float)ch->alen / (float)(freq_ * channels_ * std::max(1, bytesPerSample));
    c->data = std::shared_ptr<void>(ch, [](void* p) { Mix_FreeChunk((Mix_Chunk*)p); });
    return c;
  }
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) override {
    music_ = clip;
    if (!open_ || !clip || !clip->data) return;
    Mix_PlayChannel(0, (Mix_Chunk*)clip->data.get(), loop ? -1 : 0);
    Mix_Volume(0, ToMix(volume_));
  }
  void StopMusic() override {
    music_.reset();
    if (open_) Mix_HaltChannel(0);
  }
  void SetSourceVolume(float v) override {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (open_) Mix_Volume(0, ToMix(volume_));
  }
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) override {
    if (!open_ || !clip || !clip->data) return;
    int chn = Mix_PlayChannel(-1, (Mix_Chunk*)clip->data.get(), 0);
    if (chn >= 0) Mix_Volume(chn, ToMix(volume_ * std::clamp(volumeScale, 0.f, 1.f)));
  }
  std::shared_ptr<AudioClip> CurrentMusic() const override { return music_; }

 private:
  static int ToMix(float v) { return (int)(v * MIX_MAX_VOLUME + 0.5f); }
  bool open_ = false;
  int freq_ = 44100, channels_ = 2;
  Uint16 format_ = MIX_DEFAULT_FORMAT;
  float volume_ = 1;
  std::shared_ptr<AudioClip> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateDefault() { return std::make_unique<MixerBackend>(); }

}  // namespace GameScripts::Managers
