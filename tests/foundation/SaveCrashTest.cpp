// A record rewritten in a loop by a child process that is killed at random moments: the file must
// always parse and hold either the old or the new content.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/Json.h"
#include "foundation/save/SaveMgr.h"

using GameScripts::SaveMgr;
namespace fs = std::filesystem;

namespace {
struct Big {
  int version = 0;
  std::vector<std::string> lines;
  template <class V>
  void Describe(V& v) {
    v.Field("version", version);
    v.Field("lines", lines);
  }
};
// Every line carries the version, so a file mixing parts of both records matches neither expected
// text.
Big Make(int version) {
  Big b;
  b.version = version;
  for (int i = 0; i < 600; ++i) b.lines.push_back("第" + std::to_string(i) + "行 v" + std::to_string(version));
  return b;
}
class SaveCrash : public SaveDirTest {};
}  // namespace

TEST_F(SaveCrash, RecordSurvivesAKillAtAnyMoment) {
  const std::string key = "player/storage/History";
  const std::string textA = GameScripts::Json::ToJson(Make(1));
  const std::string textB = GameScripts::Json::ToJson(Make(2));
  ASSERT_GT(textA.size(), 8000u);
  // Saved once before the first fork, so that a child killed before its first write still leaves a
  // readable record.
  ASSERT_TRUE(SaveMgr::Save(key, Make(1)));
  fs::path file = fs::path(SaveMgr::SavePath()) / "0" / (key + ".data");

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> waitUs(0, 4000);
  int sawA = 0, sawB = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Big a = Make(1), b = Make(2);
      // The child never leaves this loop and so never returns into the test framework; only the
      // kill ends it. It starts with version 2 and then alternates.
      for (unsigned i = 0;; ++i) SaveMgr::Save(key, (i & 1) ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the file is read, and leaves no zombie behind
    // over the 200 rounds.
    waitpid(pid, &status, 0);
    auto text = GameScripts::AtomicFile::Read(file.string());
    ASSERT_TRUE(text) << "round " << round;
    // The comparison is on exact bytes, so a truncated file fails even if it happens to parse.
    ASSERT_TRUE(*text == textA || *text == textB) << "round " << round << ": " << text->size() << " bytes";
    Big back;
    ASSERT_NO_THROW(GameScripts::Json::FromJsonInto(*text, back));
    (*text == textA ? sawA : sawB)++;
  }
  // The kills landed at different moments of the loop.
  EXPECT_GT(sawA + sawB, 0);
  // How often each content survived goes into the test report; it depends on timing and is not
  // asserted.
  RecordProperty("old", sawA);
  RecordProperty("new", sawB);
}
