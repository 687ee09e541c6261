// The camp's management windows opened by name from the camp's hot spots: the shop, the tasks,
// trends and history windows (and, as they land, training, recruiting and the generals).
#pragma once

namespace GameScripts::UI {
void RegisterManagementScreens();
}
