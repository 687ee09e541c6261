// A decoded sound held in memory (WAV, OGG, MP3, FLAC through SDL_mixer), with its length.
#pragma once
#include <string>

namespace eng {

struct AudioClip {
  std::string name;
  void* chunk = nullptr;  // Mix_Chunk*, null when the audio is muted
  float length = 0;       // seconds
  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();
};

}  // namespace eng
