// SlaveAnimation: the short capture scene that plays by itself once it is created (the tutorial's
// introduction shows it on its capture page; the actor test scene shows it too). The leading
// character, dressed in the stored leading character's look, crouches and stands; an enemy in his
// own look and equipment falls forward with the knocked-down sign; the leading character runs up
// to him (2 s), takes the capture pose with the capture sign and fills the ring over a second of
// game time (drawn every 100 ms); once the ring is full both stand again, the enemy's bar turns
// green, the capture flash plays over him and both signs go.
//
// Steps as they are timed: signs off, 500 ms; run, enemy down, the 2 s walk while waiting 2000 ms;
// the capture; every 100 ms the ring until it reads 1.
#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "scenes/guide/GuideGameScene.h"

namespace GameScripts::Game::GameUnit {
class RoleController;
}

namespace GameScripts::Game::Plot {

class SlaveAnimation : public eng::Component {
 public:
  eng::Ref<GameUnit::RoleController> player, enemy;
  CampRoleData enemycampRoleData;
  eng::Vec3 _playerInitPos{0, 0, 0};
  // Where the capture flash draws (on a screen: the screen's layer, above its figures).
  std::string effectLayer = "Fg";
  // Standing on a screen: the figures are put on the screen canvas's layer as the scene starts.
  bool onCanvas = false;

  void Start() override;
  eng::Task<void> Play();
  // Whether the sequence has run to its end (tests, scripts).
  bool finished() const { return _finished; }

  // The leading character's look text as stored (his own look JSON or the file it names), else
  // the camp chapter's preset look.
  static std::string PlayerLookText();

 private:
  bool _finished = false;
};

// A capture scene under `parent`: the two units standing `pxPerUnit` apart per look unit on a small
// stage (a screen's widget or a world object), the enemy a bandit of the tutorial in a cloth hood.
// `onCanvas`: the stage is a screen's widget (see SlaveAnimation::onCanvas).
SlaveAnimation* BuildSlaveAnimation(eng::GameObject* parent, float pxPerUnit, bool onCanvas = false);

}  // namespace GameScripts::Game::Plot
