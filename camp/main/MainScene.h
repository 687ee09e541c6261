// MainScene: the camp, where the leading character walks between rounds. Hot spots (UITriggers and
// the level spots of each campsite) open the management screens; the ambience (Ambience.h) shows
// the roster at its activities. OnInit does the once-per-visit bookkeeping in this order: screen
// manager, history unlock after the rescue chain, the leading character, two generals on duty,
// the camera, the first arrival after the opening (Campsite 0, Plot 7), the campsite shown (and
// followed while in the camp), the special chapter's page while Plot is 7, the music "主城".
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/scene/SceneBase.h"

namespace GameScripts::Game {
class GameCamera;
}
namespace GameScripts::Game::GameUnit {
class Role;
}

namespace GameScripts::Scene {

class MainScene : public SceneBase {
 public:
  eng::Ref<Game::GameCamera> gameCamera;
  eng::Rect area;                                // bounds of the camera (x, y, width, height)
  std::vector<eng::Ref<eng::GameObject>> camps;  // one per campsite level; index 4 the tutorial camp
  eng::Vec3 playerInitPos;
  eng::Rect walkArea{0, 0, 0, 0};                // where the feet may go (empty: anywhere)
  eng::Ref<Game::GameUnit::Role> playerRole;     // the scene's leading character

  static constexpr std::array<const char*, 9> activeHistories = {"10001", "10002", "10003", "10004", "10005",
                                                                 "10006", "10007", "10008", "10009"};
  // The special chapter's opening (the chapters' TarvinPlotConfig.Show, set at registration).
  static inline std::function<void()> showTarvinStart;
  // Run at the end of every OnInit (the tutorial camp's lessons hook in here).
  static inline std::function<void(MainScene&)> onCampReady;

  static MainScene* Current();

  void OnInit() override;
  void OnDeinit() override;
  void OnCampChanged(int level);
  void ShowTarvinStart();
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The history that the camp unlocks for `remainRounds` invasion rounds left of `total` (empty:
  // none), once the rescue chain is done.
  static std::string HistoryToUnlock(int total, int remainRounds);

 private:
  void UnlockHistory();
  void PlacePlayer();
  void Unfollow();
  bool following_ = false;
};

void RegisterMainScene();

}  // namespace GameScripts::Scene
