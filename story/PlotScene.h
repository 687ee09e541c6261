// PlotScene: the story scene. It acts one row of the plot table out on the story set of the row's
// camp ("Plots/" + camp), asks the player to choose between the row's two options, and plays the
// success or the failure text on the same cast. The way in is the developer key Left Shift + T
// (plot "5").
//
// Sequence (OnInited(plotId)): the row; the set; StartPlot(content); the choice panel; on success
// the page "恭喜您！" with the reward summary (closing itself after 1.5 s) and, once that page has
// closed, the success text (not awaited); on failure the failure text (awaited). No scene change
// follows: the actors stay on the set.
#pragma once
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "foundation/scene/SceneBase.h"

namespace GameScripts::Game::Plot {
class PlotChoice;
class PlotController;
}  // namespace GameScripts::Game::Plot

namespace GameScripts::Scene {

// The record the story scene once took; kept for its shape, nothing uses it.
struct PlotSceneArg {
  std::vector<std::string> roles;
  std::string plotTemplate;
  std::string plot;
  PlotSceneArg(std::vector<std::string> r, std::string t, std::string p)
      : roles(std::move(r)), plotTemplate(std::move(t)), plot(std::move(p)) {}
};

class PlotScene : public SceneBase {
 public:
  eng::Ref<Game::Plot::PlotChoice> plotChoice;
  eng::Ref<Game::Plot::PlotController> controller;  // the set's player, once loaded

  void OnInited(const std::any& arg) override;
  eng::Task<void> Sequence(std::string plotId);
};

// Registers "PlotScene" and the story sets.
void RegisterPlotScene();

}  // namespace GameScripts::Scene
