/*
 * Plays one music track and overlapping sound effects through SDL_mixer, opening the device on
 * first need and going silent without one. Clips come from files, bytes or samples and wrap a
 * mixer chunk, or no chunk while muted. The end of a track is noticed in the mixer's callback,
 * which only records a generation number; Pump later compares it with the current one and calls
 * the finished handler. Shutdown frees chunks before closing the mixer, after which Init can open
 * it again.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int kChannels = 32;
constexpr int kMusic = 0;  // reserved channel for the music track

struct AudioState {
  // Once tried is set, a failed open is not repeated by later calls; Shutdown clears it.
  bool tried = false, open = false;
  std::string driver;
  int freq = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  std::map<std::string, std::shared_ptr<AudioClip>> registered, cache;
  std::shared_ptr<AudioClip> music;
  bool musicPlaying = false;
  float musicVolume = 1, effectVolume = 1;
  std::function<void()> musicFinished;
  int hook = 0;
  bool shutdownHooked = false;
  // Shared with the mixer thread.
  std::mutex mu;
  std::vector<int> finishedGens;
  // Raised whenever music is started or stopped, so the end of an earlier track can be told from
  // the end of the current one.
  int musicGen = 0;
};
AudioState& S() {
  static AudioState s;
  return s;
}

// May run on the mixer's thread, or inside Mix_HaltChannel on the caller's. SDL_mixer functions
// must not be called from this callback, so it only queues the generation.
void OnChannelDone(int channel) {
  if (channel != kMusic) return;
  auto& s = S();
  std::lock_guard<std::mutex> l(s.mu);
  s.finishedGens.push_back(s.musicGen);
}

bool TryOpen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

float LengthOf(Mix_Chunk* c) {
  auto& s = S();
  if (!c || !s.open) return 0;
  // The mixer converts chunks to the device's format on loading, so the length follows from that
  // format. For 16-bit stereo at 44100 Hz a frame is 4 bytes, and 88200 bytes last 0.5 s.
  int bytesPerSample = (SDL_AUDIO_BITSIZE(s.format) / 8) * s.channels;
  return bytesPerSample > 0 && s.freq > 0 ? (float)c->alen / (float)(bytesPerSample * s.freq) : 0;
}

std::shared_ptr<AudioClip> Wrap(Mix_Chunk* c, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->chunk = c;
  clip->length = LengthOf(c);
  return clip;
}

std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string f = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = f.find_last_of('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}
}  // namespace

AudioClip::~AudioClip() {
  if (chunk && S().open) Mix_FreeChunk((Mix_Chunk*)chunk);
}

bool Audio::Init() {
  auto& s = S();
  if (s.tried) return s.open;
  s.tried = true;
  if (!TryOpen()) {
    // Read before the retry, which could overwrite SDL's error text.
    std::string why = SDL_GetError();
    const char* cur = SDL_getenv("SDL_AUDIODRIVER");
    bool wasDummy = cur && std::string(cur) == "dummy";
    bool ok = false;
    if (!wasDummy) {
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      ok = TryOpen();
    }
    Log::Warn(ok ? "no sound device (" + why + "), using the silent dummy driver"
                 : "no sound device (" + why + "), sound is muted");
    if (!ok) return false;
  }
  s.open = true;
  // Stores the format actually opened, which LengthOf divides by.
  Mix_QuerySpec(&s.freq, &s.format, &s.channels);
  Mix_AllocateChannels(kChannels);
  // Keeps channel 0 out of the search made for channel -1, so an effect cannot take the music's
  // place.
  Mix_ReserveChannels(1);
  Mix_ChannelFinished(OnChannelDone);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  const char* d = SDL_GetCurrentAudioDriver();
  s.driver = d ? d : "";
  Log::Info("audio: " + s.driver + " " + std::to_string(s.freq) + " Hz");
  if (!s.hook) s.hook = App::AddHook(Phase::Update, [] { Audio::Pump(); }, 200);
  if (!s.shutdownHooked) {
    s.shutdownHooked = true;
    App::OnShutdown([] { Audio::Shutdown(); });
  }
  return true;
}

void Audio::Shutdown() {
  auto& s = S();
  if (s.open) {
    // Unhooked first, so that halting the channels queues no track ends.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
  }
  // Chunks must go before the mixer closes.
  s.music.reset();
  s.cache.clear();
  for (auto& [n, c] : s.registered)
    if (c && c->chunk && s.open) {
      // Freed even if other code still holds the clip; the null chunk then keeps the clip's
      // destructor from freeing it twice.
      Mix_FreeChunk((Mix_Chunk*)c->chunk);
      c->chunk = nullptr;
    }
  s.registered.clear();
  if (s.open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.tried = false;
  s.musicPlaying = false;
  std::lock_guard<std::mutex> l(s.mu);
  s.finishedGens.clear();
}

bool Audio::Muted() {
  Init();
  return !S().open;
}
std::string Audio::Driver() {
  Init();
  return S().driver;
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& rel) {
  auto& s = S();
  auto it = s.cache.find(rel);
  if (it != s.cache.end()) return it->second;
  std::string path = Assets::Path(rel);
  if (path.empty()) {
    Log::Warn("sound path refused: " + rel);
    return nullptr;
  }
  auto clip = LoadClipFile(path, Stem(rel));
  // Failures are not cached, so a later call tries the file again.
  if (clip) s.cache[rel] = clip;
  return clip;
}

std::shared_ptr<AudioClip> Audio::LoadClipFile(const std::string& abs, const std::string& name) {
  std::string n = name.empty() ? Stem(abs) : name;
  if (!Init()) {
    // Opened only to check that the file is there, so a missing one gives null with or without a
    // device.
    SDL_RWops* rw = SDL_RWFromFile(abs.c_str(), "rb");
    if (!rw) {
      Log::Warn("sound not found: " + abs);
      return nullptr;
    }
    SDL_RWclose(rw);
    return Wrap(nullptr, n);  // muted: a silent clip
  }
  Mix_Chunk* c = Mix_LoadWAV(abs.c_str());
  if (!c) {
    Log::Warn("sound could not be loaded: " + abs + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  return Wrap(c, n);
}

std::shared_ptr<AudioClip> Audio::ClipFromBytes(const std::string& bytes, const std::string& name) {
  if (!Init()) return Wrap(nullptr, name);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
  // The 1 makes the mixer close rw, also when decoding fails.
  Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!c) {
    Log::Warn("sound could not be decoded: " + name + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  return Wrap(c, name);
}

std::shared_ptr<AudioClip> Audio::ClipFromSamples(const std::vector<int16_t>& mono, int rate, const std::string& name) {
  if (!Init()) {
    auto c = Wrap(nullptr, name);
    c->length = rate > 0 ? (float)mono.size() / rate : 0;
    return c;
  }
  // A WAV image in memory, decoded and converted by the mixer like any file.
  std::string w;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back((char)((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { w.push_back((char)(v & 0xff)); w.push_back((char)(v >> 8)); };
  uint32_t data = (uint32_t)mono.size() * 2;
  w += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format block and
  // 8 for the data header make 36. Three samples give data = 6 and a size of 42, in a string of 50
  // bytes.
  u32(36 + data);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32((uint32_t)rate);
  u32((uint32_t)rate * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(data);
  for (int16_t v : mono) u16((uint16_t)v);
  return ClipFromBytes(w, name);
}

void Audio::RegisterClip(const std::string& name, std::shared_ptr<AudioClip> clip) {
  if (clip) S().registered[name] = std::move(clip);
}
std::shared_ptr<AudioClip> Audio::GetClip(const std::string& name) {
  auto& r = S().registered;
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}
// The current music keeps sounding because AudioState::music holds its own reference. A playing
// effect holds none, so freeing its clip's last reference stops it.
void Audio::ClearClips() {
  S().registered.clear();
  S().cache.clear();
}

bool Audio::PlayMusic(const std::string& name, bool loop, float fadeIn) {
  auto c = GetClip(name);
  if (!c) {
    Log::Warn("music not found: " + name);
    return false;
  }
  return PlayMusic(c, loop, fadeIn);
}

bool Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float fadeIn) {
  auto& s = S();
  if (!clip) return false;
  if (!Init()) {
    s.music = clip;
    return false;
  }
  {
    // Two raises bracket the halt. If the old track has generation 4, this makes it 5, the halt
    // queues 5, and the second raise makes it 6, so Pump ignores the old track's end. The lock
    // must be released before the halt, whose callback takes mu on this same thread.
    std::lock_guard<std::mutex> l(s.mu);
    ++s.musicGen;
  }
  Mix_HaltChannel(kMusic);
  s.music = clip;
  s.musicPlaying = false;
  if (!clip->chunk) return false;
  {
    std::lock_guard<std::mutex> l(s.mu);
    ++s.musicGen;
  }
  Mix_Volume(kMusic, (int)std::lround(std::clamp(s.musicVolume, 0.f, 1.f) * MIX_MAX_VOLUME));
  int loops = loop ? -1 : 0;
  int ch = fadeIn > 0 ? Mix_FadeInChannel(kMusic, (Mix_Chunk*)clip->chunk, loops, (int)(fadeIn * 1000))
                      : Mix_PlayChannel(kMusic, (Mix_Chunk*)clip->chunk, loops);
  s.musicPlaying = ch >= 0;
  if (ch < 0) Log::Warn("music could not play: " + clip->name + " (" + Mix_GetError() + ")");
  return s.musicPlaying;
}

void Audio::StopMusic(float fadeOut) {
  auto& s = S();
  if (!s.open) return;
  {
    std::lock_guard<std::mutex> l(s.mu);
    ++s.musicGen;
  }
  // The stopped track's end is queued with the current generation, so this flag is what keeps Pump
  // from reporting it. It also makes IsMusicPlaying false during a fade-out.
  s.musicPlaying = false;
  if (fadeOut > 0) Mix_FadeOutChannel(kMusic, (int)(fadeOut * 1000));
  else Mix_HaltChannel(kMusic);
}

bool Audio::IsMusicPlaying() { return S().open && S().musicPlaying && Mix_Playing(kMusic); }
std::shared_ptr<AudioClip> Audio::CurrentMusic() { return S().music; }
float Audio::MusicLength() { return S().music ? S().music->length : 0; }
void Audio::SetMusicVolume(float v) {
  auto& s = S();
  s.musicVolume = std::clamp(v, 0.f, 1.f);
  if (s.open) Mix_Volume(kMusic, (int)std::lround(s.musicVolume * MIX_MAX_VOLUME));
}
float Audio::MusicVolume() { return S().musicVolume; }
void Audio::SetMusicFinished(std::function<void()> f) { S().musicFinished = std::move(f); }

bool Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  auto& s = S();
  if (!clip || !Init() || !clip->chunk) return false;
  int ch = Mix_PlayChannel(-1, (Mix_Chunk*)clip->chunk, 0);
  if (ch < 0) return false;  // every channel busy
  // The effect volume is applied only as a sound starts; changing it later leaves sounding effects
  // as they are. Two factors of 0.5 give 0.25, or 32 of the mixer's 128.
  float v = std::clamp(volume, 0.f, 1.f) * std::clamp(s.effectVolume, 0.f, 1.f);
  Mix_Volume(ch, (int)std::lround(v * MIX_MAX_VOLUME));
  return true;
}

bool Audio::IsPlaying(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || !clip->chunk || !S().open) return false;
  // Channel 0 is left out, so a clip playing as music does not count. Mix_GetChunk can still
  // return a chunk that has ended, hence the Mix_Playing test.
  for (int ch = 1; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == (Mix_Chunk*)clip->chunk) return true;
  return false;
}

void Audio::StopEffects() {
  if (!S().open) return;
  for (int ch = 1; ch < kChannels; ++ch) Mix_HaltChannel(ch);
}
void Audio::SetEffectVolume(float v) { S().effectVolume = std::clamp(v, 0.f, 1.f); }
float Audio::EffectVolume() { return S().effectVolume; }

void Audio::Pump() {
  auto& s = S();
  std::vector<int> gens;
  int cur;
  {
    std::lock_guard<std::mutex> l(s.mu);
    // Taken out under the lock but handled without it, because the handler may call PlayMusic,
    // which locks mu itself.
    gens.swap(s.finishedGens);
    cur = s.musicGen;
  }
  for (int g : gens)
    if (g == cur && s.musicPlaying) {
      // Cleared before the handler runs, since the handler may start the next track and set it
      // again.
      s.musicPlaying = false;
      if (s.musicFinished) s.musicFinished();
    }
}

}  // namespace eng
