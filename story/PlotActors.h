// Story actors: the figures a plot text casts onto a story set.
//
// An actor is made from the look the plot player resolves for a speaker: the layered-sprite kind
// (look JSON) goes to the game configuration's army unit template, the skeletal kind (a skeletal
// data name) to its general unit template. The unit's look is loaded, its hit-point bar hidden and a
// speech bubble given to it. While the unit templates still wear the battle's stand-in look, the
// actor is the look alone (the kit's rig or the skeletal general) with its name under it; without
// the looks (or when a look cannot be loaded) it is a flat painted figure of the same kind, so that
// the story plays all the same.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace GameScripts::Game {
class TalkBox;
}

namespace GameScripts::Game::Plot {

struct ActorLook {
  enum class Kind { Layered, Skeletal } kind = Kind::Layered;
  std::string look;  // look JSON (layered) or skeletal data name (skeletal)
  std::string name;  // shown under a painted figure
  int index = 0;     // the cast order (a painted figure's colour)
};

// The look of a character's portrait: the character-table row of the record's `path` when there is
// one (its look data for a layered row, its id for a skeletal row), else the record's own `path`
// (the leading character, or a general whose path is its own look text).
struct PortraitLook {
  bool skeletal = false;
  std::string look;
};
PortraitLook PortraitLookOf(const std::string& path, bool skeletalRecord);
// A look (no unit) with a speech bubble above it, as a child "portrait" of `parent`, `scale` parent
// units per look unit, drawn at `sortingOrder` of the Default layer. Returns the bubble.
TalkBox* CreatePortrait(eng::GameObject* parent, const PortraitLook& look, float scale, int sortingOrder);

// The actor's object, at the scene's root.
eng::GameObject* CreateActor(const ActorLook& look);
// The actor's speech bubble (also the bubble of a battle unit that carries one).
TalkBox* ActorTalkBox(eng::GameObject* actor);

}  // namespace GameScripts::Game::Plot
