/*
 * Turns a character id into skeleton data in two lookups, first id to row path through the
 * installed resolver, then path to data, and touches the component only after both succeed.
 */
#include "foundation/tools/SkeletalTools.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace GameScripts::Tools {

namespace {
// Built on first use, so a resolver can be installed during static initialisation too.
SkeletalTools::CharacterPathResolver& Resolver() {
  static SkeletalTools::CharacterPathResolver r;
  return r;
}
}  // namespace

void SkeletalTools::SetCharacterPathResolver(CharacterPathResolver r) { Resolver() = std::move(r); }

bool SkeletalTools::Setup(eng::SkeletonAnimation* skel, const std::string& characterId) {
  if (!skel) return false;
  // An empty std::function throws when called, so an uninstalled resolver counts as no row.
  std::optional<std::string> rowPath = Resolver() ? Resolver()(characterId) : std::nullopt;
  if (!rowPath) {
    eng::Log::Error("骨骼动画: 找不到角色 " + characterId);
    return false;
  }
  auto data = eng::SkeletonData::Load(DataName(*rowPath));
  if (!data) {
    eng::Log::Error("骨骼动画: 角色 " + characterId + " 的动画数据无法读取: " + DataName(*rowPath));
    return false;
  }
  skel->SetData(data);
  return true;
}

}  // namespace GameScripts::Tools
