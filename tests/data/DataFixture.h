// Small on-disk data folders for the data tests: files are written under a fresh temporary folder,
// which becomes eng::Assets' data folder for the test and is removed afterwards.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "data/ConstData.h"
#include "data/config/ConfigManager.h"
#include "data/config/TableAsset.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace datatest {

class TempDataDir {
 public:
  explicit TempDataDir(const std::string& suffix = "") {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("data_test_" + std::to_string(rd()) + suffix);
    std::filesystem::create_directories(root_);
    previous_ = eng::Assets::DataDir();
    eng::Assets::SetDataDir(root_.string());
  }
  ~TempDataDir() {
    eng::Assets::SetDataDir(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    auto p = root_ / std::filesystem::u8path(rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void MakeDir(const std::string& rel) const { std::filesystem::create_directories(root_ / std::filesystem::u8path(rel)); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string previous_;
};

// Installs an asset loaded from `files` (names relative to 配置/) and resets the constants binding.
inline std::shared_ptr<GameScripts::GameData::TableAsset> InstallAsset(const TempDataDir& dir,
                                                                        const std::map<std::string, std::string>& files) {
  for (auto& [name, text] : files) dir.Write("配置/" + name, text);
  auto a = GameScripts::GameData::TableAsset::Load();
  GameScripts::GameData::TableAsset::SetInstance(a);
  GameScripts::GameData::ConstData::SetInstance(nullptr);
  GameScripts::GameData::ConfigManager::ResetForTests();
  return a;
}

}  // namespace datatest
