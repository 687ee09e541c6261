// Shared set-up of the look tests: the shipped data folder, the rig's collections registered once,
// and a fresh object world per test.
#pragma once
#include <gtest/gtest.h>

#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/rig/Character.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/rig/FirearmCollection.h"
#include "engine/rig/SpriteCollection.h"

namespace GameScripts::Game::Character {
void EnsureCollections();
void RegisterCharacterLooks();
}  // namespace GameScripts::Game::Character

// The suite set-up runs before the first test, the world is emptied around each one, and a test
// then asks Look for a dressed unit, usually passing it a string built by Base.
class LookWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Log::SetQuiet(true);
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::App::InitForTests(false, 0.02f);
    // Suite set-up runs again for each suite built on this fixture. The flag is shared by them
    // all, so the looks are registered once per process.
    static bool once = false;
    if (!once) {
      once = true;
      GameScripts::Game::Character::RegisterCharacterLooks();
    }
    GameScripts::Game::Character::EnsureCollections();
  }
  void SetUp() override { eng::World::Clear(); }
  void TearDown() override { eng::World::Clear(); }

  // A layered look dressed with a look JSON, initialised.
  GameScripts::Game::Character::LayeredSpriteCharacter* Look(const std::string& json, bool init = true) {
    auto* go = eng::GameObject::Create("unit");
    auto* look = GameScripts::Game::Character::BuildLayeredLook(go);
    // Dressing comes before initialisation, so EnsureInit sees the chosen parts. An empty string
    // skips the dressing, and init = false leaves the EnsureInit call to the test.
    if (!json.empty()) look->FromJson(json);
    if (init) look->EnsureInit();
    return look;
  }
  // weaponKeys is pasted in raw before "Armor[0]", so it must be empty or whole "key":"value"
  // pairs ending in a comma. Nothing is escaped.
  static std::string Base(const std::string& weaponType, const std::string& weaponKeys,
                          const std::string& shield = "") {
    return R"({"Head":"Basic/Human","Body":"Basic/Human","Ears":"Basic/Human","Hair":"Basic/短发#2B1D14FF","Beard":"","Helmet":"","Glasses":"","Mask":"","Cape":"","Back":"","Shield":")" +
           shield + R"(","WeaponType":")" + weaponType +
           R"(","Expression":"Default","BodyScaleX":"1","BodyScaleY":"1","CustomHead":null,)" + weaponKeys +
           R"("Armor[0]":"Common/皮甲","Armor[1]":"Common/皮甲","Armor[2]":"Common/皮甲"})";
  }
};
