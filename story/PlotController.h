// The plot script player: acts a plot text out on a story set.
//
// Steps (`Plot`): one asynchronous operation that reports success. The player builds them from the
// text: a speaker's line is a RoleTalkPlot (the actor's bubble says it with ratio 3), a chronicle
// line a ShowMessageBoxPlot (a "History" page that closes itself after 1 s; the play goes on after
// 1000 ms of real time). DelayPlot, MoveCameraPlot and RoleMovePlot serve sets assembled by hand;
// StartPlot is such a ready-made opening (camera to the enemy, the enemy speaks, camera back).
//
// PlotController (on the story set): Init(content) casts the text's speakers in reading order, the
// n-th on rolePositions[n], hit-point bars hidden. PlayPlot(text) parses each line just before it
// plays; the speakers of a line start together and the next line waits for all of them. A step
// that yields false logs "执行失败" and ends the play normally. StartPlot = Init + PlayPlot.
//
// Texts outside the format's limits (a line without ">", an empty speaker, an uncast speaker, a
// missing table row or look, "武将n" beyond the roster, more actors than positions): one log line
// naming the line, then the play ends there: no later step starts, nothing crashes. Casting stops at
// such a line, so the lines before it still play.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "story/PlotActors.h"

namespace GameScripts::Game {
class GameCamera;
class TalkBox;
}  // namespace GameScripts::Game

namespace GameScripts::Game::Plot {

enum class PlotType : int { Delay = 0, CameraMove = 1, RoleTalk = 2, RoleMove = 3 };

class Plot {
 public:
  virtual ~Plot() = default;
  PlotType type = PlotType::Delay;
  virtual eng::Task<bool> Execute() = 0;
};
using PlotPtr = std::shared_ptr<Plot>;
using PlotGroup = std::vector<PlotPtr>;

class RoleTalkPlot : public Plot {
 public:
  eng::Ref<eng::GameObject> role;
  std::string content;
  RoleTalkPlot() { type = PlotType::RoleTalk; }
  eng::Task<bool> Execute() override;
};

class ShowMessageBoxPlot : public Plot {
 public:
  std::string content;
  eng::Task<bool> Execute() override;
};

class DelayPlot : public Plot {
 public:
  int millseconds = 0;
  eng::Task<bool> Execute() override;
};

class MoveCameraPlot : public Plot {
 public:
  eng::Ref<GameCamera> gameCamera;
  eng::Vec3 target{0, 0, 0};
  float speed = 1;
  float size = 0;  // not used
  MoveCameraPlot() { type = PlotType::CameraMove; }
  eng::Task<bool> Execute() override;
};

class RoleMovePlot : public Plot {
 public:
  eng::Ref<eng::GameObject> role;
  eng::Vec2 target{0, 0};
  RoleMovePlot() { type = PlotType::RoleMove; }
  eng::Task<bool> Execute() override;
};

// A ready-made opening for a set assembled by hand; nothing calls it by itself.
class StartPlot : public eng::Component {
 public:
  std::shared_ptr<MoveCameraPlot> locateToEnemy = std::make_shared<MoveCameraPlot>();
  std::shared_ptr<RoleTalkPlot> enemyTalk = std::make_shared<RoleTalkPlot>();
  std::shared_ptr<MoveCameraPlot> locateToSelf = std::make_shared<MoveCameraPlot>();
  std::vector<PlotPtr> GetPlots() const { return {locateToEnemy, enemyTalk, locateToSelf}; }
};

// How a speaker is cast (the looks, by the rules above); nothing (with `error`) when it cannot be.
std::optional<ActorLook> ResolveLook(const std::string& speaker, std::string* error);

class PlotController : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> rolePositions;
  std::map<std::string, eng::Ref<eng::GameObject>> _roles;

  // Casts the text's actors; false when casting stopped at a line outside the limits.
  bool Init(const std::string& content);
  eng::Task<void> PlayPlot(std::string text);
  eng::Task<void> PlayPlot(std::vector<std::optional<PlotGroup>> groups);
  eng::Task<void> StartPlot(std::string content);
  void EndPlot() {}

  // The actor cast for a speaker, or null.
  eng::GameObject* Actor(const std::string& speaker) const;

 private:
  // The line (1-based) where casting stopped, already reported; 0 when casting went through.
  int _castErrorLine = 0;
  std::string _castErrorText;
};

}  // namespace GameScripts::Game::Plot
