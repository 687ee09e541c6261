/*
 * Drives the audio layer through real SDL audio drivers, with clips made from computed samples and
 * files written on the spot. Each test picks its driver through the SDL_AUDIODRIVER environment
 * variable, which has to be set before audio starts. The fixture therefore shuts audio down on
 * both sides of every test. Playback runs in real time, so the tests wait with SDL_Delay before
 * they check what has ended.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Mono sine wave peaking at 8000, about a quarter of the 16-bit range, so a tone and an effect can
// sum without clipping. Two seconds at the default rate give 44100 samples.
std::vector<int16_t> Tone(float hz, float seconds, int rate = 22050) {
  std::vector<int16_t> v((size_t)(seconds * rate));
  for (size_t i = 0; i < v.size(); ++i) v[i] = (int16_t)(8000 * std::sin(2 * 3.14159265 * hz * i / rate));
  return v;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class AudioMix : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    Audio::Shutdown();
  }
  void TearDown() override {
    Audio::Shutdown();
    // The variable belongs to the whole process, so a later test would otherwise inherit "disk" or
    // the unknown driver name.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(AudioMix, DiskDriverHearsMusicAndEffect) {
  fs::path out = fs::temp_directory_path() / ("audio_mix_" + std::to_string(::getpid()) + ".raw");
  fs::remove(out);
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_TRUE(Audio::Init());
  ASSERT_EQ(Audio::Driver(), "disk");
  auto music = Audio::ClipFromSamples(Tone(220, 2), 22050, "主城");
  auto hit = Audio::ClipFromSamples(Tone(880, 0.2f), 22050, "hit");
  ASSERT_TRUE(music && hit);
  EXPECT_NEAR(Audio::Length(music), 2, 0.01);
  EXPECT_NEAR(Audio::Length(hit), 0.2, 0.01);
  Audio::RegisterClip("主城", music);
  Audio::SetMusicVolume(0.8f);
  ASSERT_TRUE(Audio::PlayMusic("主城", true));
  EXPECT_TRUE(Audio::IsMusicPlaying());
  EXPECT_FLOAT_EQ(Audio::MusicLength(), Audio::Length(music));
  ASSERT_TRUE(Audio::PlayEffect(hit, 0.5f));
  EXPECT_TRUE(Audio::IsPlaying(hit));
  // Twice the effect's length, yet far less than the music's 2 s.
  SDL_Delay(400);
  EXPECT_FALSE(Audio::IsPlaying(hit));  // a 0.2 s one-shot is over
  EXPECT_TRUE(Audio::IsMusicPlaying());
  Audio::Shutdown();
  std::string bytes = ReadAll(out);
  fs::remove(out);
  ASSERT_GT(bytes.size(), 4000u);
  size_t loud = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Joins two bytes, low one first. The uint8_t casts stop sign extension: 0x00, 0xF0 becomes
    // 0xF000, which is -4096 and counts as loud.
    int16_t s = (int16_t)((uint8_t)bytes[i] | ((uint8_t)bytes[i + 1] << 8));
    if (std::abs((int)s) > 1000) ++loud;
  }
  // A twentieth of the bytes is a tenth of the samples: 4000 bytes hold 2000 samples, of which
  // more than 200 must be loud.
  EXPECT_GT(loud, bytes.size() / 20);  // sound was mixed, not silence
}

TEST_F(AudioMix, MissingDeviceFallsBackToSilentDriverWithOneWarning) {
  SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Log::ClearHistory();
  EXPECT_TRUE(Audio::Init());
  EXPECT_EQ(Audio::Driver(), "dummy");
  EXPECT_TRUE(Log::Contains("using the silent dummy driver"));
  size_t warnings = 0;
  for (auto& e : Log::Recent()) warnings += e.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1u);
  // Playing still works as far as the game can tell.
  auto c = Audio::ClipFromSamples(Tone(440, 0.5f), 22050, "c");
  EXPECT_TRUE(Audio::PlayEffect(c, 1));
}

TEST_F(AudioMix, ClipsFromFilesAndBadFiles) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  fs::path dir = fs::temp_directory_path() / ("audio_files_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A WAV written by hand: 0.5 s of mono 16-bit at 8 kHz.
  {
    std::ofstream f(dir / "coin.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write((const char*)&v, 4); };
    auto u16 = [&](uint16_t v) { f.write((const char*)&v, 2); };
    uint32_t n = 4000;
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 of header plus 8000 of samples.
    u32(36 + n * 2);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    f << "data";
    u32(n * 2);
    // A sawtooth that wraps at 65536: sample 1772 is 65564, stored as 28.
    for (uint32_t i = 0; i < n; ++i) u16((uint16_t)(i * 37));
  }
  { std::ofstream(dir / "broken.wav") << "not a sound"; }
  auto coin = Audio::LoadClipFile((dir / "coin.wav").string());
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_NEAR(coin->length, 0.5, 0.01);
  Log::ClearHistory();
  EXPECT_FALSE(Audio::LoadClipFile((dir / "broken.wav").string()));
  EXPECT_FALSE(Audio::LoadClipFile((dir / "missing.wav").string()));
  EXPECT_TRUE(Log::Contains("sound could not be loaded"));
  EXPECT_FALSE(Audio::PlayMusic("没有这首"));
  fs::remove_all(dir);
}

TEST_F(AudioMix, MusicFinishedCallbackOnlyForANaturalEnd) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::Init());
  int finished = 0;
  Audio::SetMusicFinished([&] { ++finished; });
  auto a = Audio::ClipFromSamples(Tone(300, 0.1f), 22050, "a");
  auto b = Audio::ClipFromSamples(Tone(300, 5), 22050, "b");
  Audio::PlayMusic(b, false);
  Audio::PlayMusic(a, false);  // replaces b: no callback for b
  // Waits at most 1 s for the 0.1 s clip, leaving as soon as the callback has come.
  for (int i = 0; i < 50 && finished == 0; ++i) {
    SDL_Delay(20);
    Audio::Pump();
  }
  EXPECT_EQ(finished, 1);
  Audio::PlayMusic(b, true);
  Audio::StopMusic();
  SDL_Delay(50);
  Audio::Pump();
  EXPECT_EQ(finished, 1);
  // The callback holds a reference to the local counter, so it must go before the test returns.
  Audio::SetMusicFinished(nullptr);
}
}  // namespace
