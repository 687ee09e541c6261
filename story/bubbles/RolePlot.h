// Story actors on story sets and in the camp.
//
// PlotRole: the actor's look (a layered rig or a skeletal figure). PlayAni: Idle/Walk/Run set the
// look's state (a skeletal figure stands upright again); Die falls backward or forward at even odds,
// DieFront forward (a skeletal figure freezes and tips over in 0.2 s); Attack swings (the release
// follows 400 ms later, bound to the actor's life). Other values do nothing.
// RolePlotComponent: a look, a bubble and a name; Talk says a line at ratio 1; MoveTo walks to a
// point at a speed and yields true on arrival.
// RoleCommand: applies a command list to named actors under `root`, one command after the other
// without waiting (a talk runs on while the next command starts); missing actors and unknown
// commands are passed over.
// NearyTalker: greets a unit that walks into its collider once per approach and hides the bubble
// as soon as the unit has left, even in the middle of the line.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "story/TalkBox.h"

namespace eng {
class Collider2D;
class TextMesh;
}  // namespace eng

namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace GameScripts::Game::Plot {

enum class PlotAni : int { Idle = 0, Walk = 1, Run = 2, Die = 3, Attack = 4, DieFront = 5 };
// A member name ("Idle"...) or its number; nothing for other text.
std::optional<PlotAni> ParsePlotAni(const std::string& arg);

class PlotRole : public eng::Component {
 public:
  Character::BaseCharacter* character = nullptr;
  void PlayAni(PlotAni ani);
  void FaceTo(FaceDirection face);
  void Equip(const std::string& id, const std::string& type);
  void FromJson(const std::string& path);
  bool Skeletal() const;
};

class RolePlotComponent : public eng::Component {
 public:
  eng::Ref<PlotRole> plotRole;
  eng::Ref<TalkBox> talkBox;
  eng::Ref<eng::TextMesh> textName;
  void PlayAni(PlotAni ani);
  void FaceTo(FaceDirection face);
  eng::Task<bool> Talk(std::string content, bool adapteWidth, bool showBg, bool hasAni);
  eng::Task<bool> MoveTo(PlotAni ani, eng::Vec3 target, float speed);

  // An actor wearing `look` (layered JSON, or a skeletal id when `skeletal`) under `parent`.
  static RolePlotComponent* Create(eng::GameObject* parent, const std::string& name, const std::string& look,
                                   bool skeletal);
};

struct RoleCommandData {
  enum class RoleCommandType : int { ChangeState = 0, Talk = 1, Equip = 2, ChangeJson = 3, ChangeName = 4 };
  struct Command {
    RoleCommandType type = RoleCommandType::ChangeState;
    std::string arg;
  };
  std::string roleName;
  std::vector<Command> commands;
};

struct RoleCommandConfig {
  std::string textChange;
  std::vector<RoleCommandData> commandDatas;
};

class RoleCommand : public eng::Component {
 public:
  eng::Ref<eng::GameObject> root;
  void Command(const RoleCommandConfig& config);
  static void ChangeState(RolePlotComponent& role, const std::string& arg);
  static void Talk(RolePlotComponent& role, const std::string& arg);
  static void Equip(RolePlotComponent& role, const std::string& arg);
  static void ChangeJson(RolePlotComponent& role, const std::string& arg);
  static void ChangeName(RolePlotComponent& role, const std::string& arg);
};

class NearyTalker : public eng::Component {
 public:
  eng::Ref<RolePlotComponent> rolePlot;
  std::vector<std::string> contents;
  eng::Ref<eng::Collider2D> co;
  bool _isShowing = false;
  // Counts the units in reach (the hit boxes overlapping `co`); tests put their own.
  std::function<int()> countInReach;
  void Update() override;
};

}  // namespace GameScripts::Game::Plot
