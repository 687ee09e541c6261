// GameOverUI: the result screen closing a level battle or an adventure run.
//
// Opened by the battle controller with [GamingDataManager* statistics, bool succ] (an optional
// third element, a std::function<void()>, becomes the static restart action). On entry it shows the
// victory or defeat banner, plays the game-over music once, books the prisoners as recruits (after
// a victory only) and the saved soldiers back into their squads, then reveals its lines one by one,
// 250 ms apart with the score sound, and shows the back button last. Without statistics as the
// first element the screen stays empty.
//
// The back button unloads the screen and routes on (BattleEndRoute.h). The restart button runs the
// restart action; it is hidden while none is set.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace GameScripts::Game {
class GamingDataManager;
}

namespace GameScripts::UI {

class AlterImage;
class AlterText;

class GameOverUI : public UIScreen {
 public:
  static constexpr const char* kName = "GameOverUI";
  static constexpr int kLineGapMs = 250;

  eng::Ref<AlterImage> alterSucc;
  eng::Ref<AlterText> alterTitle;  // the banner's words, switched with the banner
  eng::Ref<eng::ui::Button> btnBack;
  eng::Ref<eng::ui::Button> btnRestart;
  eng::Ref<eng::ui::Text> textTime;
  eng::Ref<eng::ui::Text> textGold;
  eng::Ref<eng::ui::Text> beatEnemyCount;
  eng::Ref<eng::ui::Text> surviveArmy;
  eng::Ref<eng::ui::Text> deadGeneral;
  eng::Ref<eng::ui::Text> slaveCount;
  eng::Ref<eng::ui::Text> getEquip;
  static std::function<void()> onRestart;
  bool _succ = false;

  // One revealed line: the field it goes to and its text.
  struct Line {
    std::string field;
    std::string text;
  };
  // The lines of a battle in reveal order; `talentRatio` is the "现代医术" bonus in percent (0 none).
  // No survival line when no soldier was dropped.
  static std::vector<Line> Lines(const Game::GamingDataManager& stats, int talentRatio);
  // The "现代医术" bonus of the player's talents (0 when not owned).
  static int MedicineTalentRatio();

  // Sound effects go here (tests record them); unset: the root object's sound manager.
  static std::function<void(const std::string& name)> playAudio;

  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  eng::Task<void> Setup(eng::ui::Text* text, std::string content);
  void OnClickRestart();
  void OnClickBack();
  // True while the lines are being revealed (tests).
  bool revealing() const { return _revealing; }
  // Number of times the back button routed (tests: once per entry).
  int routedCount() const { return _routed; }

 private:
  eng::Task<void> Reveal(std::vector<Line> lines);
  eng::Task<void> Route();
  eng::ui::Text* Field(const std::string& name) const;
  bool _revealing = false;
  bool _routing = false;
  int _routed = 0;
  long _entry = 0;
};

// The end screens and their pages draw over everything the battle draws (unit labels, buff icons):
// entering one lifts the scene's screen canvas to at least this order.
inline constexpr int kEndScreensSortingOrder = 31000;
void RaiseScreensOverBattle();

// Registers the screens "GameOverUI" and "GameFinishedUI".
void RegisterEndScreens();

}  // namespace GameScripts::UI
