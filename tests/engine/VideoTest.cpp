/*
 * Plays a short clip with a fixed 0.1 s frame, so playback times can be worked out by counting
 * App::Step calls. The clip is parsed from JSON and given to the player, which prepares it, moves
 * its time on once played and calls the registered handlers. The storyboard test asks the clip
 * directly, while the frame test follows the picture into a texture and reads pixels back. The
 * world and the time scale outlive a test, so the fixture resets both before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"

using namespace eng;

namespace {

// One shot covers the whole length, so its pan and zoom progress is t / 2. The two subtitles
// overlap from 0.8 to 1.0.
const char* kClip = R"({
  "name": "clip", "length": 2.0, "width": 64, "height": 36,
  "shots": [{"image": "missing.svg", "start": 0, "end": 2, "fadeIn": 0.5, "fadeOut": 0.5,
             "panFrom": {"x": 0, "y": 0}, "panTo": {"x": -0.2, "y": 0.1}, "zoomFrom": 1, "zoomTo": 1.5}],
  "subtitles": [{"start": 0.2, "end": 1.0, "text": "很久以前"}, {"start": 0.8, "end": 1.6, "text": "天下大乱"}]
})";

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
    Time::setTimeScale(1);
    std::string err;
    clip = VideoClip::Parse(kClip, &err);
    ASSERT_TRUE(clip) << err;
    player = GameObject::Create("video")->AddComponent<VideoPlayer>();
    // The handlers write into this fixture, so TearDown clears the world that holds the player
    // while these fields still exist.
    player->AddEndReachedHandler([this](VideoPlayer& p) { ends.push_back(p.time()); });
    player->AddPreparedHandler([this](VideoPlayer&) { ++prepared; });
  }
  void TearDown() override {
    World::Clear();
    Time::setTimeScale(1);
  }
  std::shared_ptr<VideoClip> clip;
  VideoPlayer* player = nullptr;
  std::vector<double> ends;
  int prepared = 0;
};

TEST_F(Video, EndReachedFiresOnceAtTheLengthAndThePlayerThenReportsPaused) {
  player->SetClip(clip);
  EXPECT_FALSE(player->isPrepared());
  App::Step(1);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player->isPaused());
  player->Play();
  Time::setTimeScale(0);  // the video runs on real time
  // 19 steps of 0.1 s stop one frame short of the 2.0 s length.
  App::Step(19);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 1.9, 1e-4);
  App::Step(1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_DOUBLE_EQ(ends[0], 2.0);
  EXPECT_TRUE(player->isPaused());
  App::Step(10);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_DOUBLE_EQ(player->time(), player->length());
  // Skipping near the end, as the skip button does, then playing on reaches the end again.
  player->setTime(1.5);
  player->Play();
  App::Step(5);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Video, LoopingPausingSeekingAndHidingTheObject) {
  player->SetClip(clip);
  player->isLooping = true;
  player->Play();
  App::Step(25);  // 2.5 s: preparing takes no frame of its own
  // 25 frames pass 2.0 once and wrap to 2.5 - 2.0 = 0.5; the handler fires although playback goes
  // on.
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->time(), 0.5, 1e-3);
  player->Pause();
  App::Step(5);
  EXPECT_NEAR(player->time(), 0.5, 1e-3);
  EXPECT_TRUE(player->isPaused());
  // Seeks are clamped to the clip: 99 becomes 2.0 and -1 becomes 0.
  player->setTime(99);
  EXPECT_DOUBLE_EQ(player->time(), 2.0);
  player->setTime(-1);
  EXPECT_DOUBLE_EQ(player->time(), 0);
  player->setTime(0.7);
  player->Play();
  // Switching the object off stops and rewinds, so the 0.7 just set is lost, where a pause would
  // keep it.
  player->gameObject()->SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0);
}

TEST_F(Video, StoryboardFadesPansZoomsAndShowsSubtitles) {
  struct Case {
    float t, alpha, panX, zoom;
    const char* sub;
  };
  // Alpha is the time from the nearer end of the shot over 0.5 s, capped at 1; pan and zoom are
  // linear. At 0.25 alpha is 0.25 / 0.5 = 0.5, progress is 0.125, pan x is -0.2 * 0.125 = -0.025
  // and zoom is 1 + 0.5 * 0.125 = 1.0625.
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f, 1.0f, ""},         {0.25f, 0.5f, -0.025f, 1.0625f, "很久以前"},
      {1.0f, 1.0f, -0.1f, 1.25f, "天下大乱"}, {1.75f, 0.5f, -0.175f, 1.4375f, ""},
  };
  for (auto& c : cases) {
    auto shots = clip->ShotsAt(c.t);
    ASSERT_EQ(shots.size(), 1u) << c.t;
    EXPECT_NEAR(shots[0].alpha, c.alpha, 1e-4) << c.t;
    EXPECT_NEAR(shots[0].pan.x, c.panX, 1e-4) << c.t;
    EXPECT_NEAR(shots[0].zoom, c.zoom, 1e-4) << c.t;
    EXPECT_EQ(clip->SubtitleAt(c.t), c.sub) << c.t;
  }
  EXPECT_TRUE(clip->ShotsAt(2.5f).empty());
  std::string err;
  // A rejected clip comes back as null with the reason in err.
  EXPECT_EQ(VideoClip::Parse(R"({"shots": []})", &err), nullptr);
  EXPECT_NE(err.find("no length"), std::string::npos);
  EXPECT_EQ(VideoClip::Parse(R"({"shots": [{"image": "a", "start": 2, "end": 1}]})", &err), nullptr);
  EXPECT_NE(err.find("ends before"), std::string::npos);
}

}  // namespace

#include <SDL2/SDL.h>

#include "engine/core/Assets.h"
#include "engine/ui/Image.h"

namespace {
// Reads one pixel of a target texture.
SDL_Color PixelOf(Texture* t, int x, int y) {
  SDL_Renderer* r = Renderer::sdl();
  SDL_Texture* old = SDL_GetRenderTarget(r);
  // SDL reads pixels from the current target, so the texture is made current for the read and the
  // old target put back.
  SDL_SetRenderTarget(r, t->tex);
  uint32_t px = 0;
  SDL_Rect rc{x, y, 1, 1};
  SDL_RenderReadPixels(r, &rc, SDL_PIXELFORMAT_ABGR8888, &px, 4);
  SDL_SetRenderTarget(r, old);
  // This format packs red in the lowest byte and alpha in the highest, whatever the machine's byte
  // order.
  return {(uint8_t)(px & 255), (uint8_t)((px >> 8) & 255), (uint8_t)((px >> 16) & 255), (uint8_t)(px >> 24)};
}

TEST(VideoFrames, TheFrameIsRenderedIntoTheTextureThatTheImageWidgetShows) {
  App::InitForTests(true, 0.1f);
  World::Clear();
  Assets::SetDataDir(GAME_TEST_DATA_DIR);
  auto clip = VideoClip::Parse(R"({"length": 2, "width": 160, "height": 90, "background": "000000",
      "shots": [{"image": "demo/video/hills.svg", "start": 1, "end": 2}]})");
  ASSERT_TRUE(clip);
  auto* image = GameObject::Create("videoImage")->AddComponent<ui::Image>();
  auto* player = GameObject::Create("video")->AddComponent<VideoPlayer>();
  player->targetImage = Ref<ui::Image>(image);
  player->SetClip(clip);
  App::Step(1);
  ASSERT_TRUE(player->isPrepared());
  ASSERT_NE(player->frameTexture(), nullptr);
  EXPECT_EQ(image->sprite, player->frameSprite());
  EXPECT_EQ(player->frameTexture()->width, 160);
  SDL_Color before = PixelOf(player->frameTexture(), 80, 10);
  EXPECT_EQ(before.r + before.g + before.b, 0);  // only the background before the shot
  player->setTime(1.5);
  // The seek alone does not redraw; the step renders the frame for 1.5, inside the shot, without
  // Play being called.
  App::Step(1);
  SDL_Color sky = PixelOf(player->frameTexture(), 80, 10);
  EXPECT_GT(sky.r, 200);  // the warm sky of the picture
  World::Clear();
}
}  // namespace
