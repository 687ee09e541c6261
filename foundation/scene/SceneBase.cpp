/*
 * Start and end steps shared by scenes, each skipping a manager that is missing.
 */
#include "foundation/scene/SceneBase.h"

#include "engine/core/Assets.h"
#include "foundation/GlobalScript.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::Scene {

void SceneBase::OnDeinit() {
  if (auto* g = GlobalScript::Instance())
    if (auto* sm = g->soundManager.get()) sm->StopMusic();
  eng::Assets::ReleaseUnused();
}

void SceneBase::OnInit() {
  if (_inited) return;
  // Set before Init, so a nested OnInit call from there returns at once.
  _inited = true;
  if (auto* ui = uiManager.get()) ui->Init();
}

}  // namespace GameScripts::Scene
