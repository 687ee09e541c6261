// The TapTap channel over the engine's platform login stand-in, with the data folder's settings:
// a confirmed sign-in, a cancelled one (80002), the sign-in restored at the next start, and a
// sign-out that forgets the user.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "engine/core/App.h"
#include "engine/platform/Login.h"
#include "foundation/channel/PlatformLoginSdk.h"
#include "foundation/channel/TapTap.h"

using namespace GameScripts::Channel;

namespace {

template <class T>
T Await(eng::Task<T> t) {
  for (int i = 0; i < 20 && !t.IsDone(); ++i) eng::App::Step();
  EXPECT_TRUE(t.IsDone());
  return t.Result();
}

bool gAnswer = true;
int gAsked = 0;
eng::Task<bool> Answer(const std::string&) {
  ++gAsked;
  co_await eng::NextFrame();
  co_return gAnswer;
}

class LoginChannelTest : public SaveDirTest {
 protected:
  void SetUp() override {
    SaveDirTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    previousData_ = eng::Assets::DataDir();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::PlatformLogin::Reset();
    eng::PlatformLogin::SetConfirmer(Answer);
    gAnswer = true;
    gAsked = 0;
    eng::Log::ClearHistory();
  }
  void TearDown() override {
    eng::PlatformLogin::Reset();
    eng::Assets::SetDataDir(previousData_);
    SaveDirTest::TearDown();
  }
  // A channel as the start-up makes it: the default service, initialised.
  std::unique_ptr<TapTap> Started() {
    auto ch = std::make_unique<TapTap>();
    EXPECT_NE(dynamic_cast<PlatformLoginSdk*>(ch->sdk()), nullptr);
    EXPECT_TRUE(Await(ch->Init()));
    return ch;
  }
  std::string previousData_;
};

TEST_F(LoginChannelTest, SignInRestoreAtTheNextStartAndSignOut) {
  auto ch = Started();
  EXPECT_FALSE(ch->Logged());
  ASSERT_TRUE(Await(ch->Login()));
  EXPECT_EQ(gAsked, 1);
  ASSERT_TRUE(ch->Logged());
  EXPECT_EQ(ch->userInfo()->name, "主公");
  EXPECT_FALSE(ch->userInfo()->openid.empty());
  EXPECT_TRUE(eng::Log::Contains("当前未登录"));
  EXPECT_TRUE(eng::Log::Contains("login success:主公"));
  // No setting value reaches the log.
  auto shipped = nlohmann::json::parse(*eng::Assets::ReadText(TapTap::kShippedConfig));
  for (const char* key : {"clientId", "clientToken"}) {
    std::string v = shipped[key];
    ASSERT_FALSE(v.empty());
    EXPECT_FALSE(eng::Log::Contains(v)) << key;
  }
  std::string openid = ch->userInfo()->openid;

  // The next start: the saved sign-in, without asking.
  eng::PlatformLogin::Reset();
  eng::PlatformLogin::SetConfirmer(Answer);
  auto next = Started();
  ASSERT_TRUE(next->Logged());
  EXPECT_EQ(next->userInfo()->openid, openid);
  EXPECT_TRUE(Await(next->Login()));
  EXPECT_TRUE(eng::Log::Contains("已登录"));
  EXPECT_EQ(gAsked, 1);

  // Signing out forgets the user, here and at the start after.
  EXPECT_TRUE(Await(next->Logout()));
  EXPECT_FALSE(next->Logged());
  eng::PlatformLogin::Reset();
  EXPECT_FALSE(Started()->Logged());
}

TEST_F(LoginChannelTest, ACancelledSignInCompletesWithFalseAndLogsTheCode) {
  gAnswer = false;
  auto ch = Started();
  EXPECT_FALSE(Await(ch->Login()));
  EXPECT_FALSE(ch->Logged());
  EXPECT_TRUE(eng::Log::Contains("encounter exception:80002"));
  EXPECT_TRUE(eng::Log::Contains("登录取消"));
  // The player may try again.
  gAnswer = true;
  EXPECT_TRUE(Await(ch->Login()));
  EXPECT_TRUE(ch->Logged());
}

TEST_F(LoginChannelTest, ASettingOverridesTheShippedValueAndAMissingOneFailsTheStart) {
  GameScripts::SaveMgr::Save("login.region", std::string("TW"));
  Started();
  EXPECT_TRUE(eng::Log::Contains("login: configured (region TW)"));
  // Without the shipped file and with no settings, the start fails with the configuration code.
  eng::Assets::SetDataDir(root_);
  TapTap ch;
  auto init = ch.Init();
  for (int i = 0; i < 5 && !init.IsDone(); ++i) eng::App::Step();
  ASSERT_TRUE(init.IsDone());
  try {
    init.Result();
    ADD_FAILURE() << "Init completed";
  } catch (const LoginError& e) {
    EXPECT_EQ(e.code, eng::kLoginBadConfig);
  }
}

}  // namespace
