// Developer and test scripts (test scenes and developer use only; the game's flow never calls them).
//
// Developer tools usually lean on the desktop's own file and message dialogs; we keep them inside
// the game instead: WindowController opens a plain in-game prompt on the current scene's screen root:
// a text field for a path with 确定 / 取消. The typed path is only returned to the developer's
// caller (never run or opened here); the open prompts accept only an existing file or folder.
//   EquipUnlocker:  Left/Right Shift + P makes the equipment row (id, type) available in every
//                   campaign for the rest of the run.
//   EngineTest:     holds the engine's time scale at `timescale` every frame.
//   TestCollider2D: when enabled, logs whether `area` overlaps collider b's rectangle moved by target.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace eng {
class BoxCollider2D;
}

namespace GameScripts::FileOperator {

class WindowController {
 public:
  // "打开项目", JSON files; the path of an existing file, or nothing when cancelled.
  static eng::Task<std::optional<std::string>> ShowLoadFileDialog(std::string defaultPath);
  // "打开项目", any existing file or folder under the data folder's "Resources".
  static eng::Task<std::optional<std::string>> ShowLoadDictionaryDialog(std::string defaultPath);
  // "保存项目": a path to write, or nothing.
  static eng::Task<std::optional<std::string>> SaveProject();
  // A message page with the two captions; 1 for the first button, 2 for the second.
  static eng::Task<int> ShowDialog(std::string content, std::string title, std::string yesContent,
                                   std::string noContent);
};

}  // namespace GameScripts::FileOperator

namespace GameScripts::Test {

class EquipUnlocker : public eng::Component {
 public:
  std::string id, type;
  // Sets the row's story line to "所有"; installed by the data layer.
  static inline std::function<bool(const std::string& id, const std::string& type)> unlock;
  void Update() override;
};

class EngineTest : public eng::Component {
 public:
  float timescale = 1;
  void Update() override;
};

class GmCommand : public eng::Component {};
class C_Test : public eng::Component {};
class TestBuff : public eng::Component {
 public:
  eng::Ref<eng::Component> role;
  std::string buff;
};

class TestCollider2D : public eng::Component {
 public:
  eng::Ref<eng::BoxCollider2D> a, b;
  eng::Rect area;
  eng::Vec2 target;
  void OnEnable() override;
  bool Overlaps() const;
};

}  // namespace GameScripts::Test
