// The story-machine actions of actors, cameras, looks and pictures: BeginPlot / EndPlot (the level
// battle's plot mode), RoleTalk, RoleTalks, RoleAni, RoleMove, RoleFaceTo, TalkBoxFaceTo,
// RoleFlutter, MoveCameraTo, MoveTo, DropItem, Fade, Scale, PlayVideo, SetupVideoClip,
// ChangeLayerOrder, CharacterSetter, ChangeEquips and DressEquip.
//
// As with the opening's actions, an action that finishes later only notes that its work is done;
// the event goes out from the frame step of its own state. A state that was left (a skip) therefore
// sends nothing into whatever state the machine is in by then.
//
// Actors: a `rolePlotCom` parameter names an object with a RolePlotComponent. A battle unit that has
// none (a level's leading characters) is made an actor on first use: its own speech bubble (one is
// given when it has none) and its own look.
#pragma once
#include <string>

namespace eng {
class GameObject;
}

namespace GameScripts::Game::Plot {
class RolePlotComponent;
// The actor of an object: its RolePlotComponent, or one made for a battle unit; null otherwise.
RolePlotComponent* ActorOf(eng::GameObject* go);
}  // namespace GameScripts::Game::Plot

namespace GameScripts::StateMachine::Actions {

// Registers the actions under their names ("RoleTalks", "PlayVideo", ...) and the "flutterText"
// template of the floating texts when nobody registered one.
void RegisterPlotActions();

// "{PlayerTitle}" replaced by the leading character's title.
std::string WithPlayerTitle(std::string text);

}  // namespace GameScripts::StateMachine::Actions
