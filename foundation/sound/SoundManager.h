// SoundManager: all music and sound effects, by name, through one audio source.
//
// Init restores the volumes ("musicVolume", "audioVolume", 1 when absent; both are written back) and
// starts loading every ".mp3" of the data folder's "音乐/音效" (one file per frame, each under its
// file name without extension; an effect played before its turn is read at once); loaded()
// completes when every file has been read, false when one could not be. Music missing from the
// clips is loaded on first play from "音乐/音乐/<name>.mp3"; a file that arrives after a later
// PlayMusic or StopMusic does not start. Limited effect plays are capped per clip at
// ConstData.maxAudioCount at once; each limited play ends after the clip's length in game time.
// Effects play on the music's source, so the music volume scales them too; limited plays are also
// scaled by the effect volume. A duplicate clip name is logged and skipped.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "foundation/Scheduler.h"
#include "foundation/sound/AudioBackend.h"

namespace GameScripts::Managers {

class SoundManager : public eng::Component {
 public:
  using ClipPtr = std::shared_ptr<AudioClip>;

  SoundManager();
  ~SoundManager() override;

  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float v);
  float AudioVolume() const { return _audioVolume; }
  void SetAudioVolume(float v);

  // Restores the volumes and starts the loading of the effects; completes once both are done
  // (not the loading itself: see loaded()).
  eng::Task<void> Init();
  eng::Task<bool> loaded() const { return _onLoaded.task(); }
  int totalCount = 0;

  void PlayMusic(const std::string& src, bool loop = true);
  void PlayMusic(const ClipPtr& clip);
  void StopMusic();
  void PlayAudio(const std::string& src, bool needLimit = false, float volume = 1.f);
  void PlayAudio(const ClipPtr& clip, float volume, bool needLimit);
  bool IsPlaying(const ClipPtr& clip) const;
  bool IsPlaying(const std::string& src) const;

  // Adds a clip under a name; a name already known is logged and skipped (false).
  bool RegisterClip(const std::string& name, ClipPtr clip);
  ClipPtr GetClip(const std::string& name) const;
  size_t clipCount() const { return _clips.size(); }
  int PlayingCount(const ClipPtr& clip) const;
  AudioBackend& backend() { return *_backend; }
  // Tests install a fake output before Init.
  void SetBackend(std::unique_ptr<AudioBackend> b);

  void Update() override;

 private:
  eng::Task<void> LoadEffects(std::vector<std::string> files);
  // Loads the named effect file of the data folder if the start-up loading has not reached it yet.
  bool LoadPendingEffect(const std::string& name);
  eng::Task<void> LoadMusic(std::string src, long request);
  void EndPlay(ClipPtr clip);

  std::unique_ptr<AudioBackend> _backend;
  std::unique_ptr<Scheduler<ClipPtr>> _scheduler;
  std::unordered_map<std::string, ClipPtr> _clips;  // looked up by name at every effect played
  std::map<std::string, std::string> _pendingEffects;  // effect name -> file not loaded yet
  int _effectsArrived = 0, _effectsFailed = 0;
  eng::CompletionSource<bool> _onLoaded;
  float _musicVolume = 1, _audioVolume = 1;
  bool _loop = true;
  std::map<AudioClip*, int> _playingAudios;
  long _musicRequest = 0;  // bumped by every PlayMusic and StopMusic
};

}  // namespace GameScripts::Managers
