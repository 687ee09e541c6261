/*
 * Decides whether the game's data folder can be used, and builds the scene shown when it can't.
 * Problem returns the first fault it meets as text, or an empty string. RegisterErrorScene takes
 * such a text, keeps it for the scene builder and returns the scene's name for the caller to load.
 * Leaving that scene quits with status 1.
 */
#include "app/DataFolderCheck.h"

#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuild.h"

namespace fs = std::filesystem;

namespace DataFolderCheck {
namespace {
// Reads one byte as well, since a file can exist with a size and still refuse to open. When
// file_size fails it returns a huge value, not 0, so the final test of ec is what catches that
// case.
bool ReadableFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0 || ec) return false;
  std::ifstream in(p, std::ios::binary);
  char c = 0;
  return (bool)in.get(c);
}

class QuitOnEscape : public eng::Component {
 public:
  void Update() override {
    if (eng::Input::GetKeyUp(eng::Key::Escape)) eng::App::Quit(1);
  }
};
}  // namespace

std::string Problem(const std::string& dataDir) {
  std::error_code ec;
  fs::path dir = fs::absolute(dataDir, ec);
  std::string shown = dir.string();
  if (!fs::is_directory(dir, ec)) return "找不到游戏数据文件夹：\n" + shown;
  if (!ReadableFile(dir / "配置" / "ConstData.json") || !ReadableFile(dir / "配置" / "CharacterTable.json"))
    return "游戏数据文件夹里的配置表无法读取：\n" + (dir / "配置").string();
  if (!ReadableFile(dir / "ui" / "menu" / "title_bg.svg") || !ReadableFile(dir / "ui" / "button.svg"))
    return "游戏数据文件夹里的标题画面无法读取：\n" + (dir / "ui").string();
  return "";
}

std::string RegisterErrorScene(const std::string& message) {
  // Static, so the text outlives this call: the builder lambda captures nothing and reads it when
  // the scene is built. A second call replaces the text.
  static std::string text;
  text = message;
  eng::SceneManager::Register("DataFolderError", [] {
    using namespace eng::ui;
    auto* canvas = CreateCanvas("Canvas");
    auto* root = canvas->gameObject();
    auto* bg = CreateImage("bg", root, nullptr, {1920, 1080});
    bg->color = eng::Color::Rgb(40, 28, 22);
    RT(bg->gameObject())->Fill();
    auto* title = CreateText("title", root, "游戏无法启动", 56, Skin::Gold, eng::TextAlign::MiddleCenter, {1600, 90});
    Place(title, Anchor::Center, {0, 170});
    auto* body = CreateText("message", root, text, 36, Skin::TextLight, eng::TextAlign::MiddleCenter, {1600, 200});
    Place(body, Anchor::Center, {0, 20});
    auto* hint = CreateText("hint", root, "请重新安装游戏，或用 --data-dir 指定完整的数据文件夹。", 28, Skin::TextLight,
                            eng::TextAlign::MiddleCenter, {1600, 60});
    Place(hint, Anchor::Center, {0, -110});
    auto* quit = CreateButton("btnExit", root, "退出", {280, 84}, ButtonStyle::Secondary);
    Place(quit, Anchor::Center, {0, -230});
    quit->onClick.AddListener([] { eng::App::Quit(1); });
    root->AddComponent<QuitOnEscape>();
  });
  return "DataFolderError";
}

}  // namespace DataFolderCheck
