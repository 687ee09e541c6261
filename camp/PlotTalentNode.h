// Lets the opening's talent panel set up its nodes as talent items (not clickable, fixed level).
#pragma once
namespace GameScripts::UI {
void RegisterPlotTalentNode();
}
