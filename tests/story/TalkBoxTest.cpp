// The speech bubble: what a line shows (text, "${player}", an emoji tag), how long it holds, and
// which way it faces.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "story/TalkBox.h"

namespace {
using namespace GameScripts::Game;

class BubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    auto* actor = eng::GameObject::Create("actor");
    box = TalkBox::Create(actor, 3);
    box->gameObject()->SetActive(true);
  }
  void TearDown() override {
    eng::App::Step(300);  // lines still held end, so no line's task outlives the test
    eng::World::Clear();
  }
  bool BgShown() const { return box->bg->activeSelf(); }
  TalkBox* box = nullptr;
};

TEST_F(BubbleTest, ALineShowsAtOnceAndHoldsByItsLength) {
  auto t = box->Say("一二三四五六七八九十", false, true, true, 1);
  EXPECT_EQ(box->shownText(), "一二三四五六七八九十");
  EXPECT_TRUE(BgShown());
  eng::App::Step(58);  // 1.16 s of 1.2 s
  EXPECT_FALSE(t.IsDone());
  eng::App::Step(3);
  EXPECT_TRUE(t.IsDone());
  EXPECT_TRUE(t.Result());
}

TEST_F(BubbleTest, AnEmptyLineChangesNothing) {
  box->Say("先前的话", false, true, true, 1);
  auto t = box->Say("", false, false, true, 1);
  EXPECT_TRUE(t.IsDone());
  EXPECT_EQ(box->shownText(), "先前的话");
  EXPECT_TRUE(BgShown());
}

TEST_F(BubbleTest, AnEmojiTagShowsThePictureInsteadOfTheText) {
  box->Say("之前", false, true, true, 1);
  auto t = box->Say("[大笑]哈哈", false, true, true, 3);
  eng::App::Step(1);
  EXPECT_FALSE(BgShown());
  EXPECT_TRUE(box->emojiSizeFitter->spRen->gameObject()->activeSelf());
  EXPECT_EQ(box->shownText(), "之前") << "the line's text is not written";
  // The hold comes from the text shown before: 2 characters at ratio 3.
  eng::App::Step(50);
  EXPECT_FALSE(t.IsDone());
  eng::App::Step(10);
  EXPECT_TRUE(t.IsDone());
  // Brackets with nothing between are plain text.
  box->Say("[]空的", false, true, true, 1);
  EXPECT_EQ(box->shownText(), "[]空的");
  EXPECT_TRUE(BgShown());
  EXPECT_FALSE(box->emojiSizeFitter->spRen->gameObject()->activeSelf());
}

TEST_F(BubbleTest, FacingLeftMirrorsTheFrameButNotTheText) {
  box->FaceTo(FaceDirection::Left);
  EXPECT_LT(box->transform().localScale.x, 0);
  EXPECT_LT(box->richText->transform().localScale.x, 0) << "turned back inside the mirrored bubble";
  box->FaceTo(FaceDirection::Right);
  EXPECT_GT(box->transform().localScale.x, 0);
  EXPECT_GT(box->richText->transform().localScale.x, 0);
}

}  // namespace
