/*
 * Exercises the object helpers: colour and layout sums, child lookup and removal, cached sprites,
 * file loading, tweens, button waits and animation speed steps. The fixture empties the world and
 * sets 0.1 s per step, so helpers that take time are started, advanced with App::Step and then
 * asked for IsDone and Result. The sprite finder is set on the class rather than on an object, so
 * TearDown takes it away again. The picture test needs a renderer and does its own set-up outside
 * the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/save/PathMgr.h"
#include "foundation/tools/ObjectTools.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/fx/Png.h"
#include "engine/fx/RenderTexture.h"
#include "engine/physics/Collider2D.h"

using namespace eng;
using GameScripts::Tools::ObjectTools;

namespace {
class ObjectToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false, 0.1f);
    World::Clear();
    ClearWaits();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    // The finder set by a test captures that test's locals by reference, so it must not outlive
    // the test.
    ObjectTools::SetGameSpriteFinder(nullptr);
    ClearWaits();
    World::Clear();
  }
};

// DoMaterialProperty takes this plain type through a shared pointer, so the tween can be checked
// with a map of colours and no renderer.
struct FakeMaterial {
  std::map<std::string, Color> colors;
  Color GetColor(const std::string& n) { return colors[n]; }
  void SetColor(const std::string& n, Color c) { colors[n] = c; }
};
}  // namespace

TEST_F(ObjectToolsTest, HexToColorAndBack) {
  // Both prefixes are optional and may stand together. Eight digits carry alpha, 0x80 giving 128 /
  // 255, and six give alpha 1.
  struct Case {
    const char* text;
    Color c;
  } cases[] = {
      {"#FF000080", {1, 0, 0, 128 / 255.f}},
      {"0x00FF00", {0, 1, 0, 1}},
      {"0000ff", {0, 0, 1, 1}},
      {"#0x3366CCFF", {0x33 / 255.f, 0x66 / 255.f, 0xCC / 255.f, 1}},
      {"#3366CC8", {0x33 / 255.f, 0x66 / 255.f, 0xCC / 255.f, 1}},  // 7 digits: no alpha
  };
  for (auto& c : cases) EXPECT_EQ(ObjectTools::HexToColor(c.text), c.c) << c.text;
  EXPECT_EQ(ObjectTools::ColorToHex({0, 0, 1, 1}), "#0000FF");
  // Alpha is dropped and channels are rounded: 0.5 * 255 = 127.5 becomes 128, which is 80 in hex.
  EXPECT_EQ(ObjectTools::ColorToHex({1, 0.5f, 0, 0.2f}), "#FF8000");
  EXPECT_EQ(ObjectTools::ColorToHex(ObjectTools::HexToColor("#12ab9F")), "#12AB9F");
}

TEST_F(ObjectToolsTest, LayoutOffsetsAndDepthBands) {
  // Offsets are centred on 0: item i of n sits at (i - (n - 1) / 2) * spacing, so 3 items 2 apart
  // start at -2 and 4 items 1 apart at -1.5.
  EXPECT_EQ(ObjectTools::HorLayoutAlign(3, 2), (std::vector<float>{-2, 0, 2}));
  EXPECT_EQ(ObjectTools::HorLayoutAlign(2, 2), (std::vector<float>{-1, 1}));
  EXPECT_EQ(ObjectTools::HorLayoutAlign(4, 1), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
  // a's band [a.y - 1, a.y + 1]; b's [b.y - 0.5, b.y + 0.5]
  EXPECT_FALSE(ObjectTools::CheckDepth({0, 0, 0}, {0, -1.5f, 0}, 1, 1, {0.5f, 0.5f}));  // touching
  // b now spans [-1.9, -0.9], and its top lies above a's bottom at -1, so the bands overlap by
  // 0.1.
  EXPECT_TRUE(ObjectTools::CheckDepth({0, 0, 0}, {0, -1.4f, 0}, 1, 1, {0.5f, 0.5f}));
  EXPECT_FALSE(ObjectTools::CheckDepth({0, 0, 0}, {0, 1.5f, 0}, 1, 1, {0.5f, 0.5f}));
  // Equal points have no direction; the result is zero rather than a division by a zero length.
  EXPECT_EQ(ObjectTools::Normalize(Vec2{1, 1}, Vec2{1, 1}), (Vec2{0, 0}));
  EXPECT_EQ(ObjectTools::Rect({1, 2, 0}, {0.5f, 0}, {2, 4}, {1, 1}), (eng::Rect{1.5f, 1, 2, 4}));
}

TEST_F(ObjectToolsTest, RemoveAllChildrenKeepsInactiveOnesUnlessAsked) {
  GameObject* root = GameObject::Create("root");
  GameObject* on = GameObject::Create("on", root);
  GameObject* off = GameObject::Create("off", root);
  off->SetActive(false);
  // The refs turn false once their objects are gone, which a raw pointer could not tell. No
  // FlushDestroys follows, so the removal must take effect at once.
  Ref<GameObject> ron = on->ref(), roff = off->ref();
  ObjectTools::RemoveAllChildren(root->transform(), false);
  EXPECT_FALSE(ron);
  EXPECT_TRUE(roff);
  EXPECT_EQ(root->transform().childCount(), 1);
  ObjectTools::RemoveAllChildren(root->transform(), true);
  EXPECT_FALSE(roff);
}

TEST_F(ObjectToolsTest, FindDeepChildSearchesEveryLevel) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", root);
  GameObject::Create("x", a);
  GameObject* deep = GameObject::Create("target", GameObject::Create("y", b));
  EXPECT_EQ(ObjectTools::FindDeepChild(root->transform(), "target"), &deep->transform());
  // A name with slashes is a path followed from the root, while a bare name is searched at any
  // depth.
  EXPECT_EQ(ObjectTools::FindDeepChild(root->transform(), "b/y/target"), &deep->transform());
  EXPECT_EQ(ObjectTools::FindDeepChild(root->transform(), "none"), nullptr);
  ObjectTools::SwapSiblingIndex(a->transform(), b->transform());
  EXPECT_EQ(ObjectTools::Children(root->transform()), (std::vector<Transform*>{&b->transform(), &a->transform()}));
}

TEST_F(ObjectToolsTest, LoadNewSpriteCachesByPathAndNeverReadsTheFile) {
  auto tex = std::make_shared<Texture>();
  tex->width = 64;
  tex->height = 32;
  // The sprite covers only part of its texture, so the rect check below can tell that
  // LoadNewSprite makes its own sprite over all 64 by 32 pixels.
  auto icon = Sprite::Create(tex, {8, 8, 16, 16}, {0.5f, 0.5f}, 100, "icon");
  int lookups = 0;
  // The finder gets the bare file name, without folders or extension.
  ObjectTools::SetGameSpriteFinder([&](std::string_view name) -> std::shared_ptr<Sprite> {
    ++lookups;
    return name == "icon" ? icon : nullptr;
  });
  auto s1 = ObjectTools::LoadNewSprite("a/b/icon.png", ObjectTools::half, 100).Result();
  auto s2 = ObjectTools::LoadNewSprite("a/b/icon.png", ObjectTools::half, 100).Result();
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(s1->rect, (eng::Rect{0, 0, 64, 32}));  // the whole texture
  EXPECT_EQ(ObjectTools::LoadNewSprite("a/b/none.png", ObjectTools::half, 100).Result(), nullptr);
  EXPECT_EQ(ObjectTools::LoadNewSprite("a/b/none.png", ObjectTools::half, 100).Result(), nullptr);
  // One lookup for the icon and one for each of the two misses make 3, so a picture that turns up
  // later can still be found.
  EXPECT_EQ(lookups, 3);  // misses are not cached
  // Emoji pictures go through the same cache with pivot (0, 0).
  auto emoji = GameScripts::PathMgr::LoadEmoji("icon").Result();
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji->pivot, (Vec2{0, 0}));
}

TEST_F(ObjectToolsTest, PathsJoinUnderTheDataFolder) {
  std::string p = GameScripts::PathMgr::GetDataPath(GameScripts::PathMgr::mainAudioConfigPath, "hit.wav");
  EXPECT_EQ(p, (std::filesystem::path(GameScripts::PathMgr::dataPath()) / "音乐/音效" / "hit.wav").string());
}

TEST_F(ObjectToolsTest, LoadTextAndJsonGiveNothingForMissingFiles) {
  EXPECT_FALSE(ObjectTools::LoadText("/nonexistent/file.txt"));
  EXPECT_FALSE(ObjectTools::LoadJson<std::vector<int>>("/nonexistent/file.json"));
  std::string path = std::filesystem::temp_directory_path() / "object_tools_test.json";
  std::ofstream(path) << "[1,2,3]";
  EXPECT_EQ(ObjectTools::LoadJson<std::vector<int>>(path), (std::vector<int>{1, 2, 3}));
  std::filesystem::remove(path);
}

TEST_F(ObjectToolsTest, DoMaterialPropertyBlendsOverGameTime) {
  auto mat = std::make_shared<FakeMaterial>();
  mat->colors["_Color"] = {0, 0, 0, 1};
  GameObject* target = GameObject::Create("unit");
  auto t = ObjectTools::DoMaterialProperty(mat, target, "_Color", Color{1, 1, 1, 1}, 0.4f);
  App::Step(2);  // 0.2 s
  EXPECT_FALSE(t.IsDone());
  EXPECT_NEAR(mat->colors["_Color"].r, 0.5f, 0.01f);
  // Now 0.5 s in all, past the 0.4 s end, so the colour must stop at the exact end value.
  App::Step(3);
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
  EXPECT_EQ(mat->colors["_Color"], (Color{1, 1, 1, 1}));
  // Destroying the target stops the tween; the task stays open.
  GameObject* other = GameObject::Create("other");
  auto t2 = ObjectTools::DoMaterialProperty(mat, other, "_Color", Color{0, 0, 0, 1}, 1);
  App::Step(1);
  GameObject::DestroyImmediate(other);
  App::Step(20);
  EXPECT_FALSE(t2.IsDone());
  // A tween still running would have brought red to 0 within these 20 steps, 2 s for a 1 s blend.
  EXPECT_GT(mat->colors["_Color"].r, 0.5f);
}

TEST_F(ObjectToolsTest, AwaitButtonClickCompletesOnceAndRemovesItsListener) {
  auto* btn = GameObject::Create("btnSure")->AddComponent<ui::Button>();
  auto t = ObjectTools::AwaitButtonClick(btn);
  EXPECT_FALSE(t.IsDone());
  // The call itself adds the listener and the click takes it off, so repeated waits on one button
  // don't pile up.
  EXPECT_EQ(btn->onClick.Count(), 1);
  btn->onClick.Invoke();
  ASSERT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
  EXPECT_EQ(btn->onClick.Count(), 0);
}

TEST_F(ObjectToolsTest, LoadAudioReportsTheClipByFileName) {
  // A tiny silent WAV.
  std::string dir = std::filesystem::temp_directory_path() / "object_tools_audio";
  std::filesystem::create_directories(dir);
  std::string wav = dir + "/击中.wav";
  {
    // The inner block closes the stream, and so flushes the file, before LoadAudio opens it.
    std::ofstream f(wav, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The header describes 16-bit mono PCM at 8000 samples a second, hence 16000 bytes a second.
    // The 100 samples take 200 bytes, and the RIFF size adds 36 for the header fields after it.
    f.write("RIFF", 4); u32(36 + 200); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(1); u32(8000); u32(16000);
    u16(2); u16(16); f.write("data", 4); u32(200);
    for (int i = 0; i < 100; ++i) u16(0);
  }
  std::string got;
  auto t = ObjectTools::LoadAudio("file://" + wav, [&](const std::string& n, std::shared_ptr<AudioClip> c) {
    got = n;
    EXPECT_TRUE(c);
  });
  EXPECT_FALSE(t.IsDone());  // one frame later
  App::Step(2);
  ASSERT_TRUE(t.IsDone());
  EXPECT_EQ(got, "击中");
  bool called = false;
  // Both tasks below finish without the callback, so code that waits on the task must not take its
  // end as proof of a clip.
  auto rel = ObjectTools::LoadAudio("音乐/音效/击中.wav", [&](auto&, auto) { called = true; });
  auto missing = ObjectTools::LoadAudio(dir + "/none.wav", [&](auto&, auto) { called = true; });
  App::Step(2);
  EXPECT_TRUE(rel.IsDone());
  EXPECT_TRUE(missing.IsDone());
  EXPECT_FALSE(called);
  std::filesystem::remove_all(dir);
}

TEST(ObjectToolsPicture, SaveTextureWritesAPngAndCachesItsSprite) {
  App::InitForTests(true);
  World::Clear();
  auto rt = RenderTexture::Create(8, 4);
  if (!rt) GTEST_SKIP() << "no renderer";
  // Nothing is drawn, so the picture is the plain red clear colour that is looked for in the file.
  rt->Render([](RenderContext&) {}, {0, 0}, 100, Color{1, 0, 0, 1});
  std::string path = (std::filesystem::temp_directory_path() / "object_tools_head.png").string();
  auto sprite = ObjectTools::SaveTexture(rt.get(), path, 8, 4, ObjectTools::half);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "object_tools_head.png");
  PixelImage back;
  ASSERT_TRUE(Png::Load(path, back));
  EXPECT_EQ(back.width, 8);
  EXPECT_EQ(back.At(3, 2), (Color{1, 0, 0, 1}));
  // SaveTexture files its sprite under the full path, so the loader hands back the same object.
  EXPECT_EQ(ObjectTools::LoadNewSprite(path, ObjectTools::half, 100).Result(), sprite);
  auto tex = ObjectTools::toTexture2D(rt.get(), 16, 16);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 16);
  std::filesystem::remove(path);
  World::Clear();
}

TEST_F(ObjectToolsTest, RectOfABoxColliderIgnoresScale) {
  GameObject* g = GameObject::Create("body");
  g->transform().localPosition = {1, 2, 0};
  g->transform().localScale = {3, 3, 1};
  auto* box = g->AddComponent<BoxCollider2D>();
  box->offset = {0.5f, 0};
  box->size = {2, 4};
  // The size stays 2 by 4 despite the scale of 3, as in the overload that takes plain vectors.
  EXPECT_EQ(ObjectTools::Rect(*box, {1, 1}), (eng::Rect{1.5f, 1, 2, 4}));
}

TEST_F(ObjectToolsTest, AnimationSpeedStepsFollowTheRecorderPlayback) {
  auto* animator = GameObject::Create("unit")->AddComponent<Animator>();
  animator->StartRecording();
  App::Step(10);  // one second of animator time at speed 1
  animator->StopRecording();
  ASSERT_NEAR(animator->recorderStopTime(), 1.f, 1e-4f);
  animator->StartPlayback();
  // Each pair is a playback time and the speed to set once playback has gone beyond it.
  ObjectTools::AddAnimationSpeedData(animator, {{0, 0.5f}, {0.3f, 2}, {5, 3}});
  EXPECT_EQ(animator->speed, 0.5f);  // the first step at once
  App::Step(6);                      // playback 0.3 at half speed: not beyond 0.3 yet
  EXPECT_EQ(animator->speed, 0.5f);
  // Playback moves 0.05 per step at half speed, so the first of these steps reaches 0.35 and
  // passes 0.3.
  App::Step(2);
  EXPECT_EQ(animator->speed, 2.f);
  App::Step(30);  // the recording stops at 1 s, before the last step's 5 s: that step never comes
  EXPECT_EQ(animator->speed, 2.f);
  // The watch is bound to the animator: destroying it mid-watch is safe.
  ObjectTools::AddAnimationSpeedData(animator, {{0, 1}, {0.9f, 4}});
  GameObject::DestroyImmediate(animator->gameObject());
  App::Step(5);
}
