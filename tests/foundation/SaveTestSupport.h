// A fresh user folder per test, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/save/SaveMgr.h"
#include "engine/platform/Settings.h"

// Gives every test its own mkdtemp folder as the user directory, set before SaveMgr's static state
// and clock are reset and Settings are reloaded. Teardown repeats those resets before it deletes
// the folder, and the error_code overload keeps a failed delete from throwing.
class SaveDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/save_test_XXXXXX";
    root_ = mkdtemp(tmpl);
    eng::Assets::SetUserDir(root_);
    eng::Log::SetQuiet(true);
    GameScripts::SaveMgr::ResetState();
    GameScripts::SaveMgr::SetClock(nullptr);
    eng::Settings::Reload();
  }
  void TearDown() override {
    eng::Settings::Reload();
    GameScripts::SaveMgr::SetClock(nullptr);
    GameScripts::SaveMgr::ResetState();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string root_;
};
