// Speech bubbles on a fixed clock: the hold of a rich-text line by its ratio, the typing of a plain
// bubble (a tick per character and one more, no hold), and which "[...]" tags are emoji names.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "story/TalkBox.h"

namespace {
using namespace GameScripts::Game;

class BubbleTimes : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.01f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    actor = eng::GameObject::Create("actor");
  }
  void TearDown() override {
    eng::App::Step(400);
    eng::World::Clear();
  }
  // Steps until the task is done; the frames it took (at most `limit`).
  template <class T>
  int FramesUntilDone(T& t, int limit) {
    int n = 0;
    while (!t.IsDone() && n < limit) {
      eng::App::Step(1);
      ++n;
    }
    return n;
  }
  eng::GameObject* actor = nullptr;
};

TEST_F(BubbleTimes, RichTextHoldsByRatioAndLength) {
  struct Case {
    const char* line;
    int ratio;
    int ms;
  } cases[] = {{"一二三四五六七八九十", 3, 1600}, {"一二三四五六七八九十", 1, 1200}, {"好", 4, 1080}};
  for (auto& c : cases) {
    auto* box = TalkBox::Create(actor, 3);
    box->gameObject()->SetActive(true);
    auto t = box->Say(c.line, false, true, true, c.ratio);
    int frames = FramesUntilDone(t, 400);
    EXPECT_NEAR(frames * 10, c.ms, 20) << c.line << " ratio " << c.ratio;
  }
}

TEST_F(BubbleTimes, APlainBubbleTypesACharacterEachThirtyMsAndEndsWithoutHold) {
  auto* box = TalkBox::CreatePlain(actor, 3);
  box->gameObject()->SetActive(true);
  ASSERT_FALSE(box->richText);
  ASSERT_TRUE(box->textMesh);
  auto t = box->Say("一二三四五六七八九十", false, true, true, 4);
  eng::App::Step(15);  // 0.15 s: about five characters
  EXPECT_FALSE(t.IsDone());
  size_t partial = eng::Utf8Length(box->shownText());
  EXPECT_GT(partial, 2u);
  EXPECT_LT(partial, 8u);
  int frames = 15 + FramesUntilDone(t, 200);
  EXPECT_NEAR(frames * 10, 330, 20) << "(10 + 1) ticks of 0.03 s";
  EXPECT_EQ(box->shownText(), "一二三四五六七八九十");
  // Without typing the line shows at once and ends at once.
  auto now = box->Say("马上", false, true, false, 4);
  EXPECT_TRUE(now.IsDone());
  EXPECT_EQ(box->shownText(), "马上");
}

TEST_F(BubbleTimes, OnlyABareFileNameIsAnEmoji) {
  for (auto* name : {"大笑", "2捂脸", "smile_01"}) EXPECT_TRUE(TalkBox::IsEmojiName(name)) << name;
  for (auto* name : {"", "..", "../../配置/ConstData", "a/b", "a\\b", "C:x"}) EXPECT_FALSE(TalkBox::IsEmojiName(name)) << name;
  auto* box = TalkBox::Create(actor, 3);
  box->gameObject()->SetActive(true);
  box->Say("[../secret]你好", false, true, true, 1);
  EXPECT_EQ(box->shownText(), "[../secret]你好") << "a path in brackets is plain text";
  EXPECT_TRUE(box->bg->activeSelf());
}

}  // namespace
