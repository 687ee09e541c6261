// The sound manager's audio output: one source that plays the music (looped or not) and one-shot
// effects, and clip loading from files. The default backend is the engine's audio (muted when no
// sound device opens); tests install their own.
#pragma once
#include <memory>
#include <string>

namespace GameScripts::Managers {

struct AudioClip {
  std::string name;    // file name without extension
  float length = 0;    // seconds
  std::shared_ptr<void> data;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Loads a sound file (absolute path); null when it cannot be read.
  virtual std::shared_ptr<AudioClip> Load(const std::string& path) = 0;
  virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  // Volume of the one source (0..1); scales the music and every one-shot.
  virtual void SetSourceVolume(float v) = 0;
  virtual void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) = 0;
  // The music clip playing now (tests and diagnostics), or null.
  virtual std::shared_ptr<AudioClip> CurrentMusic() const = 0;

  static std::unique_ptr<AudioBackend> CreateDefault();
};

}  // namespace GameScripts::Managers
