#include "foundation/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/PathMgr.h"
#include "foundation/save/SaveMgr.h"

namespace GameScripts::Managers {
namespace fs = std::filesystem;

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> b) {
  _backend = std::move(b);
  if (_backend) _backend->SetSourceVolume(_musicVolume);
}

// Volumes are clamped to 0..1 (a settings file may hold anything, 1e300 included).
void SoundManager::SetMusicVolume(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
  _musicVolume = v;
  if (_backend) _backend->SetSourceVolume(v);
  SaveMgr::Save(SaveMgr::musicVolume, v);
}

void SoundManager::SetAudioVolume(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
  _audioVolume = v;
  SaveMgr::Save(SaveMgr::audioVolume, v);
}

eng::Task<void> SoundManager::Init() {
  if (!_backend) _backend = AudioBackend::CreateDefault();
  if (!_scheduler) _scheduler = std::make_unique<Scheduler<ClipPtr>>();
  _onLoaded = eng::CompletionSource<bool>();
  SetMusicVolume(SaveMgr::Load(SaveMgr::musicVolume, 1.0f));
  SetAudioVolume(SaveMgr::Load(SaveMgr::audioVolume, 1.0f));
  eng::Log::Info(eng::Format("volumes: music {0} effects {1}", {std::to_string(_musicVolume), std::to_string(_audioVolume)}));
  // Desktop build: the effects are the sound files of the data folder.
  std::vector<std::string> files;
  std::error_code ec;
  fs::path dir = fs::path(PathMgr::GetDataPath(PathMgr::mainAudioConfigPath));
  for (auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0) files.push_back(e.path().string());
  }
  if (ec) eng::Log::Warn("sound effects folder missing: " + dir.string());
  std::sort(files.begin(), files.end());
  totalCount = (int)files.size();
  _pendingEffects.clear();
  _effectsArrived = _effectsFailed = 0;
  for (auto& f : files) _pendingEffects[fs::path(f).stem().string()] = f;
  if (totalCount == 0) _onLoaded.SetResult(true);
  else LoadEffects(std::move(files)).BindTo(gameObject()).Forget("sound effects");
  co_return;
}

// One effect file a frame. An effect asked for before its turn has been loaded by PlayAudio and is
// only counted here. Music clips share _clips, so the effects are counted apart: the loading is
// complete when every file has been read (false when one could not be).
eng::Task<void> SoundManager::LoadEffects(std::vector<std::string> files) {
  for (auto& path : files) {
    co_await eng::NextFrame();
    LoadPendingEffect(fs::path(path).stem().string());
  }
}

bool SoundManager::LoadPendingEffect(const std::string& name) {
  auto it = _pendingEffects.find(name);
  if (it == _pendingEffects.end()) return false;
  std::string path = it->second;
  _pendingEffects.erase(it);
  bool ok = false;
  if (auto clip = _backend ? _backend->Load(path) : nullptr) {
    clip->name = name;
    ok = RegisterClip(clip->name, clip);
  }
  ++(ok ? _effectsArrived : _effectsFailed);
  if (_effectsArrived + _effectsFailed == totalCount) _onLoaded.SetResult(_effectsFailed == 0);
  return ok;
}

bool SoundManager::RegisterClip(const std::string& name, ClipPtr clip) {
  if (_clips.count(name)) {
    eng::Log::Warn("重复的音效名称，已跳过: " + name);
    return false;
  }
  _clips[name] = std::move(clip);
  return true;
}

SoundManager::ClipPtr SoundManager::GetClip(const std::string& name) const {
  auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : it->second;
}

void SoundManager::PlayMusic(const std::string& src, bool loop) {
  eng::Log::Info("play music " + src + (loop ? " (loop)" : ""));
  ++_musicRequest;
  _loop = loop;
  if (!GetClip(src)) LoadPendingEffect(src);  // a jingle among the effects, asked for early
  if (auto c = GetClip(src)) {
    PlayMusic(c);
    return;
  }
  LoadMusic(src, _musicRequest).BindTo(gameObject()).Forget("music " + src);
}

eng::Task<void> SoundManager::LoadMusic(std::string src, long request) {
  co_await eng::NextFrame();
  std::string path = PathMgr::GetDataPath(PathMgr::mainMusicConfigPath, src + ".mp3");
  auto clip = _backend->Load(path);
  if (!clip) {
    eng::Log::Warn("music not found: " + path);
    co_return;
  }
  clip->name = src;
  _clips[src] = clip;  // a later arrival replaces an entry of that name
  if (request != _musicRequest) co_return;  // a later PlayMusic or StopMusic has the word
  PlayMusic(clip);
}

void SoundManager::PlayMusic(const ClipPtr& clip) {
  if (!_backend) return;
  _backend->PlayMusic(clip, _loop);
  if (clip) eng::Log::Info("music playing: " + clip->name);
}

void SoundManager::StopMusic() {
  ++_musicRequest;
  if (_backend) _backend->StopMusic();
}

void SoundManager::PlayAudio(const std::string& src, bool needLimit, float volume) {
  auto c = GetClip(src);
  // Asked for while the start-up loading has not reached it: read it now rather than stay silent.
  if (!c && LoadPendingEffect(src)) c = GetClip(src);
  if (!c) {
    eng::Log::Warn("找不到要播放的音效: " + src + " (" + (gameObject() ? gameObject()->name : "") + ")");
    return;
  }
  PlayAudio(c, volume, needLimit);
}

void SoundManager::PlayAudio(const ClipPtr& clip, float volume, bool needLimit) {
  if (!clip || !_backend) return;
  if (!needLimit) {
    _backend->PlayOneShot(clip, volume);
    return;
  }
  int maxCount = GlobalScript::hooks.maxAudioCount ? GlobalScript::hooks.maxAudioCount() : 5;
  int& n = _playingAudios[clip.get()];
  if (n >= maxCount) return;
  ++n;
  _backend->PlayOneShot(clip, _audioVolume * volume);
  if (!_scheduler) _scheduler = std::make_unique<Scheduler<ClipPtr>>();
  _scheduler->AddTimer("", clip->length, 0, [this](ClipPtr c) { EndPlay(c); }, clip);
}

void SoundManager::EndPlay(ClipPtr clip) {
  auto it = _playingAudios.find(clip.get());
  if (it == _playingAudios.end()) return;
  if (--it->second <= 0) _playingAudios.erase(it);
}

int SoundManager::PlayingCount(const ClipPtr& clip) const {
  auto it = _playingAudios.find(clip.get());
  return it == _playingAudios.end() ? 0 : it->second;
}

bool SoundManager::IsPlaying(const ClipPtr& clip) const { return PlayingCount(clip) > 0; }
bool SoundManager::IsPlaying(const std::string& src) const {
  auto c = GetClip(src);
  return c && IsPlaying(c);
}

void SoundManager::Update() {
  if (_scheduler) _scheduler->Update();
}

}  // namespace GameScripts::Managers
