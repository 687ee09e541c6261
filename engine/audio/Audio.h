// Sound output on SDL2_mixer: one music track at a time (its own channel) and any number of one-shot
// effects. Opened lazily on first use. When no sound device can be opened the engine falls back to
// SDL's dummy driver with one warning, and if even that fails it runs muted (every call is a no-op
// and clips load as silent ones): never a failed start-up. Headless runs use the dummy driver; tests
// can point SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE at a file to hear what was mixed.
//
// Clips come from files of the data folder (LoadClip), from absolute files, from bytes or from
// samples, and can be registered under a name (RegisterClip) for PlayMusic(name).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class Audio {
 public:
  static bool Init();
  static void Shutdown();
  static bool Muted();
  static std::string Driver();

  // ---- clips
  // A data-folder file (cached by path). Null, with a warning, when it cannot be read or decoded.
  static std::shared_ptr<AudioClip> LoadClip(const std::string& relPath);
  static std::shared_ptr<AudioClip> LoadClipFile(const std::string& absPath, const std::string& name = "");
  static std::shared_ptr<AudioClip> ClipFromBytes(const std::string& bytes, const std::string& name);
  // Mono 16-bit samples at `rate` Hz (synthesised sounds, tests).
  static std::shared_ptr<AudioClip> ClipFromSamples(const std::vector<int16_t>& mono, int rate,
                                                    const std::string& name);
  static void RegisterClip(const std::string& name, std::shared_ptr<AudioClip> clip);
  static std::shared_ptr<AudioClip> GetClip(const std::string& name);
  static void ClearClips();

  // ---- music
  // Plays a registered clip by name; false (and a warning) when the name is unknown.
  static bool PlayMusic(const std::string& name, bool loop = true, float fadeInSeconds = 0);
  static bool PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true, float fadeInSeconds = 0);
  static void StopMusic(float fadeOutSeconds = 0);
  static bool IsMusicPlaying();
  static std::shared_ptr<AudioClip> CurrentMusic();
  static float MusicLength();  // seconds of the current track, 0 without one
  static void SetMusicVolume(float v);  // 0..1
  static float MusicVolume();
  // Called on the main thread when a track ends by itself (not when stopped or replaced).
  static void SetMusicFinished(std::function<void()> f);

  // ---- effects
  // Plays once at `volume` (0..1, times the effect volume). Returns false when nothing could play.
  static bool PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1);
  static bool IsPlaying(const std::shared_ptr<AudioClip>& clip);
  static void StopEffects();
  static void SetEffectVolume(float v);  // master for effects, 0..1
  static float EffectVolume();
  static float Length(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->length : 0; }

  // Delivers finished-track callbacks (the main loop does this every frame).
  static void Pump();
};

}  // namespace eng
