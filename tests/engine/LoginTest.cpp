/*
 * Exercises sign-in, image loading and address redaction against the engine's own code, stepping
 * frames by hand. Login, settings, assets and the log are shared static state, so the fixture aims
 * them at an empty temporary folder and sets login up afresh before each of its tests. Await
 * carries task-returning calls through the frames they need, and ErrorCode turns a thrown
 * LoginError into a number to compare. A restart is played by Reset, SetConfigProvider and Init,
 * in that order, with the record file left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/async/Task.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/ImageRequest.h"
#include "engine/platform/Login.h"
#include "engine/platform/Redact.h"
#include "engine/platform/Settings.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Test values only: made up, not a real client.
LoginConfig TestConfig() {
  return {"abcdefghij01234567", "ABCDEFGHIJabcdefghij0123456789KLMNOPQRST", "https://route.example.invalid", "CN"};
}

// Read after the frame's wait in Answer, so the value at that moment counts, not the one when the
// prompt came up.
bool gAnswer = true;
// One entry per question put to the player. It outlives a test, so SetUp empties it.
std::vector<std::string> gPrompts;
// The prompt is stored before the first suspension, because the reference may no longer be valid
// after it.
Task<bool> Answer(const std::string& prompt) {
  gPrompts.push_back(prompt);
  co_await NextFrame();  // the player takes a moment
  co_return gAnswer;
}

// Gives the task at most ten frames, so one that hangs fails the expectation instead of blocking
// the run. An exception from Result() passes through to the caller, which is what ErrorCode needs.
template <class T>
T Await(Task<T> t) {
  for (int i = 0; i < 10 && !t.IsDone(); ++i) App::Step();
  EXPECT_TRUE(t.IsDone());
  return t.Result();
}
// There is no value to return, but Result() is still called so that a fault can surface.
void Await(Task<void> t) {
  for (int i = 0; i < 10 && !t.IsDone(); ++i) App::Step();
  t.Result();
}
// Returns 0 when f throws nothing. Exceptions of other types are not caught here and fail the
// test.
int ErrorCode(std::function<void()> f) {
  try {
    f();
  } catch (const LoginError& e) {
    return e.code;
  }
  return 0;
}

class LoginFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    App::InitForTests(false);
    // The process id keeps test runs going on side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("login_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The folder has to be set before the reload, or settings would come from the previous one.
    // Likewise the provider and confirmer go in after Reset and before Init, which checks the
    // configuration.
    Assets::SetUserDir(dir.string());
    Settings::Reload();
    PlatformLogin::Reset();
    PlatformLogin::SetConfigProvider(TestConfig);
    PlatformLogin::SetConfirmer(Answer);
    gAnswer = true;
    gPrompts.clear();
    PlatformLogin::Init();
  }
  void TearDown() override {
    PlatformLogin::Reset();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(LoginFlow, SignInAfterConfirmingThenRestoreOnTheNextStartAndSignOutClears) {
  EXPECT_FALSE(Await(PlatformLogin::GetCurrentUser()).has_value());
  // With nobody signed in, GetCurrentUser answers with an empty value while FetchProfile faults.
  EXPECT_EQ(ErrorCode([] { Await(PlatformLogin::FetchProfile()); }), kLoginNotSignedIn);
  LoginProfile p = Await(PlatformLogin::Login());
  EXPECT_EQ(gPrompts.size(), 1u);
  EXPECT_EQ(p.name, "主公");
  EXPECT_EQ(p.openid.size(), 32u);
  EXPECT_FALSE(p.unionid.empty());
  EXPECT_EQ(Await(PlatformLogin::FetchProfile()), p);
  EXPECT_TRUE(fs::exists(PlatformLogin::RecordPath()));
  EXPECT_NE(p.ToJson().find(p.openid), std::string::npos);
  // Signing in again while signed in asks nothing.
  EXPECT_EQ(Await(PlatformLogin::Login()), p);
  EXPECT_EQ(gPrompts.size(), 1u);

  // Next start: the record brings the user back.
  PlatformLogin::Reset();
  // Reset leaves the record file alone, so signing out and shutting down stay different things.
  PlatformLogin::SetConfigProvider(TestConfig);
  PlatformLogin::Init();
  auto restored = Await(PlatformLogin::GetCurrentUser());
  // Has to be an ASSERT: the next line dereferences the optional.
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, p);

  Await(PlatformLogin::Logout());
  EXPECT_FALSE(Await(PlatformLogin::GetCurrentUser()).has_value());
  EXPECT_EQ(ErrorCode([] { Await(PlatformLogin::FetchProfile()); }), kLoginNotSignedIn);
  // If the file stayed, the next start would bring the signed-out user back.
  EXPECT_FALSE(fs::exists(PlatformLogin::RecordPath()));
}

TEST_F(LoginFlow, CancellingFaultsWith80002AndSignsNobodyIn) {
  gAnswer = false;
  EXPECT_EQ(ErrorCode([] { Await(PlatformLogin::Login()); }), kLoginCancelled);
  // Pins the number itself, so renumbering the constant fails here.
  EXPECT_EQ(kLoginCancelled, 80002);
  EXPECT_FALSE(Await(PlatformLogin::GetCurrentUser()).has_value());
  EXPECT_FALSE(fs::exists(PlatformLogin::RecordPath()));
}

TEST_F(LoginFlow, SettingsFeedTheConfigurationAndNoValueReachesTheLog) {
  PlatformLogin::Reset();
  // Without a provider the configuration is taken from the settings written below.
  PlatformLogin::SetConfigProvider(nullptr);
  EXPECT_EQ(ErrorCode([] { Await(PlatformLogin::GetCurrentUser()); }), kLoginNotInitialised);
  LoginConfig c = TestConfig();
  Settings::SetString("login.clientId", c.clientId);
  Settings::SetString("login.server", c.serverUrl);
  Settings::SetString("login.region", c.region);
  // Init throws directly rather than through a task, so no Await is needed.
  EXPECT_EQ(ErrorCode([] { PlatformLogin::Init(); }), kLoginBadConfig);  // the token is missing
  EXPECT_TRUE(Log::Contains("client token setting is missing"));
  Settings::SetString("login.clientToken", c.clientToken);
  PlatformLogin::Init();
  EXPECT_TRUE(PlatformLogin::initialised());
  EXPECT_EQ(PlatformLogin::ReadConfig().clientToken, c.clientToken);
  for (auto& e : Log::Recent()) {
    EXPECT_EQ(e.text.find(c.clientId), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(c.clientToken), std::string::npos) << e.text;
  }
  // A damaged record is no user (and no crash); signing in writes a sound one.
  fs::create_directories(fs::path(PlatformLogin::RecordPath()).parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before Init
  // runs.
  std::ofstream(PlatformLogin::RecordPath()) << "{ not json";
  PlatformLogin::Reset();
  PlatformLogin::SetConfigProvider(TestConfig);
  PlatformLogin::Init();
  EXPECT_FALSE(Await(PlatformLogin::GetCurrentUser()).has_value());
  EXPECT_FALSE(Await(PlatformLogin::Login()).openid.empty());
}

TEST(ImageRequests, DataFilesAndFilePathsLoadNetworkAddressesFailClearly) {
  App::InitForTests(true);
  Assets::SetDataDir(GAME_TEST_DATA_DIR);
  std::string abs = Assets::Path("sandbox/tile.svg");
  // For a failing case, why is a piece of the expected error text; for a good one it is not looked
  // at.
  struct Case {
    std::string url;
    bool ok;
    const char* why;
  };
  const Case cases[] = {
      {"sandbox/tile.svg", true, ""},
      {"file:" + abs, true, ""},
      {"file://" + abs, true, ""},
      {abs, true, ""},
      {"https://img.example.invalid/a.png", false, "没有网络"},
      {"HTTP://img.example.invalid/a.png", false, "没有网络"},
      {"sandbox/none.png", false, "找不到图片"},
      {"../etc/passwd", false, "不在数据目录内"},
      {"", false, "为空"},
  };
  for (auto& c : cases) {
    std::string err;
    auto t = ImageRequest::LoadNow(c.url, &err);
    EXPECT_EQ(t != nullptr, c.ok) << c.url << " " << err;
    if (!c.ok) {
      EXPECT_NE(err.find(c.why), std::string::npos) << c.url << " " << err;
    }
  }
  auto task = ImageRequest::Load("https://img.example.invalid/avatar.png");
  EXPECT_FALSE(task.IsDone());  // completes on the next frame, like a download
  App::Step();
  ASSERT_TRUE(task.IsFaulted());
  auto ok = ImageRequest::Load("sandbox/tile.svg");
  App::Step();
  ASSERT_TRUE(ok.IsDone());
  EXPECT_GT(ok.Result()->width, 0);
}

}  // namespace

TEST_F(LoginFlow, DamagedRecordsAndAddressesKeepTheirSecretsOutOfTheLog) {
  // Damaged files whose parse error would quote the text around the fault.
  const std::string openid = "oSECRETOPENID1234567890", token = "TOKENSECRET0123456789abcdefTOKENSECRET0";
  // The first record has a stray character after the string, the second an unquoted openid, and
  // the third is valid JSON whose name is a number.
  struct Case {
    std::string text;
  } records[] = {
      {R"({"name": "主公", "openid": ")" + openid + R"(" x})"},
      {R"({"name": "主公", "openid": )" + openid + "}"},
      {R"({"name": 3, "openid": ")" + openid + R"("})"},
  };
  fs::create_directories(fs::path(PlatformLogin::RecordPath()).parent_path());
  for (auto& c : records) {
    // Cleared for each record, so that a message from the one before cannot satisfy the check
    // below.
    Log::ClearHistory();
    std::ofstream(PlatformLogin::RecordPath(), std::ios::trunc) << c.text;
    PlatformLogin::Reset();
    PlatformLogin::SetConfigProvider(TestConfig);
    PlatformLogin::Init();
    EXPECT_FALSE(Await(PlatformLogin::GetCurrentUser()).has_value());
    EXPECT_TRUE(Log::Contains("the sign-in record cannot be read")) << c.text;
    for (auto& e : Log::Recent()) EXPECT_EQ(e.text.find(openid), std::string::npos) << e.text;
  }
  Log::ClearHistory();
  std::ofstream(Settings::FilePath(), std::ios::trunc) << R"({"login.clientToken": ")" + token + R"(" oops})";
  Settings::Reload();
  // Reading a key makes sure the file has been parsed before the log is examined.
  Settings::GetString("login.clientToken");
  EXPECT_TRUE(Log::Contains("settings file unreadable"));
  for (auto& e : Log::Recent()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
  // Query, fragment and user:password are cut, while scheme, host and path stay readable.
  struct Address {
    const char* url;
    const char* shown;
  } addresses[] = {
      {"https://cdn.example.com/a/b.png?token=abc&sig=1", "https://cdn.example.com/a/b.png"},
      {"https://user:pw@cdn.example.com/a.png#frag", "https://cdn.example.com/a.png"},
      {"file:///tmp/a.png", "file:///tmp/a.png"},
  };
  for (auto& a : addresses) EXPECT_EQ(RedactAddress(a.url), a.shown);
}
